/*
 * Tests a planar vector that keeps a cartesian form, a polar form or both, each with a flag saying
 * whether it is computed. Reading fills in the form that is lacking, editing one form must make
 * the other be computed again, and copies carry over only the forms already computed. Since a mere
 * read can change the cache, the tests inspect the flags before calling an accessor that would
 * fill them. Results must not depend on which form was read first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "d2_vector.h"
#include "math_extention.h"

namespace {
constexpr double PI = Math_Extention::PI;

// Exposes the cache flags so that tests can check that nothing is computed
// before it is needed.
class Inspectable_Vector : public D2_Vector {
public:
    // The flags seen afterwards belong to this copy. They say something about v only because
    // copying is expected to leave an uncomputed form uncomputed.
    Inspectable_Vector(const D2_Vector& v) : D2_Vector(v) {}
    bool has_xy() const { return xy_calculated; }
    bool has_pole() const { return pole_calculated; }
};

TEST(D2_Vector, DefaultIsZeroInBothForms) {
    const Inspectable_Vector v{D2_Vector()};
    EXPECT_TRUE(v.has_xy());
    EXPECT_TRUE(v.has_pole());
    EXPECT_EQ(v.x(), 0.0);
    EXPECT_EQ(v.r(), 0.0);
    EXPECT_EQ(v.theta().radian(), 0.0);
}

TEST(D2_Vector, PolarIsConvertedOnlyWhenRead) {
    const Inspectable_Vector v{D2_Vector(D2_Vector::Pole, 2.0, Degree(90))};
    EXPECT_FALSE(v.has_xy());
    EXPECT_EQ(v.r(), 2.0);
    EXPECT_FALSE(v.has_xy()) << "reading the polar form must not compute x and y";
    EXPECT_NEAR(v.x(), 0.0, 1e-12);
    EXPECT_NEAR(v.y(), 2.0, 1e-12);
    EXPECT_TRUE(v.has_xy());
    EXPECT_TRUE(v.has_pole());
}

TEST(D2_Vector, SetXRebuildsPolarCache) {
    D2_Vector v(D2_Vector::Pole, 2.0, Degree(90));
    // The vector starts as polar only, so y has to be derived before x is replaced: length 2 at 90
    // degrees gives y = 2, and the result is (1, 2) with length sqrt(5).
    v.set_x(1.0);
    // This has to come before v.r(), which would compute the polar form and set the flag again.
    EXPECT_TRUE(!Inspectable_Vector(v).has_pole());
    EXPECT_NEAR(v.r(), std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(v.theta().radian(), std::atan2(2.0, 1.0), 1e-12);
    v.set_y(0.0);
    EXPECT_NEAR(v.r(), 1.0, 1e-12);
    EXPECT_NEAR(v.theta().radian(), 0.0, 1e-12);
}

TEST(D2_Vector, MixedUpdatesStayConsistent) {
    D2_Vector v(3.0, 4.0);
    EXPECT_EQ(v.r(), 5.0);
    // Only the direction changes, so the length 5 of (3, 4) is kept and the vector becomes (0, 5).
    v.set_theta(Degree(90)); // polar edit: cartesian must be recomputed
    EXPECT_NEAR(v.x(), 0.0, 1e-12);
    EXPECT_NEAR(v.y(), 5.0, 1e-12);
    v.set_r(2.0);
    EXPECT_NEAR(v.y(), 2.0, 1e-12);
    v.set_x(-2.0); // cartesian edit: polar must be recomputed
    EXPECT_NEAR(v.r(), std::sqrt(8.0), 1e-12);
    EXPECT_NEAR(v.theta().degree(), 135.0, 1e-9);
    // The sum (-2, 2) + (2, -2) cancels out. A vector of length zero must report direction 0
    // rather than the one it had before.
    v += D2_Vector(2.0, -2.0);
    EXPECT_NEAR(v.r(), 0.0, 1e-12);
    EXPECT_EQ(v.theta().radian(), 0.0);
    // A plain number as the third argument is taken as radians in polar form and as y in cartesian
    // form.
    v.set(D2_Vector::Pole, 1.0, PI);
    EXPECT_NEAR(v.x(), -1.0, 1e-12);
    v.set(D2_Vector::XY, 0.0, -3.0);
    EXPECT_NEAR(v.theta().degree(), -90.0, 1e-12);
}

TEST(D2_Vector, CopyCarriesOnlyTheValidForms) {
    const D2_Vector polar(D2_Vector::Pole, 1.0, Degree(30));
    const Inspectable_Vector copied{polar};
    EXPECT_FALSE(copied.has_xy());
    EXPECT_TRUE(copied.has_pole());
    D2_Vector assigned(5.0, 5.0);
    assigned = polar;
    EXPECT_FALSE(Inspectable_Vector(assigned).has_xy());
    EXPECT_NEAR(assigned.x(), std::cos(PI / 6.0), 1e-12);
}

TEST(D2_Vector, Normalize) {
    // The zero vector has no direction of its own, so its recorded angle 0 counts and the result
    // is the unit vector along x, not a division by zero.
    const D2_Vector zero = D2_Vector::origin().normalize();
    EXPECT_NEAR(zero.x(), 1.0, 1e-15);
    EXPECT_NEAR(zero.y(), 0.0, 1e-15);
    const D2_Vector v(3.0, -4.0);
    const D2_Vector n = v.normalize();
    EXPECT_NEAR(n.x(), 0.6, 1e-15);
    EXPECT_NEAR(n.y(), -0.8, 1e-15);
    EXPECT_EQ(n.r(), 1.0);
    EXPECT_EQ(v.r(), 5.0) << "receiver unchanged";
}

TEST(D2_Vector, RotateDoesNotFoldButNormalizeThetaDoes) {
    const D2_Vector v(D2_Vector::Pole, 1.0, Degree(90));
    const D2_Vector turned = v.rotate(Radian(1.5 * PI));
    // 90 degrees plus 270 degrees stays at 2 PI, because rotate() only adds. Folding is left to
    // normalize_theta(), which must not move the point itself.
    EXPECT_NEAR(turned.theta().radian(), 2.0 * PI, 1e-12);
    EXPECT_NEAR(turned.x(), 1.0, 1e-12);
    const D2_Vector folded = turned.normalize_theta();
    EXPECT_NEAR(folded.theta().radian(), 0.0, 1e-12);
    EXPECT_NEAR(folded.x(), 1.0, 1e-12);
    EXPECT_NEAR(D2_Vector(D2_Vector::Pole, 1.0, PI).normalize_theta().theta().radian(), -PI, 1e-15);
}

TEST(D2_Vector, Arithmetic) {
    const D2_Vector a(1.0, 2.0);
    const D2_Vector b(D2_Vector::Pole, 2.0, Degree(180));
    const D2_Vector sum = a + b;
    EXPECT_NEAR(sum.x(), -1.0, 1e-12);
    EXPECT_NEAR(sum.y(), 2.0, 1e-12);
    const D2_Vector diff = a - b;
    EXPECT_NEAR(diff.x(), 3.0, 1e-12);
    EXPECT_NEAR(diff.y(), 2.0, 1e-12);

    const D2_Vector scaled = b * 3.0; // polar shortcut
    EXPECT_EQ(scaled.r(), 6.0);
    EXPECT_NEAR(scaled.x(), -6.0, 1e-12);
    const D2_Vector halved = a / 2.0;
    EXPECT_NEAR(halved.y(), 1.0, 1e-15);

    // Negative factors flip the vector instead of producing a negative length.
    const D2_Vector flipped = b * -0.5;
    // b is (-2, 0), so the factor -0.5 gives (1, 0), of length 1 and not -1.
    EXPECT_NEAR(flipped.x(), 1.0, 1e-12);
    EXPECT_NEAR(flipped.r(), 1.0, 1e-12);
    const D2_Vector divided = b / -2.0;
    EXPECT_NEAR(divided.x(), 1.0, 1e-12);
    EXPECT_GE(divided.r(), 0.0);

    const D2_Vector neg = -b;
    EXPECT_NEAR(neg.x(), 2.0, 1e-12);
    EXPECT_NEAR(neg.y(), 0.0, 1e-12);

    D2_Vector c = a;
    c -= a;
    // Subtracting identical coordinates gives exactly zero, so the strict == can be used. After
    // scaling, equal() with a tolerance is used instead.
    EXPECT_TRUE(c == D2_Vector::origin());
    c = a;
    c *= 2.0;
    c /= 4.0;
    EXPECT_TRUE(c.equal(D2_Vector(0.5, 1.0), 1e-12));
    EXPECT_TRUE(a != c);
}

TEST(D2_Vector, DivisionByZeroReportsAndGivesZero) {
    // Capturing must start before the division, since the message is written during it. The result
    // is the zero vector, not infinite coordinates.
    testing::internal::CaptureStderr();
    const D2_Vector v = D2_Vector(3.0, 4.0) / 0.0;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Divided by zero.\n");
    EXPECT_EQ(v.x(), 0.0);
    EXPECT_EQ(v.y(), 0.0);
}

TEST(D2_Vector, StreamOutputIsXCommaY) {
    std::ostringstream os;
    // Angle 0 is chosen because its sine and cosine are exact. Another angle could print a tiny
    // rounding remainder in place of 0.
    os << D2_Vector(D2_Vector::Pole, 2.0, Angle()) << " " << D2_Vector(-1.5, 3.0);
    EXPECT_EQ(os.str(), "2,0 -1.5,3");
}

// Reading the length first leaves the direction to be computed later; every
// operation must then give exactly what it gives when the direction was
// computed together with the length.
TEST(D2_Vector, LengthFirstGivesTheSameResultsAsDirectionFirst) {
    using Op = std::function<D2_Vector(const D2_Vector&)>;
    struct Case {
        const char* name;
        Op op;
    };
    const Case cases[] = {
        {"copy", [](const D2_Vector& v) { return D2_Vector(v); }},
        {"scale", [](const D2_Vector& v) { return v * 1.7; }},
        {"divide", [](const D2_Vector& v) { return v / 3.1; }},
        {"rotate", [](const D2_Vector& v) { return v.rotate(Degree(33.0)); }},
        {"normalize", [](const D2_Vector& v) { return v.normalize(); }},
        {"normalize_theta", [](const D2_Vector& v) { return v.normalize_theta(); }},
        {"negate", [](const D2_Vector& v) { return -v; }},
        {"set_r", [](const D2_Vector& v) { return D2_Vector(v).set_r(2.5); }},
        {"set_theta", [](const D2_Vector& v) { return D2_Vector(v).set_theta(Degree(-70.0)); }},
        {"set_x", [](const D2_Vector& v) { return D2_Vector(v).set_x(-4.0); }},
    };
    // The starts cover an ordinary vector, one whose squared coordinates underflow to zero (1e-170
    // squared is below the smallest double), the zero vector, and one pointing along the negative
    // x axis.
    for (const D2_Vector& start : {D2_Vector(3.3, -1.7), D2_Vector(-1e-170, 2e-170),
                                   D2_Vector(0.0, 0.0), D2_Vector(-2.0, 0.0)}) {
        for (const Case& c : cases) {
            D2_Vector length_first(start);
            // The result is dropped: the call is made only to fill the cache of this copy with the
            // length. The theta() call below primes the other copy with the direction too.
            length_first.r();
            D2_Vector both_first(start);
            both_first.theta();
            const D2_Vector a = c.op(length_first);
            const D2_Vector b = c.op(both_first);
            // Exact equality is wanted here: putting off the direction may not alter even the last
            // digit.
            EXPECT_EQ(a.theta().radian(), b.theta().radian()) << c.name;
            EXPECT_EQ(a.r(), b.r()) << c.name;
            EXPECT_EQ(a.x(), b.x()) << c.name;
            EXPECT_EQ(a.y(), b.y()) << c.name;
            // The factor turns the expected angle into 0 wherever the length is 0, even if the
            // coordinates themselves are not zero and atan2 would give some other angle.
            EXPECT_EQ(length_first.theta().radian(),
                      std::atan2(start.y(), start.x()) * (start.r() != 0.0 ? 1.0 : 0.0))
                << c.name;
        }
    }
}

TEST(D2_VectorDeathTest, AngleSetterRequiresPole) {
    D2_Vector v;
    // An angle makes sense only with the polar form. The call runs in a child process, which must
    // die with this text on standard error.
    EXPECT_DEATH(v.set(D2_Vector::XY, 1.0, Degree(10)), "type == Pole");
}
} // namespace
