/*
 * Builds a convex region as the intersection of half-planes, added one at a time, and answers
 * membership, area and centroid queries about it. The region starts open, with up to two
 * half-planes and the vertex where their lines cross; a third that cuts off a triangle closes it.
 * After that, cutting half-planes clip the polygon, whose vertices are kept in cycle order with
 * the line of the edge leaving each one. The interface class changes its region in place while it
 * is the sole holder and otherwise continues on a copy, so regions already handed out keep their
 * shape.
 */
#include "d2_composite_straight_line_divided_region.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "internal_assert.h"

typedef D2_Composite_Straight_Line_Divided_Region Convex_Region;

namespace {

// Polygons up to this many vertices test their vertices without allocating.
const size_t INSIDE_ON_STACK = 32;

// Signed trapezoid sum over the closed polygon given in cycle order; its
// absolute value is the polygon's area.  The y shift keeps every trapezoid
// above the x axis and does not change the result.
double trapezoid_area(const std::vector<D2_Vector>& points) {
    double min_y = 0.0;
    for (const D2_Vector& p : points) {
        min_y = std::min(min_y, p.y());
    }
    const double off = -min_y;
    double sum = 0.0;
    // Each step adds the signed area between one edge and the axis, the last edge running back to
    // the first point. For (0,0), (1,0), (0,1) the terms are 0, -0.5 and 0, so the result is 0.5.
    for (size_t i = 0; i < points.size(); ++i) {
        const D2_Vector& v = points[i];
        const D2_Vector& n = points[(i + 1) % points.size()];
        sum += (n.x() - v.x()) * ((v.y() + off) + (n.y() + off)) * 0.5;
    }
    return std::fabs(sum);
}

} // namespace

Convex_Region::D2_Composite_Straight_Line_Divided_Region() : closed(false) {}

Convex_Region::~D2_Composite_Straight_Line_Divided_Region() = default;

// Expects points[i] and points[i + 1] to be joined by the line outgoing[i]. The points must be
// copies, not references into the old vertices, since those may be overwritten here while the new
// cycle is filled in.
void Convex_Region::make_cycle(const std::vector<D2_Vector>& points,
                               const std::vector<Half_Plane_Ptr>& outgoing) {
    // A vertex that a copy of this region also holds stays as it is (the
    // copy keeps its polygon); one held by this region alone is taken for a
    // new vertex, which saves its allocation.  Every link is rewritten.
    const size_t n = points.size();
    std::vector<ref_count_ptr<Cross_Point>> fresh;
    fresh.reserve(n);
    size_t old = 0;
    for (size_t i = 0; i < n; ++i) {
        while (old < cross_point_set.size() && cross_point_set[old].use_count() != 1) {
            ++old;
        }
        if (old < cross_point_set.size()) {
            fresh.push_back(std::move(cross_point_set[old++]));
        } else {
            fresh.push_back(ref_count_ptr<Cross_Point>(new Cross_Point()));
        }
        fresh[i]->point = points[i];
    }
    // This is a second pass because a link forwards needs the next vertex to exist already.
    // line[0] leads along the outgoing edge and line[1] back along the previous vertex's outgoing
    // edge; in a triangle, vertex 0 links to 1 and 2.
    for (size_t i = 0; i < n; ++i) {
        const size_t next = (i + 1) % n;
        const size_t prev = (i + n - 1) % n;
        fresh[i]->line[0].c_point = fresh[next].get();
        fresh[i]->line[0].line = outgoing[i];
        fresh[i]->line[1].c_point = fresh[prev].get();
        fresh[i]->line[1].line = outgoing[prev];
    }
    cross_point_set.swap(fresh);
}

// Brings back the state of a new region. in_region then rejects every point, because it treats an
// empty list of half-planes as an empty region.
void Convex_Region::make_empty() {
    cross_point_set.clear();
    line_divided_region_set.clear();
    closed = false;
}

// The copy at first shares this region's vertices, which raises their use counts. make_cycle
// therefore leaves them alone and allocates others for the result.
ref_count_ptr<const Convex_Region> Convex_Region::add(const Half_Plane_Ptr& h) const {
    ref_count_ptr<Convex_Region> result(new Convex_Region(*this));
    result->add_in_place(h);
    return result;
}

