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

// Convex hull, counter-clockwise, without collinear points.
std::vector<D2_Vector> convex_hull(std::vector<D2_Vector> p) {
    std::sort(p.begin(), p.end(), [](const D2_Vector& a, const D2_Vector& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    std::vector<D2_Vector> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0.0) {
            --k;
        }
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0.0) {
            --k;
        }
        h[k++] = p[i];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// The region inside a counter-clockwise convex polygon of at least three
// corners.  The first three sides added are spread around the polygon so
// that they already close it; the others cut it down.
D2_Region polygon_region(const std::vector<D2_Vector>& hull) {
    const size_t n = hull.size();
    D2_Vector inside(0.0, 0.0);
    for (const D2_Vector& v : hull) {
        inside += v;
    }
    inside /= static_cast<double>(n);

    // Outward normal direction of each side, and the sides nearest to
    // three directions a third of a circle apart.
    std::vector<size_t> order;
    for (int k = 0; k < 3; ++k) {
        const double target = -M_PI + k * 2.0 * M_PI / 3.0;
        size_t best = 0;
        double best_gap = 1e9;
        for (size_t i = 0; i < n; ++i) {
            const D2_Vector side = hull[(i + 1) % n] - hull[i];
            const double normal = std::atan2(-side.x(), side.y());
            const double gap = std::fabs(Angle::normalize_angle(normal - target));
            if (gap < best_gap && std::find(order.begin(), order.end(), i) == order.end()) {
                best_gap = gap;
                best = i;
            }
        }
        order.push_back(best);
    }
    for (size_t i = 0; i < n; ++i) {
        if (std::find(order.begin(), order.end(), i) == order.end()) {
            order.push_back(i);
        }
    }

    D2_Composite_Straight_Line_Divided_Region_Interface region;
    for (size_t i : order) {
        try {
            region.add(hull[i], hull[(i + 1) % n], inside, true);
        } catch (const D2_Region::No_Region_Error&) {
            // A side parallel to the two before: the later sides still
            // bound the polygon.
        }
    }
    if (!region.closed()) {
        return D2_Region::universal_region();
    }
    return region.get_region();
}

} // namespace

D2_Region move_region(const D2_Region& region, const D2_Vector& shift, double margin) {
    const D2_Region_Entity* e = region.entity().get();
    std::vector<D2_Vector> corners;
    if (const auto* poly = dynamic_cast<const D2_Composite_Straight_Line_Divided_Region*>(e)) {
        if (!poly->closed_region()) {
            return D2_Region::universal_region();
        }
        corners = poly->point_list();
    } else if (const auto* point = dynamic_cast<const D2_Point*>(e)) {
        corners.push_back(point->barycenter());
    } else if (dynamic_cast<const D2_Universal_Region*>(e) ||
               dynamic_cast<const D2_Empty_Region*>(e)) {
        return region;
    } else {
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
    const std::vector<D2_Vector> hull = convex_hull(sum);
    if (hull.size() < 3) {
        return D2_Region::universal_region();
    }
    return polygon_region(hull);
}
