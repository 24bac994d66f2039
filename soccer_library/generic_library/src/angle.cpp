#include "angle.h"

#include <cmath>

#include "math_extention.h"

namespace {
constexpr double PI = Math_Extention::PI;

// Beyond this magnitude whole turns are removed with fmod first, so that the
// loops below stay short (and terminate at all for huge values).
constexpr double LOOP_LIMIT = 64.0 * PI;

// Folds a into [-PI, PI): whole turns are removed until the value lies in
// range, so PI itself becomes -PI.  Infinity has no direction and gives NaN.
double fold_minus_pi_to_pi(double a) {
    if (std::isinf(a)) {
        return std::nan("");
    }
    if (std::fabs(a) > LOOP_LIMIT) {
        a = std::fmod(a, 2.0 * PI);
    }
    if (a >= PI) {
        do {
            a -= 2.0 * PI;
        } while (a >= PI);
    } else if (a < -PI) {
        do {
            a += 2.0 * PI;
        } while (a < -PI);
    }
    return a;
}
} // namespace

double Angle::degree() const {
    return rad_to_deg(ang);
}

Angle Angle::normalize() const {
    return Angle(Radian, fold_minus_pi_to_pi(ang));
}

Angle Angle::operator+(const Angle& a) const {
    return Angle(Radian, ang + a.ang);
}
Angle Angle::operator-(const Angle& a) const {
    return Angle(Radian, ang - a.ang);
}
Angle Angle::operator*(double k) const {
    return Angle(Radian, ang * k);
}
Angle Angle::operator/(double k) const {
    return Angle(Radian, ang / k);
}

Angle& Angle::operator+=(const Angle& a) {
    ang += a.ang;
    return *this;
}

Angle& Angle::operator-=(const Angle& a) {
    ang -= a.ang;
    return *this;
}

Angle& Angle::operator*=(double k) {
    ang *= k;
    return *this;
}

Angle& Angle::operator/=(double k) {
    ang /= k;
    return *this;
}

Angle Angle::abs() const {
    return Angle(Radian, std::fabs(ang));
}
double Angle::sin() const {
    return std::sin(ang);
}
double Angle::cos() const {
    return std::cos(ang);
}
double Angle::tan() const {
    return std::tan(ang);
}
double Angle::sinh() const {
    return std::sinh(ang);
}
double Angle::cosh() const {
    return std::cosh(ang);
}
double Angle::tanh() const {
    return std::tanh(ang);
}

double Angle::rad_to_deg(double r) {
    return r * 180.0 / PI;
}

double Angle::normalize_angle(double value, bool minus_pi_to_pi) {
    if (minus_pi_to_pi) {
        return fold_minus_pi_to_pi(value);
    }
    // [0, 2 PI): shift, fold, shift back.
    double a = fold_minus_pi_to_pi(value - PI) + PI;
    return a >= 2.0 * PI ? 0.0 : a;
}

Angle Angle::atan2(double y, double x) {
    return Angle(Radian, std::atan2(y, x));
}

double sin(const Angle& a) {
    return a.sin();
}
double cos(const Angle& a) {
    return a.cos();
}
Angle abs(const Angle& a) {
    return a.abs();
}
Angle fabs(const Angle& a) {
    return a.abs();
}
Angle operator*(double k, const Angle& a) {
    return a * k;
}