void Convex_Region::add_in_place(const Half_Plane_Ptr& h) {
    if (closed) {
        add_to_closed(h);
    } else {
        add_to_open(h);
    }
}

// The first half-plane is only stored, the second adds the vertex where the two lines cross, and
// the third is judged by the triangle that the three lines form.
void Convex_Region::add_to_open(const Half_Plane_Ptr& h) {
    switch (line_divided_region_set.size()) {
    case 0:
        line_divided_region_set.push_back(h);
        return;
    case 1: {
        const Half_Plane_Ptr l0 = line_divided_region_set[0];
        ref_count_ptr<Cross_Point> vertex(new Cross_Point());
        vertex->point = l0->cross_point(*h);
        vertex->line[0].line = l0;
        vertex->line[1].line = h;
        line_divided_region_set.push_back(h);
        cross_point_set.push_back(vertex);
        return;
    }
    case 2: {
        if (cross_point_set.size() != 1) {
            return;
        }
        // Held by value on purpose: once the list is reassigned below, its slot 1 holds h, and a
        // reference would pass the wrong line to make_cycle.
        const Half_Plane_Ptr l0 = line_divided_region_set[0];
        const Half_Plane_Ptr l1 = line_divided_region_set[1];
        const D2_Vector p0 = cross_point_set[0]->point;
        const D2_Vector p1 = h->cross_point(*l0);
        const D2_Vector p2 = h->cross_point(*l1);
        // No side line passes through the inside of the triangle, so this one point tells on which
        // side of each line the whole triangle lies. Corners (0,0), (3,0), (0,3) give (1,1).
        const D2_Vector centroid = (p0 + p1 + p2) / 3.0;
        const bool in_wedge = l0->in_region(centroid) && l1->in_region(centroid);
        const bool in_h = h->in_region(centroid);
        if (in_wedge && in_h) {
            // h cuts a triangle out of the wedge: P0 -L0-> P1 -h-> P2 -L1-> P0.
            line_divided_region_set = {l0, h, l1};
            make_cycle({p0, p1, p2}, {l0, h, l1});
            closed = true;
        } else if (!in_wedge && !in_h) {
            make_empty();
        }
        return;
    }
    default:
        return;
    }
}

// Polygon and half-plane are both convex, so when h keeps all vertices it keeps the whole polygon
// and need not be stored, and when it keeps none nothing is left. Only a mixture needs cutting.
void Convex_Region::add_to_closed(const Half_Plane_Ptr& h) {
    // Which vertices h keeps; on the stack for the small polygons of
    // everyday use.
    const size_t n = cross_point_set.size();
    bool on_stack[INSIDE_ON_STACK];
    std::unique_ptr<bool[]> on_heap;
    bool* inside = on_stack;
    if (n > INSIDE_ON_STACK) {
        on_heap.reset(new bool[n]);
        inside = on_heap.get();
    }
    bool some_in = false;
    bool some_out = false;
    for (size_t i = 0; i < n; ++i) {
        inside[i] = h->in_region(cross_point_set[i]->point);
        (inside[i] ? some_in : some_out) = true;
    }
    if (!some_out) {
        return;
    }
    if (!some_in) {
        make_empty();
        return;
    }
    cut_off(h, inside);
}

