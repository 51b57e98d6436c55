// The egg: its outline, the row walk that covers it, the shell pieces that interlock in the crack rows,
// and its four colour modes with the mosaic clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "MeshTestSupport.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "scenery/Egg.h"

namespace {

using meshtest::near;

using Triangle = std::array<mv::Vec2, 3>;

// 24 rows reach 24 x 4.583 = 109.992, just short of the outline's height of 110. The row tests and
// rowOf() depend on this value agreeing with the mesh.
constexpr float kRowHeight = 4.583f;  // rows are laid on the thousandths grid

// Half the cross product of two sides. The absolute value makes the order of the corners
// irrelevant: (0, 0), (2, 0), (0, 2) gives 4 / 2 = 2 either way round.
float triangleArea(const Triangle& t) {
    return std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2.0f;
}

std::vector<Triangle> triangles(const Egg& egg) {
    std::vector<Triangle> result;
    const auto& points = egg.points();
    // Three points make a triangle. The i + 2 bound keeps the last read inside the list, and an
    // empty mesh gives an empty result.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        result.push_back({points[i], points[i + 1], points[i + 2]});
    }
    return result;
}

// Every triangle lies within one row; a clipped one may start above the row's lower line.
int rowOf(const Triangle& t) {
    // The thousandth added below keeps a point on a row's lower line in that row despite rounding.
    // Row 13 starts at 59.579; a lowest point of 59.5789 would otherwise divide to 12.99998 and
    // count as row 12.
    const float low = std::min({t[0].y, t[1].y, t[2].y});
    return static_cast<int>(std::floor((low + 1e-3f) / kRowHeight));
}

// Triangles in a canonical order, for comparing two meshes as sets.
std::vector<Triangle> sorted(std::vector<Triangle> list) {
    // By x, then by y, with no tolerance. Ordering the corners within a triangle first means that
    // the same three corners compare alike whatever order they were drawn in.
    const auto less = [](mv::Vec2 a, mv::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    for (Triangle& t : list) {
        std::sort(t.begin(), t.end(), less);
    }
    std::sort(list.begin(), list.end(), [&less](const Triangle& a, const Triangle& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less);
    });
    return list;
}

// Both end rows are included, and the triangles keep their order.
std::vector<Triangle> inRows(const std::vector<Triangle>& list, int firstRow, int lastRow) {
    std::vector<Triangle> result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result),
                 [=](const Triangle& t) { return rowOf(t) >= firstRow && rowOf(t) <= lastRow; });
    return result;
}

// The pieces of one row, in walk order, each as its list of points.
std::vector<std::vector<mv::Vec2>> piecesInRow(const Egg& egg, int row) {
    std::vector<std::vector<mv::Vec2>> result;
    std::size_t next = 0;
    for (const Egg::Piece& piece : egg.getPieces()) {
        // A piece stores its vertex count but not its start, so the start is the sum of the counts
        // before it: counts of 3, 6 and 3 start at 0, 3 and 9.
        const auto first = egg.points().begin() + static_cast<std::ptrdiff_t>(next);
        const std::vector<mv::Vec2> points(first, first + piece.vertexCount);
        // The first triangle decides for the whole piece, as the two triangles of a quadrilateral
        // share a row.
        if (rowOf({points[0], points[1], points[2]}) == row) {
            result.push_back(points);
        }
        // Advances for pieces of other rows too, or each later piece would be read from the wrong
        // place.
        next += static_cast<std::size_t>(piece.vertexCount);
    }
    return result;
}

