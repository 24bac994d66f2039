#include "region_motion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "d2_composite_straight_line_divided_region.h"

namespace {

// Corners of the regular octagon around the origin whose inscribed circle
// has radius r.
std::vector<D2_Vector> octagon(double r) {
    std::vector<D2_Vector> corners;
    const double circum = r / std::cos(M_PI / 8.0);
    for (int i = 0; i < 8; ++i) {
        corners.push_back(D2_Vector(D2_Vector::Pole, circum, Radian(M_PI / 8.0 + i * M_PI / 4.0)));
    }
    return corners;
}

double cross(const D2_Vector& o, const D2_Vector& a, const D2_Vector& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Corners closer than this to the chord of their neighbours are dropped
// from a hull; the sides are then pushed out by twice as much, so the hull
// still encloses them.
const double FLAT = 1e-6;

// How far a -> b -> c turns left, as the distance of b from the chord a-c
// (c != a); negative for a right turn.
double left_turn(const D2_Vector& a, const D2_Vector& b, const D2_Vector& c) {
    return cross(a, b, c) / (c - a).r();
}

// Convex hull, counter-clockwise, without corners that are nearly on the
// chord of their neighbours: nearly parallel neighbouring sides would make
// the crossings of the cuts below unreliable.
std::vector<D2_Vector> convex_hull(std::vector<D2_Vector> p) {
    std::sort(p.begin(), p.end(), [](const D2_Vector& a, const D2_Vector& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    std::vector<D2_Vector> h(2 * p.size());
    size_t k = 0;
    auto flat_or_inward = [&](const D2_Vector& next) {
        const D2_Vector& a = h[k - 2];
        const D2_Vector& b = h[k - 1];
        return (next - a).r() < FLAT || left_turn(a, b, next) <= FLAT;
    };
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && flat_or_inward(p[i])) {
            --k;
        }
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && flat_or_inward(p[i])) {
            --k;
        }
        h[k++] = p[i];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// Outward normal direction of the side from a to b of a counter-clockwise
// polygon, in [0, 2 PI).
double outward(const D2_Vector& a, const D2_Vector& b) {
    return Angle::normalize_angle(std::atan2(a.x() - b.x(), b.y() - a.y()), false);
}

// Three sides whose half-planes alone enclose the polygon: their outward
// normals leave no gap of half a circle or more.  False when there are none.
bool enclosing_sides(const std::vector<D2_Vector>& hull, size_t* out) {
    const size_t n = hull.size();
    std::vector<double> normal(n);
    for (size_t i = 0; i < n; ++i) {
        normal[i] = outward(hull[i], hull[(i + 1) % n]);
    }
    const double margin = 1e-9;
    auto gap = [&](size_t from, size_t to) {
        return Angle::normalize_angle(normal[to] - normal[from], false);
    };
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = 0; b < n; ++b) {
            if (b == a || gap(a, b) >= M_PI - margin) {
                continue;
            }
            for (size_t c = 0; c < n; ++c) {
                if (c == a || c == b) {
                    continue;
                }
                const double ab = gap(a, b);
                const double ac = gap(a, c);
                if (ac > ab && ac - ab < M_PI - margin && 2.0 * M_PI - ac < M_PI - margin) {
                    out[0] = a;
                    out[1] = b;
                    out[2] = c;
                    return true;
                }
            }
        }
    }
    return false;
}

// The region inside a counter-clockwise convex polygon of at least three
// corners, pushed out by 2 FLAT.  Three sides that enclose the polygon are
// added first; the others cut it down.
D2_Region polygon_region(const std::vector<D2_Vector>& hull) {
    const size_t n = hull.size();
    D2_Vector inside(0.0, 0.0);
    for (const D2_Vector& v : hull) {
        inside += v;
    }
    inside /= static_cast<double>(n);

    size_t first[3];
    if (!enclosing_sides(hull, first)) {
        return D2_Region::universal_region();
    }
    std::vector<size_t> order(first, first + 3);
    for (size_t i = 0; i < n; ++i) {
        if (std::find(order.begin(), order.end(), i) == order.end()) {
            order.push_back(i);
        }
    }

    // Pushing the sides out also keeps the corners already in the region
    // strictly inside a later cut instead of on its line, where rounding
    // would decide their side.
    D2_Composite_Straight_Line_Divided_Region_Interface region;
    for (size_t i : order) {
        const D2_Vector& a = hull[i];
        const D2_Vector& b = hull[(i + 1) % n];
        const D2_Vector out = D2_Vector(b.y() - a.y(), a.x() - b.x()).normalize() * (2.0 * FLAT);
        try {
            region.add(a + out, b + out, inside, true);
        } catch (const D2_Region::No_Region_Error&) {
            // Parallel to an earlier side: the others still bound it.
        }
    }
    if (!region.closed()) {
        return D2_Region::universal_region();
    }
    return region.get_region();
}

} // namespace

bool region_corners(const D2_Region& region, std::vector<D2_Vector>* corners) {
    const D2_Region_Entity* e = region.entity().get();
    if (const auto* poly = dynamic_cast<const D2_Composite_Straight_Line_Divided_Region*>(e)) {
        if (!poly->closed_region()) {
            return false;
        }
        *corners = poly->point_list();
        return !corners->empty();
    }
    if (const auto* point = dynamic_cast<const D2_Point*>(e)) {
        corners->assign(1, point->barycenter());
        return true;
    }
    return false;
}

D2_Region convex_region(const std::vector<D2_Vector>& points) {
    const std::vector<D2_Vector> hull = convex_hull(points);
    if (hull.size() < 3) {
        return D2_Region::universal_region();
    }
    return polygon_region(hull);
}

D2_Region move_region(const D2_Region& region, const D2_Vector& shift, double margin) {
    const D2_Region_Entity* e = region.entity().get();
    if (dynamic_cast<const D2_Universal_Region*>(e) || dynamic_cast<const D2_Empty_Region*>(e)) {
        return region;
    }
    std::vector<D2_Vector> corners;
    if (!region_corners(region, &corners)) {
        return D2_Region::universal_region();
    }
    // Minkowski sum with an octagon that encloses the disc of the margin.
    std::vector<D2_Vector> sum;
    const std::vector<D2_Vector> around = octagon(std::max(margin, 1e-6));
    for (const D2_Vector& c : corners) {
        for (const D2_Vector& o : around) {
            sum.push_back(c + shift + o);
        }
    }
    return convex_region(sum);
}