// Replaces the run of vertices outside h by the two points where h crosses the boundary. For a
// square with only vertex 1 outside, edges 0 and 1 are crossed and the new cycle is 0, new0, new1,
// 2, 3. The flags in inside must match the current vertex order.
void Convex_Region::cut_off(const Half_Plane_Ptr& h, const bool* inside) {
    INTERNAL_ASSERT(cross_point_set.size() >= 3);
    const size_t n = cross_point_set.size();
    // The edges that h crosses: exactly two for a convex polygon.
    size_t edges[2] = {0, 0};
    size_t n_edges = 0;
    for (size_t i = 0; i < n; ++i) {
        // Edge i runs from vertex i to the next, so differing flags mean that h crosses it; the
        // modulo covers the closing edge. The flags out, in, in, out give edges 0 and 2.
        if (inside[i] != inside[(i + 1) % n]) {
            if (n_edges < 2) {
                edges[n_edges] = i;
            }
            ++n_edges;
        }
    }
    if (n_edges != 2) {
        return;
    }
    const size_t e0 = edges[0];
    const size_t e1 = edges[1];
    const Half_Plane_Ptr edge0_line = cross_point_set[e0]->line[0].line;
    const Half_Plane_Ptr edge1_line = cross_point_set[e1]->line[0].line;
    const D2_Vector new0 = h->cross_point(*edge0_line);
    const D2_Vector new1 = h->cross_point(*edge1_line);

    std::vector<D2_Vector> points;
    std::vector<Half_Plane_Ptr> outgoing;
    // A cut removes at least one vertex and adds two, so n + 1 is the largest possible size.
    points.reserve(n + 1);
    outgoing.reserve(n + 1);
    auto keep = [&](size_t i) {
        points.push_back(cross_point_set[i]->point);
        outgoing.push_back(cross_point_set[i]->line[0].line);
    };
    // The edges were found in ascending order, so e0 < e1, and the flag of e0 tells whether the
    // run between them is kept or dropped. In both branches the new vertex where the boundary
    // turns onto h gets h as its outgoing line, and the one where it leaves h gets the line of the
    // crossed edge.
    if (!inside[e0]) {
        // Inside run e0+1 .. e1 between the two new vertices.
        points.push_back(new0);
        outgoing.push_back(edge0_line);
        for (size_t i = e0 + 1; i <= e1; ++i) {
            keep(i);
        }
        points.push_back(new1);
        outgoing.push_back(h);
    } else {
        // Outside run e0+1 .. e1 replaced by the two new vertices.
        for (size_t i = 0; i <= e0; ++i) {
            keep(i);
        }
        points.push_back(new0);
        outgoing.push_back(h);
        points.push_back(new1);
        outgoing.push_back(edge1_line);
        for (size_t i = e1 + 1; i < n; ++i) {
            keep(i);
        }
    }
    make_cycle(points, outgoing);
    // The polygon is now bounded by the lines of its edges, the cutting line
    // among them; membership tests must use exactly these, or points cut off
    // by h would still count as inside.
    line_divided_region_set = outgoing;
}

// Tests the half-planes and not the vertices, so it also works while the region is open.
bool Convex_Region::in_region(const D2_Vector& p) const {
    if (line_divided_region_set.empty()) {
        return false;
    }
    for (const Half_Plane_Ptr& h : line_divided_region_set) {
        if (!h->in_region(p)) {
            return false;
        }
    }
    return true;
}

ref_count_ptr<const D2_Region_Entity> Convex_Region::copy() const {
    return ref_count_ptr<const D2_Region_Entity>(new Convex_Region(*this));
}

// Splits the polygon into a fan of triangles around the first vertex and averages their centroids,
// weighted by area. The square (0,0), (2,0), (2,2), (0,2) gives two triangles of area 2 with
// centroids (4/3,2/3) and (2/3,4/3), hence (1,1). An open region throws.
D2_Vector Convex_Region::barycenter() const {
    if (!closed || cross_point_set.empty()) {
        throw D2_Region::Cannot_Calculate_Logically();
    }
    const std::vector<D2_Vector> points = point_list();
    const D2_Vector& p0 = points[0];
    double total_area = 0.0;
    D2_Vector weighted(0.0, 0.0);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const double a = trapezoid_area({p0, points[i], points[i + 1]});
        const D2_Vector centroid = (p0 + points[i] + points[i + 1]) / 3.0;
        weighted += centroid * a;
        total_area += a;
    }
    // For a nearly flat polygon the division would be by almost zero, so the plain mean of the
    // vertices is used instead.
    if (total_area > 2.0 * D2_Vector::eps()) {
        return weighted / total_area;
    }
    D2_Vector sum(0.0, 0.0);
    for (const D2_Vector& p : points) {
        sum += p;
    }
    return sum / static_cast<double>(points.size());
}

double Convex_Region::area() const {
    if (!closed) {
        throw D2_Region::Cannot_Calculate_Logically();
    }
    return trapezoid_area(point_list());
}

bool Convex_Region::closed_region() const {
    return closed;
}