std::vector<Triangle> concat(std::vector<Triangle> a, const std::vector<Triangle>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// gtest builds a new fixture for each test, so every test gets a freshly made whole egg and
// colours set by one don't reach the next.
class EggTest : public meshtest::PoolTest {
protected:
    mv::Ref<Egg> whole = Egg::create(true, true, true, true);
};

TEST_F(EggTest, WidthProfile) {
    EXPECT_EQ(Egg::getWidth(0.0f), 0.0f);
    EXPECT_NEAR(Egg::getWidth(110.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Egg::getWidth(55.0f), 75.0f);
    float widest = 0.0f;
    float widestY = 0.0f;
    // Searches in steps of 0.1, which is why the height found below is allowed to be 0.2 off. The
    // widest point, near 39.6, lies under the middle at 55: the egg is broader at the bottom.
    for (float y = 0.0f; y <= 110.0f; y += 0.1f) {
        if (Egg::getWidth(y) > widest) {
            widest = Egg::getWidth(y);
            widestY = y;
        }
    }
    EXPECT_NEAR(widest, 78.7f, 0.05f);
    EXPECT_NEAR(widestY, 39.6f, 0.2f);
}

TEST_F(EggTest, WholeEggStaysInsideItsOutline) {
    ASSERT_TRUE(whole);
    ASSERT_GT(whole->getVertexCount(), 0u);
    EXPECT_EQ(whole->getVertexCount() % 3, 0u);
    for (mv::Vec2 point : whole->points()) {
        ASSERT_GE(point.y, 0.0f);
        // The top line of row 23, 24 x 4.583, and not the outline's own 110.
        ASSERT_LE(point.y, 109.992f + 1e-4f);
        // The first and last rows bend their outline outwards a little.
        const bool bentRow = point.y < kRowHeight || point.y > 23 * kRowHeight;
        const float slack = bentRow ? 0.5f : 0.01f;
        // getWidth() gives the full width and x is measured from the spine, hence the half.
        ASSERT_LE(std::fabs(point.x), Egg::getWidth(point.y) / 2.0f + slack) << point.x << ", " << point.y;
    }
    // Every piece is a triangle or a quadrilateral, and together they hold every vertex.
    std::size_t counted = 0;
    for (const Egg::Piece& piece : whole->getPieces()) {
        // Six vertices are the two triangles of a quadrilateral.
        ASSERT_TRUE(piece.vertexCount == 3 || piece.vertexCount == 6);
        counted += static_cast<std::size_t>(piece.vertexCount);
    }
    EXPECT_EQ(counted, whole->getVertexCount());
}

TEST_F(EggTest, RowsCoverTheOutlineExactly) {
    std::map<int, float> rowArea;
    for (const Triangle& t : triangles(*whole)) {
        rowArea[rowOf(t)] += triangleArea(t);
    }
    // Has to come before the loop below, whose rowArea[row] would add any missing row with area 0.
    // A size of 24 shows that no row is empty and no triangle lies outside them.
    ASSERT_EQ(rowArea.size(), 24u);
    // Rounded to thousandths because the mesh's points lie on that grid; the unrounded width would
    // give slightly different areas.
    const auto halfWidth = [](float y) { return std::round(Egg::getWidth(y) / 2.0f * 1000.0f) / 1000.0f; };
    for (int row = 0; row < 24; ++row) {
        // One half of the row has the area (h0 + h1) / 2 times its height. Two halves cancel the
        // division, so the expected area below has none.
        const float y0 = row * kRowHeight;
        const float y1 = (row + 1) * kRowHeight;
        // Between the two chords: a trapezoid across both halves.
        float expected = (halfWidth(y0) + halfWidth(y1)) * (y1 - y0);
        float tolerance = 1e-3f * expected;
        // The first and last rows bend their chords outwards, adding a thin triangle on each side; the
        // crossings use one half of the bend each, so these rows only come close.
        const float midShift = row == 0 ? -0.5f : (row == 23 ? 0.4f : 0.0f);
        // An exact comparison is sound here, as the middle rows get the literal 0.0f.
        if (midShift != 0.0f) {
            const mv::Vec2 lower{halfWidth(y0), y0};
            const mv::Vec2 upper{halfWidth(y1), y1};
            // The bend sits at the middle of the chord in x but is shifted in y by a share of half
            // the row's height: -0.5 puts it at a quarter of the row, 0.4 at seven tenths.
            const mv::Vec2 bend{(lower.x + upper.x) / 2.0f, (y0 + y1) / 2.0f + midShift * (y1 - y0) / 2.0f};
            expected += 2.0f * triangleArea({lower, bend, upper});
            tolerance = 0.02f * expected;
        }
        EXPECT_NEAR(rowArea[row], expected, tolerance) << "row " << row;
    }
}

TEST_F(EggTest, AnyUpperAndAnyLowerFlagGiveTheWholeEgg) {
    // The flags are upper left, upper right, lower left, lower right. One of each level is enough
    // for both halves, and the points come out in the same order, so they are compared unsorted.
    mv::Ref<Egg> diagonal = Egg::create(true, false, false, true);
    EXPECT_EQ(diagonal->points(), whole->points());
    // Left and right halves meet along the spine and make up the whole egg.
    mv::Ref<Egg> leftHalf = Egg::create(true, false, true, false);
    mv::Ref<Egg> rightHalf = Egg::create(false, true, false, true);
    // Sorted on both sides, since joining two halves puts the triangles in another order than the
    // whole egg's walk.
    EXPECT_EQ(sorted(concat(triangles(*leftHalf), triangles(*rightHalf))), sorted(triangles(*whole)));
}

TEST_F(EggTest, QuarterPiecesTogetherCoverTheirHalfExactly) {
    // Flags for create(): in each case the upper and the lower quarter of one side, and the half
    // that they must make up together.
    const struct {
        const char* name;
        std::array<bool, 4> upper, lower, half;
    } cases[] = {
        {"left", {true, false, false, false}, {false, false, true, false}, {true, false, true, false}},
        {"right", {false, true, false, false}, {false, false, false, true}, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mv::Ref<Egg> upper = Egg::create(c.upper[0], c.upper[1], c.upper[2], c.upper[3]);
        mv::Ref<Egg> lower = Egg::create(c.lower[0], c.lower[1], c.lower[2], c.lower[3]);
        mv::Ref<Egg> half = Egg::create(c.half[0], c.half[1], c.half[2], c.half[3]);
        const auto upperTriangles = triangles(*upper);
        const auto lowerTriangles = triangles(*lower);
        EXPECT_EQ(sorted(concat(upperTriangles, lowerTriangles)), sorted(triangles(*half)));
        // The upper piece has nothing in rows 0 to 12 and the lower one nothing in rows 15 to 23.
        // That leaves rows 13 and 14 as the crack, where both may draw.
        EXPECT_TRUE(inRows(upperTriangles, 0, 12).empty());
        EXPECT_TRUE(inRows(lowerTriangles, 15, 23).empty());
    }
}

TEST_F(EggTest, CrackRowsInterlockWithSquareTeeth) {
    mv::Ref<Egg> upper = Egg::create(true, false, false, false);
    mv::Ref<Egg> lower = Egg::create(false, false, true, false);
    mv::Ref<Egg> half = Egg::create(true, false, true, false);
    for (int row : {13, 14}) {
        SCOPED_TRACE(row);
        const auto upperRow = sorted(inRows(triangles(*upper), row, row));
        const auto lowerRow = sorted(inRows(triangles(*lower), row, row));
        ASSERT_FALSE(upperRow.empty());
        ASSERT_FALSE(lowerRow.empty());
        // No triangle is drawn by both, and together they are the whole row.
        std::vector<Triangle> shared;
        // set_intersection needs both lists sorted by the very order it is given, so this
        // comparison must stay the same as the one in sorted().
        std::set_intersection(upperRow.begin(), upperRow.end(), lowerRow.begin(), lowerRow.end(),
                              std::back_inserter(shared), [](const Triangle& a, const Triangle& b) {
                                  return std::lexicographical_compare(
                                      a.begin(), a.end(), b.begin(), b.end(), [](mv::Vec2 p, mv::Vec2 q) {
                                          return p.x < q.x || (p.x == q.x && p.y < q.y);
                                      });
                              });
        EXPECT_TRUE(shared.empty());
        EXPECT_EQ(sorted(concat(upperRow, lowerRow)), sorted(inRows(triangles(*half), row, row)));
    }
    // Walking the left half's row 13 in order, the lower piece draws three pieces of every four and the
    // upper piece the fourth: square teeth.
    const auto halfRow = piecesInRow(*half, 13);
    const auto lowerRow = piecesInRow(*lower, 13);
    const auto upperRow = piecesInRow(*upper, 13);
    std::vector<std::vector<mv::Vec2>> expectedLower;
    std::vector<std::vector<mv::Vec2>> expectedUpper;
    // Pieces 0, 1 and 2 go to the lower list and 3 to the upper one, then 4, 5 and 6 and 7 in the
    // same way.
    for (std::size_t i = 0; i < halfRow.size(); ++i) {
        (i % 4 == 3 ? expectedUpper : expectedLower).push_back(halfRow[i]);
    }
    // Eight pieces are two full rounds of four; with fewer, the pattern would not be seen to
    // repeat.
    EXPECT_GE(halfRow.size(), 8u);
    // Compared unsorted, so the order of the walk is checked along with the choice of pieces.
    EXPECT_EQ(lowerRow, expectedLower);
    EXPECT_EQ(upperRow, expectedUpper);
}

TEST_F(EggTest, SolidAndGradientColours) {
    const mv::Color4F yellow{1.0f, 1.0f, 0.0f, 1.0f};
    const mv::Color4F orange{1.0f, 0.5f, 0.0f, 0.5f};
    EXPECT_EQ(whole->getColorMode(), EggColorMode::Solid);
    EXPECT_EQ(whole->colors()[0], (mv::Color4F{0.5f, 0.25f, 0.75f, 1.0f}));

    whole->setColors(EggColorMode::LengthGradient, yellow, orange);
    for (std::size_t i = 0; i < whole->points().size(); ++i) {
        // From 0 at the bottom to 1 at a height of 110. At 55 the colour is halfway, with green
        // 0.75 and alpha 0.75.
        const float t = whole->points()[i].y / 110.0f;
        ASSERT_TRUE(near(whole->colors()[i], mv::lerp(yellow, orange, t), 1e-6f)) << "vertex " << i;
    }
    whole->setColors(EggColorMode::CrossGradient, yellow, orange);
    whole->setBrightness(0.5f);
    for (std::size_t i = 0; i < whole->points().size(); ++i) {
        // x from -50 to 50 maps to 0 to 1. On the spine t is 0.5, so green is 0.5 x 0.5 + 0.25 x
        // 0.5 = 0.375 and alpha 0.75: brightness scales the colour channels and leaves alpha as it
        // is.
        const float t = (whole->points()[i].x + 50.0f) / 100.0f;
        const mv::Color4F expected{0.5f, 0.5f * (1.0f - t) + 0.25f * t, 0.0f, 1.0f - 0.5f * t};
        ASSERT_TRUE(near(whole->colors()[i], expected, 1e-6f)) << "vertex " << i;
    }
    // The brightness of 0.5 set above outlasts the new colours, so yellow shows as 0.5, 0.5, 0.
    // The alpha set next replaces yellow's own 1.
    whole->setColors(EggColorMode::Solid, yellow, orange);
    whole->setAlpha(0.25f);
    for (const mv::Color4F& color : whole->colors()) {
        ASSERT_EQ(color, (mv::Color4F{0.5f, 0.5f, 0.0f, 0.25f}));
    }
}

TEST_F(EggTest, MosaicFadesEachPieceToARandomColour) {
    const long seed = 20261223;
    SCOPED_TRACE(::testing::Message() << "lrand48 seed " << seed);
    // A fixed seed gives the same targets in every run, and the trace above prints it with a
    // failure.
    mv::Random::seed48(seed);
    const mv::Color4F yellow{1.0f, 1.0f, 0.0f, 1.0f};
    const mv::Color4F darkRed{0.75f, 0.0f, 0.0f, 1.0f};
    whole->setColors(EggColorMode::Mosaic, yellow, darkRed);
    // The mosaic begins as opaque black, whatever the two colours are.
    for (const mv::Color4F& color : whole->colors()) {
        ASSERT_EQ(color, (mv::Color4F{0.0f, 0.0f, 0.0f, 1.0f}));
    }
    // The first tick draws the targets but shows nothing new yet.
    whole->updateAge();
    EXPECT_EQ(whole->getMosaicAge(), Egg::kMosaicFade);
    EXPECT_EQ(whole->colors()[0], (mv::Color4F{0.0f, 0.0f, 0.0f, 1.0f}));
    std::vector<mv::Color4F> targets;
    for (const Egg::Piece& piece : whole->getPieces()) {
        EXPECT_EQ(piece.current, (mv::Color4F{0.0f, 0.0f, 0.0f, 1.0f}));
        // On the line from yellow to dark red.
        EXPECT_NEAR(piece.target.g, 1.0f - (1.0f - piece.target.r) / 0.25f, 1e-5f);
        targets.push_back(piece.target);
    }
    // Different first and last targets show that the pieces draw their colours separately.
    EXPECT_NE(targets.front(), targets.back());
    // The age counts down by one a tick. After 19 it stands at 1 and the shown colour is 19 / 20
    // of the way from black to the target, the 0.95 used below.
    for (int tick = 0; tick < 19; ++tick) {
        whole->updateAge();
    }
    EXPECT_EQ(whole->getMosaicAge(), 1);
    std::size_t vertex = 0;
    for (std::size_t p = 0; p < whole->getPieces().size(); ++p) {
        const mv::Color4F expected = mv::lerp({0.0f, 0.0f, 0.0f, 1.0f}, targets[p], 0.95f);
        // vertex runs on across the pieces while k counts within one, because the colours lie in
        // one list in piece order. All the vertices of a piece share its colour.
        for (int k = 0; k < whole->getPieces()[p].vertexCount; ++k, ++vertex) {
            ASSERT_TRUE(near(whole->colors()[vertex], {expected.r, expected.g, expected.b, 1.0f}, 1e-6f));
        }
    }
    // The next tick starts a new fade from the old targets without refreshing.
    const std::vector<mv::Color4F> shown = whole->colors();
    whole->updateAge();
    EXPECT_EQ(whole->colors(), shown);
    // The old target is now the colour the new fade starts from.
    EXPECT_EQ(whole->getPieces()[0].current, targets[0]);
    // Brightness leaves the mosaic alone; alpha is capped at one.
    whole->setBrightness(0.3f);
    EXPECT_EQ(whole->colors(), shown);
    whole->setAlpha(0.5f);
    EXPECT_EQ(whole->colors()[0].a, 0.5f);
}

TEST_F(EggTest, SameSeedGivesTheSameMosaic) {
    mv::Ref<Egg> other = Egg::create(true, true, true, true);
    for (Egg* egg : {whole.get(), other.get()}) {
        // Seeded again for each egg; otherwise the second would go on with the numbers after the
        // first one's.
        mv::Random::seed48(7);
        egg->setColors(EggColorMode::Mosaic, {1, 1, 0, 1}, {0.75f, 0, 0, 1});
        egg->generateFutureColors();
    }
    EXPECT_EQ(whole->getPieces()[3].target, other->getPieces()[3].target);
}

TEST_F(EggTest, RecolouringAllocatesNothing) {
    const std::size_t count = whole->getVertexCount();
    // Made after the egg, so building the mesh is not counted.
    meshtest::AllocationCounter allocations;
    whole->setColors(EggColorMode::Mosaic, {1, 1, 0, 1}, {0.75f, 0, 0, 1});
    // 25 ticks go past one fade of 20, so the start of a second fade with newly drawn targets is
    // covered too.
    for (int tick = 0; tick < 25; ++tick) {
        whole->updateAge();
    }
    whole->setColors(EggColorMode::CrossGradient, {1, 1, 0, 1}, {1, 0.5f, 0, 1});
    whole->setAlpha(0.5f);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(whole->getVertexCount(), count);
}

}  // namespace
