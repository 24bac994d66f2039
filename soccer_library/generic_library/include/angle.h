// Directions and turns in radians.
#pragma once

#include "math_extention.h"

// A direction or turn held in radians.  The value is not kept normalised:
// comparisons and arithmetic work on the raw radians without wrap-around.
class Angle {
protected:
    double ang;

public:
    // Unit of the value given to the constructor.
    enum Unit { Radian = 0, Degree = 1 };

    Angle() : ang(0.0) {}
    Angle(const Angle& a) = default;
    // Inline with the two below: every parsed direction passes through them.
    Angle(Unit unit, double value) : ang(unit == Degree ? deg_to_rad(value) : value) {}
    virtual ~Angle() = default;

    virtual double radian() const { return ang; }
    virtual double degree() const;

    // The angle folded into [-PI, PI); the receiver is unchanged.
    virtual Angle normalize() const;

    virtual Angle& operator=(const Angle& a) {
        ang = a.ang;
        return *this;
    }

    virtual bool operator<(const Angle& a) const { return ang < a.ang; }
    virtual bool operator>(const Angle& a) const { return ang > a.ang; }
    virtual bool operator<=(const Angle& a) const { return ang <= a.ang; }
    virtual bool operator>=(const Angle& a) const { return ang >= a.ang; }
    virtual bool operator==(const Angle& a) const { return ang == a.ang; }
    virtual bool operator!=(const Angle& a) const { return ang != a.ang; }

    virtual Angle operator+(const Angle& a) const;
    virtual Angle operator-(const Angle& a) const;
    // Ratio of the two radian values.
    virtual double operator/(const Angle& a) const { return ang / a.ang; }
    virtual Angle operator*(double k) const;
    virtual Angle operator/(double k) const;

    virtual Angle& operator+=(const Angle& a);
    virtual Angle& operator-=(const Angle& a);
    virtual Angle& operator*=(double k);
    virtual Angle& operator/=(double k);

    virtual Angle abs() const;
    virtual double sin() const;
    virtual double cos() const;
    virtual double tan() const;
    virtual double sinh() const;
    virtual double cosh() const;
    virtual double tanh() const;

    static double deg_to_rad(double d) { return d * Math_Extention::PI / 180.0; }
    static double rad_to_deg(double r);
    // Folds a radian value into [-PI, PI) when minus_pi_to_pi is true,
    // otherwise into [0, 2 PI).
    static double normalize_angle(double value, bool minus_pi_to_pi = true);
    // Direction of the point (x, y); y comes first as in the C library.
    static Angle atan2(double y, double x);
    static Angle origin() { return Angle(); }
};

// An Angle constructed from radians.
class Radian : public Angle {
public:
    explicit Radian(double r) : Angle(Angle::Radian, r) {}
    Radian(const Angle& a) : Angle(a) {}
    Radian(const Radian& a) = default;
    ~Radian() override = default;
    using Angle::operator=;
    Radian& operator=(const Radian& a) = default;
};

// An Angle constructed from degrees; it still stores radians.
class Degree : public Angle {
public:
    explicit Degree(double d) : Angle(Angle::Degree, d) {}
    Degree(const Angle& a) : Angle(a) {}
    Degree(const Degree& a) = default;
    ~Degree() override = default;
    using Angle::operator=;
    Degree& operator=(const Degree& a) = default;
};

double sin(const Angle& a);
double cos(const Angle& a);
Angle abs(const Angle& a);
Angle fabs(const Angle& a);
Angle operator*(double k, const Angle& a);
