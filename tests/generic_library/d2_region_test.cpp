/*
 * Tests planar regions: half-planes bounded by a line a*x + b*y + c = 0, a builder that intersects
 * them into a convex polygon, and region handles combined with &, | and !. With each add() the
 * builder goes from nothing to a half-plane, then to a wedge with one vertex, then to a closed
 * polygon; area() and barycenter() throw until it closes. The order of the add() calls decides
 * both the intermediate states and the order of point_list(). A region handed out by get_region()
 * must not change when the builder grows further.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "d2_composite_straight_line_divided_region.h"
#include "d2_region.h"
#include "d2_straight_line.h"

namespace {

typedef D2_Composite_Straight_Line_Divided_Region_Interface Convex;

// Compares the lists position by position, so a test fixes the starting vertex and the winding as
// well as the set of points. The size check is fatal because the loop indexes actual by the length
// of expected; it leaves only this helper, and the calling test goes on.
void expect_points(const std::vector<D2_Vector>& actual, const std::vector<D2_Vector>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << "vertex " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << "vertex " << i;
    }
}

// x >= 0, y >= 0, x + y <= 10.
Convex triangle() {
    Convex c;
    c.add(1.0, 0.0, 0.0, true, true);
    c.add(0.0, 1.0, 0.0, true, true);
    // The first flag picks the side to keep: false keeps the points where x + y - 10 is not
    // positive. The origin gives -10 and stays inside. The lines are added with the second flag
    // true, and points on the border then count as inside.
    c.add(1.0, 1.0, -10.0, false, true);
    return c;
}

TEST(D2_Composite_Straight_Line_Divided_Region, NewRegionIsOpenAndContainsNothing) {
    // An intersection of no half-planes would be the whole plane, but a fresh builder is expected
    // to hold no point at all. The first add() therefore has to start a region rather than narrow
    // the existing one.
    Convex c;
    EXPECT_FALSE(c.closed());
    EXPECT_FALSE(c.in_region(D2_Vector(0.0, 0.0)));
    EXPECT_FALSE(c.get_region().in_region(D2_Vector(3.0, -2.0)));
    EXPECT_THROW(c.barycenter(), D2_Region::Cannot_Calculate);
    EXPECT_THROW(c.area(), D2_Region::Cannot_Calculate);
    EXPECT_TRUE(c.point_list().empty());
}

TEST(D2_Composite_Straight_Line_Divided_Region, OpenRegionsGrowOneVertexAndStayUnmeasurable) {
    Convex c;
    c.add(1.0, 0.0, 0.0, true, true);
    EXPECT_TRUE(c.point_list().empty());
    EXPECT_TRUE(c.in_region(D2_Vector(1.0, -100.0)));
    c.add(0.0, 1.0, 0.0, true, true);
    // The borders x = 0 and y = 0 cross at the origin, which becomes the single vertex. The
    // quarter plane is still unbounded, so membership works while area() throws.
    expect_points(c.point_list(), {D2_Vector(0.0, 0.0)});
    EXPECT_FALSE(c.closed());
    EXPECT_TRUE(c.in_region(D2_Vector(100.0, 100.0)));
    EXPECT_FALSE(c.in_region(D2_Vector(-1.0, 1.0)));
    EXPECT_THROW(c.area(), D2_Region::Cannot_Calculate);
}

TEST(D2_Composite_Straight_Line_Divided_Region, ThreeHalfPlanesCloseATriangle) {
    const Convex c = triangle();
    EXPECT_TRUE(c.closed());
    expect_points(c.point_list(),
                  {D2_Vector(0.0, 0.0), D2_Vector(0.0, 10.0), D2_Vector(10.0, 0.0)});
    // Two legs of length 10 give 10 * 10 / 2 = 50, and the barycenter is the mean of the corners,
    // (0 + 0 + 10) / 3 on each axis. The point (6, 6) below is outside because 6 + 6 exceeds 10.
    EXPECT_DOUBLE_EQ(c.area(), 50.0);
    EXPECT_NEAR(c.barycenter().x(), 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(c.barycenter().y(), 10.0 / 3.0, 1e-12);
    EXPECT_TRUE(c.in_region(D2_Vector(1.0, 1.0)));
    EXPECT_FALSE(c.in_region(D2_Vector(6.0, 6.0)));
    EXPECT_DOUBLE_EQ(c.get_region().area(), 50.0);
}

TEST(D2_Composite_Straight_Line_Divided_Region, DegenerateTriangleBarycenterIsVertexMean) {
    // Three lines through (1, 2) close a triangle of zero area.
    Convex c;
    c.add(1.0, 0.0, -1.0, true, true);  // x >= 1
    c.add(0.0, 1.0, -2.0, true, true);  // y >= 2
    c.add(1.0, 1.0, -3.0, false, true); // x + y <= 3
    ASSERT_TRUE(c.closed());
    EXPECT_DOUBLE_EQ(c.area(), 0.0);
    // All three vertices coincide at (1, 2). A centroid formula that divides by the area would
    // have 0 as divisor here, so the mean of the vertices is expected instead.
    const D2_Vector b = c.barycenter();
    EXPECT_DOUBLE_EQ(b.x(), 1.0);
    EXPECT_DOUBLE_EQ(b.y(), 2.0);
}

TEST(D2_Composite_Straight_Line_Divided_Region, CutOffMakesQuadrilateral) {
    Convex c = triangle();
    c.add(1.0, 0.0, -5.0, false, true); // x <= 5
    EXPECT_TRUE(c.closed());
    // The cut replaces the vertex (10, 0) in its place in the list by the two crossings (5, 5) and
    // (5, 0). The other vertices keep their order.
    expect_points(c.point_list(), {D2_Vector(0.0, 0.0), D2_Vector(0.0, 10.0), D2_Vector(5.0, 5.0),
                                   D2_Vector(5.0, 0.0)});
    // The corner cut off has legs of length 5 and an area of 12.5, which leaves 50 - 12.5 = 37.5.
    EXPECT_DOUBLE_EQ(c.area(), 37.5);
    // Membership follows the cut polygon, not the triangle it was cut from.
    EXPECT_FALSE(c.in_region(D2_Vector(7.0, 1.0)));
    EXPECT_TRUE(c.in_region(D2_Vector(4.0, 1.0)));
    EXPECT_TRUE(c.in_region(D2_Vector(5.0, 5.0)));
}

TEST(D2_Composite_Straight_Line_Divided_Region, CutOffWhenFirstCrossingVertexIsOutside) {
    Convex c = triangle();
    c.add(0.0, 1.0, -5.0, false, true); // y <= 5 cuts the vertex (0, 10) off
    expect_points(c.point_list(), {D2_Vector(0.0, 0.0), D2_Vector(0.0, 5.0), D2_Vector(5.0, 5.0),
                                   D2_Vector(10.0, 0.0)});
    EXPECT_DOUBLE_EQ(c.area(), 37.5);
    c.add(1.0, 0.0, -1.0, true, true); // x >= 1 cuts the first vertex (0, 0) off
    // Both (0, 0) and (0, 5) lie at x = 0 and are dropped. The list now opens with (1, 5), where
    // the border enters the kept side, and ends with (1, 0), where it leaves it.
    expect_points(c.point_list(), {D2_Vector(1.0, 5.0), D2_Vector(5.0, 5.0), D2_Vector(10.0, 0.0),
                                   D2_Vector(1.0, 0.0)});
    // The strip removed between x = 0 and x = 1 is 1 wide and 5 high.
    EXPECT_DOUBLE_EQ(c.area(), 37.5 - 5.0);
    const D2_Vector b = c.barycenter();
    EXPECT_TRUE(c.in_region(b));
}

TEST(D2_Composite_Straight_Line_Divided_Region, HalfPlaneContainingEveryVertexChangesNothing) {
    Convex c = triangle();
    // The largest x among the vertices is 10, so the line x = 20 crosses no edge and the list must
    // stay as it was, order included.
    c.add(1.0, 0.0, -20.0, false, true); // x <= 20
    expect_points(c.point_list(),
                  {D2_Vector(0.0, 0.0), D2_Vector(0.0, 10.0), D2_Vector(10.0, 0.0)});
}

TEST(D2_Composite_Straight_Line_Divided_Region, ExcludingEveryVertexEmptiesAndRestarts) {
    Convex c = triangle();
    // No vertex has x + y above 10, so none survives the cut. The builder must then act like a
    // fresh one, with no point inside and no memory of the old lines.
    c.add(1.0, 1.0, -20.0, true, true); // x + y >= 20
    EXPECT_FALSE(c.closed());
    EXPECT_TRUE(c.point_list().empty());
    EXPECT_FALSE(c.in_region(D2_Vector(1.0, 1.0)));
    // A new region starts from scratch.
    c.add(1.0, 0.0, 0.0, true, true);
    c.add(0.0, 1.0, 0.0, true, true);
    c.add(1.0, 1.0, -2.0, false, true);
    EXPECT_TRUE(c.closed());
    // The new triangle has legs of length 2, so its area is 2 * 2 / 2. Any leftover of the first
    // triangle would show up here.
    EXPECT_DOUBLE_EQ(c.area(), 2.0);
}

TEST(D2_Composite_Straight_Line_Divided_Region, ThirdLineOutsideTheWedge) {
    // x + y <= -10 misses the wedge x >= 0, y >= 0 entirely: region emptied.
    Convex emptied;
    emptied.add(1.0, 0.0, 0.0, true, true);
    emptied.add(0.0, 1.0, 0.0, true, true);
    // With c = 10 and the negative side kept, the vertex (0, 0) gives 10 and is outside, and no
    // other point of the wedge has a smaller x + y.
    emptied.add(1.0, 1.0, 10.0, false, true);
    EXPECT_FALSE(emptied.closed());
    EXPECT_TRUE(emptied.point_list().empty());

    // x + y >= 10 leaves an unbounded region: nothing changes.
    Convex unchanged;
    unchanged.add(1.0, 0.0, 0.0, true, true);
    unchanged.add(0.0, 1.0, 0.0, true, true);
    unchanged.add(1.0, 1.0, -10.0, true, true);
    EXPECT_FALSE(unchanged.closed());
    expect_points(unchanged.point_list(), {D2_Vector(0.0, 0.0)});
    // The point (1, 1) fails x + y >= 10, yet it is still expected inside: a half-plane that does
    // not close the wedge is left out rather than remembered.
    EXPECT_TRUE(unchanged.in_region(D2_Vector(1.0, 1.0)));
}

TEST(D2_Composite_Straight_Line_Divided_Region, ParallelLinesThrowAndKeepRegion) {
    Convex c;
    c.add(1.0, 0.0, 0.0, true, true);
    // The second line is x = 2, so the strip between the two lines has no vertex from which a
    // polygon could grow. The failing call must leave x >= 0 in place, because the next add()
    // builds on it.
    EXPECT_THROW(c.add(2.0, 0.0, -4.0, false, true), D2_Region::No_Region_Error);
    EXPECT_TRUE(c.point_list().empty());
    EXPECT_TRUE(c.in_region(D2_Vector(10.0, 0.0))); // only x >= 0 is stored
    c.add(0.0, 1.0, 0.0, true, true);
    expect_points(c.point_list(), {D2_Vector(0.0, 0.0)});
}

TEST(D2_Composite_Straight_Line_Divided_Region, AddingDoesNotChangeSharedRegions) {
    Convex c = triangle();
    // Holding this handle makes the region shared. The next add() has to work on a separate
    // region, or before.area() would drop to 37.5 as well.
    const D2_Region before = c.get_region();
    c.add(1.0, 0.0, -5.0, false, true);
    EXPECT_DOUBLE_EQ(before.area(), 50.0);
    EXPECT_DOUBLE_EQ(c.area(), 37.5);
}

// A builder grows its region in place only while nobody shares it.
TEST(D2_Composite_Straight_Line_Divided_Region, CopiesOfABuilderGrowApart) {
    Convex a = triangle();
    Convex b = a;
    // b is cut while it may still share its region with a, and a is cut afterwards, so the test
    // covers a change from either side of the copy.
    b.add(1.0, 0.0, -5.0, false, true);
    EXPECT_DOUBLE_EQ(a.area(), 50.0);
    EXPECT_DOUBLE_EQ(b.area(), 37.5);
    a.add(0.0, 1.0, -5.0, false, true);
    EXPECT_DOUBLE_EQ(a.area(), 37.5);
    // The point (8, 1) tells the two cuts apart: it satisfies y <= 5 in a but not x <= 5 in b.
    EXPECT_TRUE(a.in_region(D2_Vector(8.0, 1.0)));
    EXPECT_FALSE(b.in_region(D2_Vector(8.0, 1.0)));
    const D2_Region taken = a.get_region();
    // The handle taken above must keep the shape it had with y <= 5. The point (3, 1) lies in that
    // shape but is outside once a is also limited to x <= 2.
    a.add(1.0, 0.0, -2.0, false, true);
    EXPECT_DOUBLE_EQ(taken.area(), 37.5);
    EXPECT_TRUE(taken.in_region(D2_Vector(3.0, 1.0)));
    EXPECT_FALSE(a.in_region(D2_Vector(3.0, 1.0)));
}

// A polygon of many vertices (the tangents of a circle, the first three
// closing a triangle) is cut like a small one.
TEST(D2_Composite_Straight_Line_Divided_Region, ManySidedPolygonCutsLikeASmallOne) {
    // The count must be divisible by 3 for the starting triangle, and even so that two opposite
    // tangents meet the line y = 0 at right angles in the later cut.
    const int n = 42;
    const double radius = 10.0;
    const double pi = std::acos(-1.0);
    Convex c;
    // Tangents 0, 14 and 28 are 120 degrees apart and close a triangle at once. Three neighbouring
    // tangents would leave an open region, so the loop below appends the others only after these.
    std::vector<int> order = {0, n / 3, 2 * n / 3};
    for (int k = 0; k < n; ++k) {
        if (k % (n / 3) != 0) {
            order.push_back(k);
        }
    }
    for (int k : order) {
        const double t = 2.0 * pi * k / n;
        // The tangent at angle t is x * cos(t) + y * sin(t) = radius. The centre gives -radius, so
        // the negative side is the one holding the circle.
        c.add(std::cos(t), std::sin(t), -radius, false, true);
    }
    ASSERT_EQ(c.point_list().size(), static_cast<size_t>(n));
    // The polygon splits into n triangles of height radius and base 2 * radius * tan(pi / n),
    // which add up to this product.
    const double area = n * radius * radius * std::tan(pi / n);
    EXPECT_NEAR(c.area(), area, 1e-9);
    const D2_Region whole = c.get_region();
    c.add(0.0, 1.0, 0.0, true, true);
    EXPECT_NEAR(c.area(), area / 2.0, 1e-9);
    // Vertices lie halfway between neighbouring tangents, so none falls on y = 0. The 21 above the
    // line stay and the cut adds (10, 0) and (-10, 0), which makes 23.
    EXPECT_EQ(c.point_list().size(), static_cast<size_t>(n / 2 + 2));
    EXPECT_NEAR(whole.area(), area, 1e-9);
    EXPECT_FALSE(c.in_region(D2_Vector(0.0, -5.0)));
    EXPECT_TRUE(whole.in_region(D2_Vector(0.0, -5.0)));
}

TEST(D2_Composite_Straight_Line_Divided_Region, InsidePointChoosesSide) {
    const D2_Vector inside(0.5, 0.5);
    Convex c;
    // These overloads take no side flag: the side holding the inside point is kept, so the
    // direction in which a line is given does not matter. The final argument is the flag for the
    // line itself.
    c.add(D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0), inside, true);         // y >= 0
    c.add(D2_Vector(0.0, 0.0), D2_Vector(0.0, 1.0), inside, true);         // x >= 0
    c.add(D2_Vector(1.5, 0.0), Angle(Angle::Degree, 135.0), inside, true); // x + y <= 1.5
    c.add(D2_Straight_Line(1.0, 0.0, -1.0), inside, true);                 // x <= 1
    EXPECT_TRUE(c.closed());
    // The first two lines come in the opposite order to triangle(), y >= 0 before x >= 0, and the
    // list runs counterclockwise here instead of clockwise.
    expect_points(c.point_list(), {D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0), D2_Vector(1.0, 0.5),
                                   D2_Vector(0.0, 1.5)});
    // The triangle with legs 1.5 has area 1.125, and x <= 1 removes a corner with legs 0.5 and
    // area 0.125.
    EXPECT_NEAR(c.area(), 1.0, 1e-12);
    EXPECT_TRUE(c.in_region(c.barycenter()));

    // An inside point exactly on the line selects the negative side.
    Convex on_line;
    on_line.add(D2_Straight_Line(0.0, 1.0, 0.0), D2_Vector(3.0, 0.0), true);
    EXPECT_TRUE(on_line.in_region(D2_Vector(0.0, -1.0)));
    EXPECT_FALSE(on_line.in_region(D2_Vector(0.0, 1.0)));
}

TEST(D2_Straight_Line, ConstructionAndMeasures) {
    const D2_Straight_Line l(D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0));
    EXPECT_NEAR(l.coef_a(), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(l.coef_b(), 1.0);
    EXPECT_NEAR(l.coef_c(), 0.0, 1e-15);
    // Built from two points, the line has coefficients of unit length, so evaluating it gives the
    // signed distance: the point (3, 2) is 2 above the x axis.
    EXPECT_NEAR(l(D2_Vector(3.0, 2.0)), 2.0, 1e-12);
    EXPECT_NEAR(l.distance(D2_Vector(3.0, 2.0)), 2.0, 1e-12);
    const D2_Vector foot = l.project_point(D2_Vector(3.0, 2.0));
    EXPECT_NEAR(foot.x(), 3.0, 1e-12);
    EXPECT_NEAR(foot.y(), 0.0, 1e-12);
    EXPECT_NEAR(l.direction().radian(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(l.area(), 0.0);
    EXPECT_THROW(l.barycenter(), D2_Region::Cannot_Calculate);

    const D2_Straight_Line x4(1.0, 0.0, -4.0);
    EXPECT_DOUBLE_EQ(x4.sample_point().x(), 4.0);
    EXPECT_DOUBLE_EQ(x4.sample_point().y(), 0.0);
    EXPECT_TRUE(x4.in_region(D2_Vector(4.0, 17.0)));
    const D2_Vector cross = x4.cross_point(l);
    EXPECT_NEAR(cross.x(), 4.0, 1e-12);
    EXPECT_NEAR(cross.y(), 0.0, 1e-12);
    // The other line is -2x + 1 = 0, that is x = 0.5. Sign and scale of the coefficients differ,
    // so a plain comparison of them would miss that the lines are parallel.
    EXPECT_TRUE(x4.parallel(D2_Straight_Line(-2.0, 0.0, 1.0)));
    EXPECT_THROW(x4.cross_point(D2_Straight_Line(-2.0, 0.0, 1.0)), D2_Region::No_Region_Error);

    // A direction line has its positive side on the left.
    const D2_Straight_Line up(D2_Vector(1.0, 1.0), Angle(Angle::Degree, 90.0));
    // The line is x = 1 running upwards, and (0, 5) lies one unit to its left, hence +1.
    EXPECT_NEAR(up(D2_Vector(0.0, 5.0)), 1.0, 1e-12);
}

TEST(D2_Straight_Line_Divided_Region, SideAndLineInclusion) {
    const D2_Straight_Line y0(0.0, 1.0, 0.0);
    // Each row gives the two flags and the expected membership of a point above, on and below y =
    // 0. The middle point evaluates to 0, so include alone decides it, whichever side is chosen.
    const struct {
        bool positive;
        bool include;
        bool above;
        bool on;
        bool below;
    } cases[] = {
        {true, true, true, true, false},
        {true, false, true, false, false},
        {false, true, false, true, true},
        {false, false, false, false, true},
    };
    for (const auto& k : cases) {
        const D2_Straight_Line_Divided_Region h(y0, k.positive, k.include);
        EXPECT_EQ(h.in_region(D2_Vector(0.0, 1.0)), k.above) << k.positive << k.include;
        EXPECT_EQ(h.in_region(D2_Vector(0.0, 0.0)), k.on) << k.positive << k.include;
        EXPECT_EQ(h.in_region(D2_Vector(0.0, -1.0)), k.below) << k.positive << k.include;
    }
}

TEST(D2_Region, EmptyUniversalAndComposites) {
    const D2_Region empty;
    EXPECT_FALSE(empty.in_region(0.0, 0.0));
    EXPECT_TRUE((!D2_Region::empty_region()).in_region(123.0, -4.0));
    EXPECT_FALSE((!D2_Region::universal_region()).in_region(0.0, 0.0));

    const D2_Region point(D2_Vector(1.0, 2.0));
    EXPECT_TRUE(point.in_region(1.0, 2.0));
    EXPECT_FALSE(point.in_region(1.0, 2.5));
    EXPECT_DOUBLE_EQ(point.area(), 0.0);
    EXPECT_DOUBLE_EQ(point.barycenter().y(), 2.0);

    const D2_Region u_and = D2_Region::universal_region() & point;
    // The universal region is neutral for & and the empty one for |, so combining with either must
    // compare equal to the plain point.
    EXPECT_TRUE(u_and == point);
    EXPECT_TRUE((D2_Region::empty_region() | point) == point);
    EXPECT_FALSE((D2_Region::empty_region() & point).in_region(1.0, 2.0));

    const D2_Region other(D2_Vector(3.0, 4.0));
    const D2_Region both = point | other;
    EXPECT_TRUE(both.in_region(1.0, 2.0));
    EXPECT_TRUE(both.in_region(3.0, 4.0));
    EXPECT_FALSE((point & other).in_region(1.0, 2.0));
    EXPECT_TRUE((point & point).in_region(1.0, 2.0));
    EXPECT_FALSE((!point).in_region(1.0, 2.0));
    EXPECT_TRUE((!point).in_region(0.0, 0.0));
    EXPECT_TRUE((!(!point)).in_region(1.0, 2.0));
    // Each point alone has area 0, yet their union is a composite and is expected to throw instead
    // of adding the areas.
    EXPECT_THROW(both.area(), D2_Region::Cannot_Calculate);

    // A complement over two members contains nothing.
    const D2_Composite_Region odd(D2_Composite_Region::Complement, point, other);
    EXPECT_FALSE(odd.in_region(D2_Vector(0.0, 0.0)));
    EXPECT_FALSE(odd.in_region(D2_Vector(1.0, 2.0)));

    // A region built from an entity holds its own copy.
    const D2_Region half(
        D2_Straight_Line_Divided_Region(D2_Straight_Line(1.0, 0.0, 0.0), true, true));
    EXPECT_TRUE(half.in_region(1.0, 0.0));
    EXPECT_FALSE(half.in_region(-1.0, 0.0));
}

} // namespace
