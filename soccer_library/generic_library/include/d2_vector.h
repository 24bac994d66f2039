// Points and displacements in the field plane.
#pragma once

#include <iosfwd>

#include "angle.h"

// A 2D vector kept in a cartesian and a polar form side by side; whichever
// form is missing is computed on demand and cached, so the accessors are
// const but may fill the cache.  At least one form is always valid.
class D2_Vector {
public:
    // Which pair of values a constructor or set() receives.
    enum XY_or_Pole { XY = 0, Pole = 1 };

protected:
    mutable bool xy_calculated;
    mutable double x_value;
    mutable double y_value;
    mutable bool pole_calculated;
    mutable double r_value;
    mutable double theta_value;
    // The polar form counts as valid but its direction is still to be taken
    // from the cartesian form (which is valid meanwhile): many callers want
    // only the length, and the arc tangent is the dear part.  The direction
    // is computed, from the same x and y, before anything reads it or the
    // cartesian form changes, so results are the same as computing it at
    // once.
    mutable bool theta_pending;

    static const double EPSILON;

    void calculate_pole() const;
    void calculate_xy() const;
    void resolve_theta() const;

public:
    // The constructors, the copy, the accessors and the sum and difference
    // are defined here so that the compiler can inline them: the world model
    // and the behaviours make and take apart vectors by the million.
    D2_Vector()
        : xy_calculated(true), x_value(0.0), y_value(0.0), pole_calculated(true), r_value(0.0),
          theta_value(0.0), theta_pending(false) {}
    D2_Vector(XY_or_Pole type, double a, double b)
        : xy_calculated(type == XY), x_value(type == XY ? a : 0.0), y_value(type == XY ? b : 0.0),
          pole_calculated(type != XY), r_value(type == XY ? 0.0 : a),
          theta_value(type == XY ? 0.0 : b), theta_pending(false) {}
    D2_Vector(XY_or_Pole type, double r, const Angle& theta);
    D2_Vector(double x, double y)
        : xy_calculated(true), x_value(x), y_value(y), pole_calculated(false), r_value(0.0),
          theta_value(0.0), theta_pending(false) {}
    // Copies every field; the values of a form marked invalid are never read.
    D2_Vector(const D2_Vector& v) = default;

    D2_Vector& set(XY_or_Pole type, double a, double b);
    D2_Vector& set(XY_or_Pole type, double r, const Angle& theta);
    D2_Vector& set(double x, double y);
    D2_Vector& set(double r, const Angle& theta);
    D2_Vector& set(const D2_Vector& v);
    D2_Vector& operator=(const D2_Vector& v) = default;

    D2_Vector& set_x(double x);
    D2_Vector& set_y(double y);
    D2_Vector& set_r(double r);
    D2_Vector& set_theta(const Angle& theta);

    double x() const {
        if (!xy_calculated) {
            calculate_xy();
        }
        return x_value;
    }
    double y() const {
        if (!xy_calculated) {
            calculate_xy();
        }
        return y_value;
    }
    double r() const {
        if (!pole_calculated) {
            calculate_pole();
        }
        return r_value;
    }
    Angle theta() const;

    // Unit vector of the same direction; the zero vector gives (1, 0).
    D2_Vector normalize() const;
    // This vector turned by a; the direction is not folded.
    D2_Vector rotate(const Angle& a) const;
    // The same vector with its direction folded into [-PI, PI).
    D2_Vector normalize_theta() const;

    D2_Vector operator+() const;
    D2_Vector operator-() const;
    D2_Vector operator+(const D2_Vector& v) const { return D2_Vector(x() + v.x(), y() + v.y()); }
    D2_Vector operator-(const D2_Vector& v) const { return D2_Vector(x() - v.x(), y() - v.y()); }
    D2_Vector operator*(double k) const;
    // Division by a divisor of magnitude at most eps() reports
    // "Divided by zero." and gives the zero vector.
    D2_Vector operator/(double k) const;
    D2_Vector& operator+=(const D2_Vector& v);
    D2_Vector& operator-=(const D2_Vector& v);
    D2_Vector& operator*=(double k);
    D2_Vector& operator/=(double k);

    // True when the difference has length exactly 0.
    bool operator==(const D2_Vector& v) const;
    bool operator!=(const D2_Vector& v) const;
    // True when the difference is no longer than tolerance.
    bool equal(const D2_Vector& v, double tolerance) const;

    static D2_Vector origin();
    static double deg_to_rad(double d) { return Angle::deg_to_rad(d); }
    static double rad_to_deg(double r) { return Angle::rad_to_deg(r); }
    static double eps() { return EPSILON; }
};

// Writes x, a comma and y without spaces.
std::ostream& operator<<(std::ostream& os, const D2_Vector& v);
