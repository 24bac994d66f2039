// Convex polygons built as intersections of half-planes.
#pragma once

#include <vector>

#include "angle.h"
#include "d2_region.h"
#include "d2_straight_line.h"
#include "d2_vector.h"
#include "ref_count_ptr.h"

// The convex intersection of half-planes, held as its boundary lines and,
// once closed, its vertices in cycle order.  Immutable: add() builds a new
// region.
class D2_Composite_Straight_Line_Divided_Region : public D2_Region_Entity {
public:
    typedef ref_count_ptr<const D2_Straight_Line_Divided_Region> Half_Plane_Ptr;

    struct Cross_Point;

    // One boundary line at a vertex and the neighbouring vertex along it
    // (null when the boundary runs off to infinity that way).
    struct Cross_Point_and_Line {
        Cross_Point* c_point = nullptr;
        Half_Plane_Ptr line;
    };

    // A vertex: line[0] leads to the successor, line[1] to the predecessor.
    struct Cross_Point {
        D2_Vector point;
        Cross_Point_and_Line line[2];
    };

protected:
    bool closed;
    std::vector<ref_count_ptr<Cross_Point>> cross_point_set;
    std::vector<Half_Plane_Ptr> line_divided_region_set;

    // Replaces the vertices by ones at the given points, linked as a cycle
    // in list order; outgoing[i] is the boundary from vertex i to i+1.
    // Vertices shared with a copy of the region are left unchanged.
    void make_cycle(const std::vector<D2_Vector>& points,
                    const std::vector<Half_Plane_Ptr>& outgoing);
    void make_empty();
    void add_to_open(const Half_Plane_Ptr& h);
    void add_to_closed(const Half_Plane_Ptr& h);
    // inside[i]: whether h keeps vertex i, for each vertex.
    void cut_off(const Half_Plane_Ptr& h, const bool* inside);

public:
    D2_Composite_Straight_Line_Divided_Region();
    ~D2_Composite_Straight_Line_Divided_Region() override;

    // This region intersected with h, as a new region.  Throws
    // D2_Region::No_Region_Error when a needed crossing does not exist.
    ref_count_ptr<const D2_Composite_Straight_Line_Divided_Region>
    add(const Half_Plane_Ptr& h) const;
    // The same intersection made on this region itself, for an owner that
    // shares it with nobody.  A vertex that a region copied from this one
    // also holds is never changed (a new one replaces it), so copies keep
    // their polygons.
    void add_in_place(const Half_Plane_Ptr& h);

    bool in_region(const D2_Vector& p) const override;
    ref_count_ptr<const D2_Region_Entity> copy() const override;
    D2_Vector barycenter() const override;
    double area() const override;

    virtual bool closed_region() const;
    std::vector<D2_Vector> point_list() const;
    // Whether the region is closed and h keeps every vertex of it, so that
    // adding h would change nothing.
    bool keeps_every_vertex(const D2_Straight_Line_Divided_Region& h) const;
};

// Mutable front end that grows a convex region one half-plane at a time.
class D2_Composite_Straight_Line_Divided_Region_Interface {
protected:
    ref_count_ptr<const D2_Composite_Straight_Line_Divided_Region> region;

    void add_half_plane(const D2_Straight_Line& line, bool positive_side, bool include_line);

public:
    D2_Composite_Straight_Line_Divided_Region_Interface();

    // Half-planes given by the side of the line.
    void add(const D2_Straight_Line& line, bool positive_side, bool include_line);
    void add(const D2_Vector& p, const Angle& dir, bool positive_side, bool include_line);
    void add(const D2_Vector& p1, const D2_Vector& p2, bool positive_side, bool include_line);
    void add(double a, double b, double c, bool positive_side, bool include_line);

    // Half-planes given by a point inside them; a point on the line selects
    // the negative side.
    void add(const D2_Straight_Line& line, const D2_Vector& inside, bool include_line);
    void add(const D2_Vector& p, const Angle& dir, const D2_Vector& inside, bool include_line);
    void add(const D2_Vector& p1, const D2_Vector& p2, const D2_Vector& inside, bool include_line);
    void add(double a, double b, double c, const D2_Vector& inside, bool include_line);

    bool in_region(const D2_Vector& p) const;
    D2_Vector barycenter() const;
    bool closed() const;
    double area() const;
    std::vector<D2_Vector> point_list() const;
    D2_Region get_region() const;
};
