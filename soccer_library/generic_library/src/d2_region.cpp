/*
 * Represents regions of the plane as handles on constant, reference-counted entities that can be
 * combined by intersection, union and complement. A handle passes an operator on to its entity,
 * which either answers directly, as the empty and universal regions do, or puts a copy of itself
 * into a new composite. Repeated operators thus build a tree, and a membership test descends it
 * until the answer is settled. The base versions of area and barycenter throw, so a shape has to
 * override them to be measured.
 */
#include "d2_region.h"

namespace {

// The two entities shared by every handle on the empty or the whole plane.
// Function-local so that handles built during static initialisation work.
const ref_count_ptr<const D2_Region_Entity>& emp_region_entity() {
    static const ref_count_ptr<const D2_Region_Entity> entity(new D2_Empty_Region());
    return entity;
}

const ref_count_ptr<const D2_Region_Entity>& univ_region_entity() {
    static const ref_count_ptr<const D2_Region_Entity> entity(new D2_Universal_Region());
    return entity;
}

} // namespace

// ---- D2_Region ----

D2_Region::D2_Region() : ent(emp_region_entity()) {}

// A null pointer is replaced by the shared empty region, so the other methods can dereference ent
// without testing it.
D2_Region::D2_Region(const ref_count_ptr<const D2_Region_Entity>& e)
    : ent(e ? e : emp_region_entity()) {}

// Holds a copy, so the handle does not depend on the lifetime of the caller's object.
D2_Region::D2_Region(const D2_Region_Entity& e) : ent(e.copy()) {}

D2_Region::D2_Region(const D2_Vector& p) : ent(new D2_Point(p)) {}

// The entity of the left operand decides how the two are combined. The result is a new handle and
// neither operand changes.
D2_Region D2_Region::operator&(const D2_Region& r) const {
    return *ent & r;
}
D2_Region D2_Region::operator|(const D2_Region& r) const {
    return *ent | r;
}
D2_Region D2_Region::operator!() const {
    return !*ent;
}

bool D2_Region::in_region(const D2_Vector& p) const {
    return ent->in_region(p);
}
bool D2_Region::in_region(double x, double y) const {
    return ent->in_region(D2_Vector(x, y));
}
D2_Vector D2_Region::barycenter() const {
    return ent->barycenter();
}
double D2_Region::area() const {
    return ent->area();
}

D2_Region D2_Region::empty_region() {
    return D2_Region(emp_region_entity());
}
D2_Region D2_Region::universal_region() {
    return D2_Region(univ_region_entity());
}

// ---- D2_Region_Entity ----

D2_Region_Entity::~D2_Region_Entity() = default;

// The copy is needed because an entity knows itself only as this, while a composite's operand must
// be a handle that owns its entity. The result therefore stays valid after this entity is gone.
D2_Region D2_Region_Entity::default_and(const D2_Region& r) const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(
        new D2_Composite_Region(D2_Composite_Region::Intersection, D2_Region(copy()), r)));
}

D2_Region D2_Region_Entity::default_or(const D2_Region& r) const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(
        new D2_Composite_Region(D2_Composite_Region::Union, D2_Region(copy()), r)));
}

D2_Region D2_Region_Entity::default_not() const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(
        new D2_Composite_Region(D2_Composite_Region::Complement, D2_Region(copy()))));
}

// Reached by entities without a calculation of their own; callers have to expect the exception.
D2_Vector D2_Region_Entity::barycenter() const {
    throw D2_Region::Cannot_Calculate_No_Imprementation();
}

double D2_Region_Entity::area() const {
    throw D2_Region::Cannot_Calculate_No_Imprementation();
}

// ---- D2_Universal_Region ----

D2_Universal_Region::~D2_Universal_Region() = default;
// Intersecting with the whole plane changes nothing, so r itself is returned and the tree gains no
// level.
D2_Region D2_Universal_Region::operator&(const D2_Region& r) const {
    return r;
}
D2_Region D2_Universal_Region::operator|(const D2_Region&) const {
    return D2_Region::universal_region();
}
D2_Region D2_Universal_Region::operator!() const {
    return D2_Region::empty_region();
}
bool D2_Universal_Region::in_region(const D2_Vector&) const {
    return true;
}
ref_count_ptr<const D2_Region_Entity> D2_Universal_Region::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new D2_Universal_Region(*this));
}

// ---- D2_Empty_Region ----

D2_Empty_Region::~D2_Empty_Region() = default;
// The operand does not matter here, so the shared entity is returned and no composite is
// allocated.
D2_Region D2_Empty_Region::operator&(const D2_Region&) const {
    return D2_Region::empty_region();
}
D2_Region D2_Empty_Region::operator|(const D2_Region& r) const {
    return r;
}
D2_Region D2_Empty_Region::operator!() const {
    return D2_Region::universal_region();
}
bool D2_Empty_Region::in_region(const D2_Vector&) const {
    return false;
}
ref_count_ptr<const D2_Region_Entity> D2_Empty_Region::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new D2_Empty_Region(*this));
}

// ---- D2_Composite_Region ----

D2_Composite_Region::D2_Composite_Region(Type t, const D2_Region& r) : type(t), regions{r} {}

D2_Composite_Region::D2_Composite_Region(Type t, const D2_Region& r1, const D2_Region& r2)
    : type(t), regions{r1, r2} {}

D2_Composite_Region::~D2_Composite_Region() = default;

D2_Region D2_Composite_Region::operator&(const D2_Region& r) const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(
        new D2_Composite_Region(Intersection, D2_Region(copy()), r)));
}

D2_Region D2_Composite_Region::operator|(const D2_Region& r) const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(
        new D2_Composite_Region(Union, D2_Region(copy()), r)));
}

// A complement is wrapped again, not unwrapped, so !!r asks r through two levels and negates
// twice.
D2_Region D2_Composite_Region::operator!() const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(
        new D2_Composite_Region(Complement, D2_Region(copy()))));
}

// Asks the operands in order, each of which may be a composite itself, and stops at the first one
// that settles the answer: a miss for an intersection, a hit for a union. The cost grows with the
// depth of the tree.
bool D2_Composite_Region::in_region(const D2_Vector& p) const {
    switch (type) {
    case Intersection:
        // Without operands the loop below would end in true, so this case is answered separately.
        if (regions.empty()) {
            return false;
        }
        for (const D2_Region& r : regions) {
            if (!r.in_region(p)) {
                return false;
            }
        }
        return true;
    case Union:
        for (const D2_Region& r : regions) {
            if (r.in_region(p)) {
                return true;
            }
        }
        return false;
    case Complement:
        // Anything but exactly one operand yields false, and the size test also keeps front() from
        // being called on an empty list.
        return regions.size() == 1 && !regions.front().in_region(p);
    }
    return false;
}

ref_count_ptr<const D2_Region_Entity> D2_Composite_Region::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new D2_Composite_Region(*this));
}

// ---- D2_Point ----

D2_Point::D2_Point(const D2_Vector& p) : point(p) {}
D2_Point::~D2_Point() = default;
bool D2_Point::in_region(const D2_Vector& p) const {
    return point == p;
}
ref_count_ptr<const D2_Region_Entity> D2_Point::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new D2_Point(*this));
}
// A point is its own centre, so unlike the base version this does not throw.
D2_Vector D2_Point::barycenter() const {
    return point;
}
double D2_Point::area() const {
    return 0.0;
}
D2_Point::operator D2_Vector() const {
    return point;
}
