// Regions of the field plane and the algebra that combines them.
#pragma once

#include <exception>
#include <vector>

#include "d2_vector.h"
#include "ref_count_ptr.h"

class D2_Region_Entity;

// A value handle on an immutable region entity; copying a handle shares the
// entity.  Operations never change an entity a handle refers to.
class D2_Region {
public:
    // Two constraints that cannot meet (parallel lines) leave no region.
    class No_Region_Error : public std::exception {
    public:
        const char* what() const noexcept override { return "D2_Region::No_Region_Error"; }
    };
    // A measure (area, barycenter) that the region cannot provide.
    class Cannot_Calculate : public std::exception {
    public:
        const char* what() const noexcept override { return "D2_Region::Cannot_Calculate"; }
    };
    // The measure does not exist for this region (an open polygon, say).
    class Cannot_Calculate_Logically : public Cannot_Calculate {};
    // The region kind has no implementation of the measure.
    class Cannot_Calculate_No_Imprementation : public Cannot_Calculate {};

private:
    ref_count_ptr<const D2_Region_Entity> ent;

public:
    // The empty region.
    D2_Region();
    D2_Region(const ref_count_ptr<const D2_Region_Entity>& e);
    // Stores a shared copy of the entity.
    D2_Region(const D2_Region_Entity& e);
    // The single point p.
    D2_Region(const D2_Vector& p);
    D2_Region(const D2_Region& r) = default;
    D2_Region& operator=(const D2_Region& r) = default;

    D2_Region operator&(const D2_Region& r) const;
    D2_Region operator|(const D2_Region& r) const;
    D2_Region operator!() const;

    // True when both handles share one entity.
    bool operator==(const D2_Region& r) const { return ent == r.ent; }

    bool in_region(const D2_Vector& p) const;
    bool in_region(double x, double y) const;
    D2_Vector barycenter() const;
    double area() const;

    D2_Region& set(const D2_Region& r) { return *this = r; }
    const ref_count_ptr<const D2_Region_Entity>& entity() const { return ent; }

    static D2_Region empty_region();
    static D2_Region universal_region();
};

// Abstract region.  The default set operations build composite regions that
// hold copies of their operands.
class D2_Region_Entity {
protected:
    virtual D2_Region default_and(const D2_Region& r) const;
    virtual D2_Region default_or(const D2_Region& r) const;
    virtual D2_Region default_not() const;

public:
    virtual ~D2_Region_Entity();
    virtual D2_Region operator&(const D2_Region& r) const { return default_and(r); }
    virtual D2_Region operator|(const D2_Region& r) const { return default_or(r); }
    virtual D2_Region operator!() const { return default_not(); }
    virtual bool in_region(const D2_Vector& p) const = 0;
    // A new, independently owned copy of this entity.
    virtual ref_count_ptr<const D2_Region_Entity> copy() const = 0;
    virtual D2_Vector barycenter() const;
    virtual double area() const;
};

// The whole plane.
class D2_Universal_Region : public D2_Region_Entity {
public:
    ~D2_Universal_Region() override;
    D2_Region operator&(const D2_Region& r) const override;
    D2_Region operator|(const D2_Region& r) const override;
    D2_Region operator!() const override;
    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;
};

// No point at all.
class D2_Empty_Region : public D2_Region_Entity {
public:
    ~D2_Empty_Region() override;
    D2_Region operator&(const D2_Region& r) const override;
    D2_Region operator|(const D2_Region& r) const override;
    D2_Region operator!() const override;
    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;
};

// Intersection, union or complement of other regions, kept unsimplified.
class D2_Composite_Region : public D2_Region_Entity {
public:
    // How the member regions combine.
    enum Type { Intersection = 0, Union = 1, Complement = 2 };

protected:
    Type type;
    std::vector<D2_Region> regions;

public:
    D2_Composite_Region(Type t, const D2_Region& r);
    D2_Composite_Region(Type t, const D2_Region& r1, const D2_Region& r2);
    ~D2_Composite_Region() override;
    D2_Region operator&(const D2_Region& r) const override;
    D2_Region operator|(const D2_Region& r) const override;
    D2_Region operator!() const override;
    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;
};

// A single point.
class D2_Point : public D2_Region_Entity {
protected:
    D2_Vector point;

public:
    explicit D2_Point(const D2_Vector& p);
    ~D2_Point() override;
    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;
    D2_Vector barycenter() const override;
    double area() const override;
    virtual operator D2_Vector() const;
};
