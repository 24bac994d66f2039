// Moving a guaranteed region by an uncertain displacement.
#pragma once

#include <vector>

#include "d2_region.h"
#include "d2_vector.h"

// The set of positions p + d with p in `region` and d within `margin` of
// `shift`, enclosed in a convex polygon.  Used to carry a guaranteed position
// region over a cycle in which the object moved by a displacement known only
// within a margin.  A polygon or a point grows into a polygon; the universal
// and the empty region stay as they are; any other region, whose extent is not
// known, becomes universal.
D2_Region move_region(const D2_Region& region, const D2_Vector& shift, double margin);

// The corners of a closed polygon region, or the point of a point region;
// false for any other region.
bool region_corners(const D2_Region& region, std::vector<D2_Vector>* corners);

// The convex hull of the points as a polygon region; universal when they do
// not span an area.
D2_Region convex_region(const std::vector<D2_Vector>& points);
