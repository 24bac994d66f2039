// Moving a guaranteed region by an uncertain displacement.
#pragma once

#include "d2_region.h"
#include "d2_vector.h"

// The set of positions p + d with p in `region` and d within `margin` of
// `shift`, enclosed in a convex polygon.  Used to carry a guaranteed position
// region over a cycle in which the object moved by a displacement known only
// within a margin.  A polygon or a point grows into a polygon; the universal
// and the empty region stay as they are; any other region, whose extent is not
// known, becomes universal.
D2_Region move_region(const D2_Region& region, const D2_Vector& shift, double margin);
