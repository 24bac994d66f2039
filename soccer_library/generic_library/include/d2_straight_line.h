// Straight lines and the half-planes they bound.
#pragma once

#include "angle.h"
#include "d2_region.h"
#include "d2_vector.h"

// The line a x + b y + c = 0.  Lines built from a direction have the unit
// normal (a, b) pointing to the left of that direction, so the line's value
// at a point is the signed distance (positive on the left).
class D2_Straight_Line : public D2_Region_Entity {
protected:
    double a;
    double b;
    double c;

    void set_from_direction(const D2_Vector& p, double theta);

public:
    // Through p1 in the direction of p2 - p1.
    D2_Straight_Line(const D2_Vector& p1, const D2_Vector& p2);
    // Through p in the direction theta (radians).
    D2_Straight_Line(const D2_Vector& p, double theta);
    D2_Straight_Line(const D2_Vector& p, const Angle& theta);
    // The coefficients, stored unchanged.
    D2_Straight_Line(double a, double b, double c);
    ~D2_Straight_Line() override;

    double coef_a() const { return a; }
    double coef_b() const { return b; }
    double coef_c() const { return c; }

    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;
    double area() const override;

    // Where the two lines meet; throws D2_Region::No_Region_Error when they
    // are (nearly) parallel.
    virtual D2_Vector cross_point(const D2_Straight_Line& other) const;
    virtual bool parallel(const D2_Straight_Line& other) const;
    // a x + b y + c at p.
    virtual double operator()(const D2_Vector& p) const;
    virtual Angle direction() const;
    // Distance from p to the line.
    virtual double distance(const D2_Vector& p) const;
    // Some point of the line.
    virtual D2_Vector sample_point() const;
    // Foot of the perpendicular from p.
    virtual D2_Vector project_point(const D2_Vector& p) const;
};

// One side of a straight line, with or without the line itself.
class D2_Straight_Line_Divided_Region : public D2_Region_Entity {
protected:
    D2_Straight_Line staright_line;
    bool positive_side;
    bool include_line;

public:
    D2_Straight_Line_Divided_Region(const D2_Straight_Line& line, bool positive_side,
                                    bool include_line);
    ~D2_Straight_Line_Divided_Region() override;

    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;

    virtual const D2_Straight_Line& line() const;
    virtual D2_Vector cross_point(const D2_Straight_Line_Divided_Region& other) const;
    virtual bool parallel(const D2_Straight_Line_Divided_Region& other) const;
};
