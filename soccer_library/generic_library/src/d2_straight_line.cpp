/*
 * Represents a line as the coefficients of a*x + b*y + c = 0, and a half plane as such a line plus
 * a choice of side. Lines built from a point and a direction get a unit normal (a, b), so
 * evaluating one at a point gives a signed distance; the constructor taking three coefficients
 * stores them unscaled. Crossing and parallel tests both use the determinant of the two normals,
 * and projection and distance build on crossing.
 */
#include "d2_straight_line.h"

#include <cmath>

#include "math_extention.h"

namespace {
// Below this the two normals are taken as parallel.
const double PARALLEL_EPS = 1e-15;
} // namespace

// ---- D2_Straight_Line ----

void D2_Straight_Line::set_from_direction(const D2_Vector& p, double theta) {
    // The normal is the direction turned by +90 degrees, so points to the left of the direction
    // evaluate positive. With p = (0, 0) and theta = 0 the line is (0, 1, 0), and the point (0, 2)
    // evaluates to 2.
    a = -std::sin(theta);
    b = std::cos(theta);
    c = -(a * p.x() + b * p.y());
}

D2_Straight_Line::D2_Straight_Line(const D2_Vector& p1, const D2_Vector& p2) {
    set_from_direction(p1, (p2 - p1).theta().radian());
}

D2_Straight_Line::D2_Straight_Line(const D2_Vector& p, double theta) {
    set_from_direction(p, theta);
}

D2_Straight_Line::D2_Straight_Line(const D2_Vector& p, const Angle& theta) {
    set_from_direction(p, theta.radian());
}

D2_Straight_Line::D2_Straight_Line(double a_, double b_, double c_) : a(a_), b(b_), c(c_) {}

D2_Straight_Line::~D2_Straight_Line() = default;

// The comparison has no tolerance, so a point one rounding error off the line does not count as on
// it.
bool D2_Straight_Line::in_region(const D2_Vector& p) const {
    return (*this)(p) == 0.0;
}

ref_count_ptr<const D2_Region_Entity> D2_Straight_Line::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new D2_Straight_Line(*this));
}

double D2_Straight_Line::area() const {
    return 0.0;
}

D2_Vector D2_Straight_Line::cross_point(const D2_Straight_Line& other) const {
    // Cramer's rule. For x = 1, stored as (1, 0, -1), and y = 2, stored as (0, 1, -2), d is 1 and
    // the result is (1, 2). For unit normals d is the sine of the angle between the lines.
    const double d = a * other.b - other.a * b;
    if (std::fabs(d) < PARALLEL_EPS) {
        throw D2_Region::No_Region_Error();
    }
    return D2_Vector((b * other.c - other.b * c) / d, (other.a * c - a * other.c) / d);
}

bool D2_Straight_Line::parallel(const D2_Straight_Line& other) const {
    return std::fabs(a * other.b - other.a * b) < PARALLEL_EPS;
}

double D2_Straight_Line::operator()(const D2_Vector& p) const {
    return a * p.x() + b * p.y() + c;
}

// Recovers theta from set_from_direction, where -a is its sine and b its cosine. Negating all
// coefficients keeps the same line but turns this result by half a turn.
Angle D2_Straight_Line::direction() const {
    return Angle::atan2(-a, b);
}

double D2_Straight_Line::distance(const D2_Vector& p) const {
    return (p - project_point(p)).r();
}

D2_Vector D2_Straight_Line::sample_point() const {
    // Dividing by the larger coefficient keeps the quotient well conditioned and avoids zero for
    // axis-parallel lines: (0, 1, -3) gives (0, 3).
    if (std::fabs(b) > std::fabs(a)) {
        return D2_Vector(0.0, -c / b);
    }
    return D2_Vector(-c / a, 0.0);
}

D2_Vector D2_Straight_Line::project_point(const D2_Vector& p) const {
    // The perpendicular through p meets this line at the foot of p, which is the nearest point.
    const D2_Straight_Line normal(p, direction().radian() + Math_Extention::PI / 2.0);
    return cross_point(normal);
}

// ---- D2_Straight_Line_Divided_Region ----

D2_Straight_Line_Divided_Region::D2_Straight_Line_Divided_Region(const D2_Straight_Line& line,
                                                                 bool positive, bool include)
    : staright_line(line), positive_side(positive), include_line(include) {}

D2_Straight_Line_Divided_Region::~D2_Straight_Line_Divided_Region() = default;

// include_line decides only the case v == 0, so the two sides built without it leave the line
// itself uncovered.
bool D2_Straight_Line_Divided_Region::in_region(const D2_Vector& p) const {
    const double v = staright_line(p);
    if (positive_side) {
        return include_line ? v >= 0.0 : v > 0.0;
    }
    return include_line ? v <= 0.0 : v < 0.0;
}

ref_count_ptr<const D2_Region_Entity> D2_Straight_Line_Divided_Region::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new D2_Straight_Line_Divided_Region(*this));
}

const D2_Straight_Line& D2_Straight_Line_Divided_Region::line() const {
    return staright_line;
}

D2_Vector
D2_Straight_Line_Divided_Region::cross_point(const D2_Straight_Line_Divided_Region& other) const {
    return staright_line.cross_point(other.staright_line);
}

bool D2_Straight_Line_Divided_Region::parallel(const D2_Straight_Line_Divided_Region& other) const {
    return staright_line.parallel(other.staright_line);
}
