/*
 * Holds a plane vector in cartesian form, polar form or both, and converts only when the other
 * form is needed. Flags record which form is valid, and const methods may fill in the missing one
 * as a cache. The angle has a flag of its own, because the length can be computed first and atan2
 * put off until the angle is used. A setter that changes one form marks the other stale, so at
 * least one form has to be valid before a conversion runs.
 */
#include "d2_vector.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "internal_assert.h"
#include "math_extention.h"

// Lengths and divisors up to this size are treated as zero.
const double D2_Vector::EPSILON = 1.0e-100;

// Computes the length only and leaves theta pending, so a caller that needs just r does not pay
// for atan2. While theta is pending, x and y must stay valid, since resolve_theta reads them.
void D2_Vector::calculate_pole() const {
    INTERNAL_ASSERT(xy_calculated);
    r_value = std::sqrt(std::max(0.0, x_value * x_value + y_value * y_value));
    pole_calculated = true;
    theta_pending = true;
}

void D2_Vector::resolve_theta() const {
    if (theta_pending) {
        // A zero vector has no direction; its angle is fixed at 0.
        theta_value = (r_value != 0.0) ? std::atan2(y_value, x_value) : 0.0;
        theta_pending = false;
    }
}

void D2_Vector::calculate_xy() const {
    INTERNAL_ASSERT(pole_calculated);
    resolve_theta();
    x_value = r_value * std::cos(theta_value);
    y_value = r_value * std::sin(theta_value);
    xy_calculated = true;
}

D2_Vector::D2_Vector(XY_or_Pole type, double r, const Angle& theta) : D2_Vector() {
    set(type, r, theta);
}

// The given pair becomes the only valid form. An angle passed in is final, so nothing is left
// pending.
D2_Vector& D2_Vector::set(XY_or_Pole type, double a, double b) {
    if (type == XY) {
        x_value = a;
        y_value = b;
        xy_calculated = true;
        pole_calculated = false;
    } else {
        r_value = a;
        theta_value = b;
        pole_calculated = true;
        xy_calculated = false;
    }
    theta_pending = false;
    return *this;
}

D2_Vector& D2_Vector::set(XY_or_Pole type, double r, const Angle& theta) {
    INTERNAL_ASSERT(type == Pole);
    return set(Pole, r, theta.radian());
}

D2_Vector& D2_Vector::set(double x, double y) {
    return set(XY, x, y);
}

D2_Vector& D2_Vector::set(double r, const Angle& theta) {
    return set(Pole, r, theta.radian());
}

// Copies just the forms that are valid in v. The pending flag travels with them, so an angle not
// yet computed in v is worked out later from the copied x and y.
D2_Vector& D2_Vector::set(const D2_Vector& v) {
    xy_calculated = v.xy_calculated;
    if (xy_calculated) {
        x_value = v.x_value;
        y_value = v.y_value;
    }
    pole_calculated = v.pole_calculated;
    theta_pending = v.theta_pending;
    if (pole_calculated) {
        r_value = v.r_value;
        theta_value = v.theta_value;
    }
    return *this;
}

D2_Vector& D2_Vector::set_x(double x) {
    // y must be known before the polar form is discarded, otherwise it would be lost.
    if (!xy_calculated) {
        calculate_xy();
    }
    x_value = x;
    pole_calculated = false;
    theta_pending = false;
    return *this;
}

D2_Vector& D2_Vector::set_y(double y) {
    if (!xy_calculated) {
        calculate_xy();
    }
    y_value = y;
    pole_calculated = false;
    theta_pending = false;
    return *this;
}

D2_Vector& D2_Vector::set_r(double r) {
    if (!pole_calculated) {
        calculate_pole();
    }
    // The old direction has to be fixed before r changes: resolve_theta tests r and reads x and y,
    // which go stale here.
    resolve_theta();
    r_value = r;
    xy_calculated = false;
    return *this;
}

D2_Vector& D2_Vector::set_theta(const Angle& theta) {
    // The length must be taken from the old x and y before they go stale, because only the
    // direction changes.
    if (!pole_calculated) {
        calculate_pole();
    }
    theta_value = theta.radian();
    // Without this, a later resolve_theta would overwrite the given angle with the old one.
    theta_pending = false;
    xy_calculated = false;
    return *this;
}