// A closed region gives its corners in cycle order. An open one gives the single crossing point of
// its two lines, or an empty list if it has fewer lines.
std::vector<D2_Vector> Convex_Region::point_list() const {
    std::vector<D2_Vector> points;
    points.reserve(cross_point_set.size());
    for (const ref_count_ptr<Cross_Point>& v : cross_point_set) {
        points.push_back(v->point);
    }
    return points;
}

// An open region answers false even if no vertex would be lost, because its half-planes must still
// reach add_to_open.
bool Convex_Region::keeps_every_vertex(const D2_Straight_Line_Divided_Region& h) const {
    if (!closed) {
        return false;
    }
    for (const ref_count_ptr<Cross_Point>& v : cross_point_set) {
        if (!h.in_region(v->point)) {
            return false;
        }
    }
    return true;
}

// ---- D2_Composite_Straight_Line_Divided_Region_Interface ----

typedef D2_Composite_Straight_Line_Divided_Region_Interface Convex_Builder;

Convex_Builder::D2_Composite_Straight_Line_Divided_Region_Interface()
    : region(new Convex_Region()) {}

// All add overloads end here, so the choice between skipping, growing in place and copying is made
// in one spot.
void Convex_Builder::add_half_plane(const D2_Straight_Line& line, bool positive_side,
                                    bool include_line) {
    // Most half-planes added to a closed polygon cut nothing off; those are
    // recognised before one is allocated for keeping.
    const D2_Straight_Line_Divided_Region candidate(line, positive_side, include_line);
    if (region->keeps_every_vertex(candidate)) {
        return;
    }
    const Convex_Region::Half_Plane_Ptr h(new D2_Straight_Line_Divided_Region(candidate));
    // The const_cast below is allowed because the regions stored here were created as non-const
    // objects, by the constructor or by Convex_Region::add.
    if (region.use_count() == 1) {
        // Nobody else holds the region (get_region() shares it): grow it
        // where it is rather than copying it for every line.
        const_cast<Convex_Region*>(region.get())->add_in_place(h);
    } else {
        region = region->add(h);
    }
}

void Convex_Builder::add(const D2_Straight_Line& line, bool positive_side, bool include_line) {
    add_half_plane(line, positive_side, include_line);
}

void Convex_Builder::add(const D2_Vector& p, const Angle& dir, bool positive_side,
                         bool include_line) {
    add_half_plane(D2_Straight_Line(p, dir), positive_side, include_line);
}

void Convex_Builder::add(const D2_Vector& p1, const D2_Vector& p2, bool positive_side,
                         bool include_line) {
    add_half_plane(D2_Straight_Line(p1, p2), positive_side, include_line);
}

void Convex_Builder::add(double a, double b, double c, bool positive_side, bool include_line) {
    add_half_plane(D2_Straight_Line(a, b, c), positive_side, include_line);
}

// The sign of the line's value at the given point picks the side to keep. A point exactly on the
// line gives 0 and so selects the negative side.
void Convex_Builder::add(const D2_Straight_Line& line, const D2_Vector& inside, bool include_line) {
    add_half_plane(line, line(inside) > 0.0, include_line);
}

void Convex_Builder::add(const D2_Vector& p, const Angle& dir, const D2_Vector& inside,
                         bool include_line) {
    add(D2_Straight_Line(p, dir), inside, include_line);
}

void Convex_Builder::add(const D2_Vector& p1, const D2_Vector& p2, const D2_Vector& inside,
                         bool include_line) {
    add(D2_Straight_Line(p1, p2), inside, include_line);
}

void Convex_Builder::add(double a, double b, double c, const D2_Vector& inside, bool include_line) {
    add(D2_Straight_Line(a, b, c), inside, include_line);
}

bool Convex_Builder::in_region(const D2_Vector& p) const {
    return region->in_region(p);
}
D2_Vector Convex_Builder::barycenter() const {
    return region->barycenter();
}
bool Convex_Builder::closed() const {
    return region->closed_region();
}
double Convex_Builder::area() const {
    return region->area();
}
std::vector<D2_Vector> Convex_Builder::point_list() const {
    return region->point_list();
}

// Shares the region without copying it. The raised use count makes the next add that changes
// something work on a copy, so the returned handle keeps the present shape.
D2_Region Convex_Builder::get_region() const {
    return D2_Region(ref_count_ptr<const D2_Region_Entity>(region));
}
