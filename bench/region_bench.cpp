// Cost of building a convex localisation region from half-planes, as done
// for every visual message.
#include <benchmark/benchmark.h>

#include <cmath>

#include "d2_composite_straight_line_divided_region.h"
#include "math_extention.h"

namespace {

// Tangent half-planes of a circle of radius 2 around (10, 5): three far apart
// that close a triangle, then the rest evenly spread, each cutting a little.
void BM_ConvexRegionFromHalfPlanes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const D2_Vector centre(10.0, 5.0);
    for (auto _ : state) {
        D2_Composite_Straight_Line_Divided_Region_Interface region;
        for (int i = 0; i < n; ++i) {
            const double theta =
                i < 3 ? 2.0 * Math_Extention::PI * i / 3.0 : 2.0 * Math_Extention::PI * i / n + 0.1;
            const D2_Vector normal(std::cos(theta), std::sin(theta));
            const D2_Vector on_line = centre + normal * 2.0;
            region.add(on_line, Angle(Angle::Radian, theta + Math_Extention::PI / 2.0), centre,
                       true);
        }
        benchmark::DoNotOptimize(region.barycenter());
    }
}
BENCHMARK(BM_ConvexRegionFromHalfPlanes)->Arg(3)->Arg(16)->Arg(40);

} // namespace