Angle D2_Vector::theta() const {
    if (!pole_calculated) {
        calculate_pole();
    }
    resolve_theta();
    return Angle(Angle::Radian, theta_value);
}

// Both forms are completed before the copy is taken, so the result can be adjusted in each: (3, 4)
// has r = 5 and becomes (0.6, 0.8) with r = 1. The result has length 1 even for a zero vector; a
// cartesian (0, 0) has theta 0 and becomes (1, 0).
D2_Vector D2_Vector::normalize() const {
    if (!xy_calculated) {
        calculate_xy();
    }
    if (!pole_calculated) {
        calculate_pole();
    }
    resolve_theta();
    D2_Vector n(*this);
    n.r_value = 1.0;
    if (r_value <= EPSILON) {
        // No usable length: rebuild the cartesian form from r = 1 and theta.
        n.xy_calculated = false;
    } else {
        n.x_value /= r_value;
        n.y_value /= r_value;
    }
    return n;
}

// Only the angle changes, and the sum is not wrapped, so theta may leave the range of one turn;
// normalize_theta brings it back.
D2_Vector D2_Vector::rotate(const Angle& a) const {
    if (!pole_calculated) {
        calculate_pole();
    }
    resolve_theta();
    D2_Vector v(*this);
    v.theta_value += a.radian();
    v.xy_calculated = false;
    return v;
}

D2_Vector D2_Vector::normalize_theta() const {
    constexpr double PI = Math_Extention::PI;
    if (!pole_calculated) {
        calculate_pole();
    }
    resolve_theta();
    D2_Vector v(*this);
    double t = Angle::normalize_angle(theta_value);
    // The range is half open, so PI itself is represented as -PI.
    if (t >= PI || t < -PI) {
        // Rounding left the value just outside the range.
        t = -PI;
    }
    INTERNAL_ASSERT(-PI - EPSILON <= t && t < PI + EPSILON);
    // The direction is the same as before, so a valid x and y in the copy stay valid.
    v.theta_value = t;
    return v;
}

D2_Vector D2_Vector::operator+() const {
    return *this;
}

// In polar form half a turn is added rather than negating r, which keeps the length non-negative.
D2_Vector D2_Vector::operator-() const {
    if (xy_calculated) {
        return D2_Vector(XY, -x_value, -y_value);
    }
    return D2_Vector(Pole, r_value, theta_value + Math_Extention::PI);
}

D2_Vector D2_Vector::operator*(double k) const {
    // The polar shortcut would give a negative length for k < 0.
    if (pole_calculated && k >= 0.0) {
        resolve_theta();
        return D2_Vector(Pole, r_value * k, theta_value);
    }
    return D2_Vector(XY, x() * k, y() * k);
}

D2_Vector D2_Vector::operator/(double k) const {
    // A divisor this small is reported on stderr and gives the zero vector, so no infinities
    // spread into later results.
    if (std::fabs(k) <= EPSILON) {
        std::cerr << "Divided by zero." << std::endl;
        return D2_Vector(XY, 0.0, 0.0);
    }
    if (pole_calculated && k > 0.0) {
        resolve_theta();
        return D2_Vector(Pole, r_value / k, theta_value);
    }
    return D2_Vector(XY, x() / k, y() / k);
}

D2_Vector& D2_Vector::operator+=(const D2_Vector& v) {
    return set(*this + v);
}
D2_Vector& D2_Vector::operator-=(const D2_Vector& v) {
    return set(*this - v);
}
D2_Vector& D2_Vector::operator*=(double k) {
    return set(*this * k);
}
D2_Vector& D2_Vector::operator/=(double k) {
    return set(*this / k);
}

// Demands a difference of length exactly zero; equal() is the variant with a tolerance.
bool D2_Vector::operator==(const D2_Vector& v) const {
    return (*this - v).r() == 0.0;
}
bool D2_Vector::operator!=(const D2_Vector& v) const {
    return !(*this == v);
}

bool D2_Vector::equal(const D2_Vector& v, double tolerance) const {
    return (*this - v).r() <= tolerance;
}

D2_Vector D2_Vector::origin() {
    return D2_Vector(XY, 0.0, 0.0);
}

std::ostream& operator<<(std::ostream& os, const D2_Vector& v) {
    return os << v.x() << "," << v.y();
}
