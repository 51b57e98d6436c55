// Sky and earth: the shared bowed horizon, the band heights for high and low horizons, the colour
// layout and the exact-equality skip of setColors.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "scenery/DynamicEarth.h"
#include "scenery/DynamicSky.h"

namespace {

using meshtest::near;

const mv::Color4F kSkyFirst{0.6f, 1.0f, 1.0f, 1.0f};
const mv::Color4F kSkyThird{0.0f, 0.5f, 1.0f, 1.0f};
const mv::Color4F kEarthFirst{0.6f, 1.0f, 0.0f, 1.0f};
const mv::Color4F kEarthSecond{0.2f, 1.0f, 0.0f, 1.0f};
const mv::Color4F kEarthThird{0.2f, 0.5f, 0.0f, 1.0f};

class HorizonTest : public meshtest::PoolTest {
protected:
    void SetUp() override {
        // Without a window the director reports the 480 x 800 design view.
        const mv::Size visible = mv::Director::getInstance()->getVisibleSize();
        ASSERT_EQ(visible.width, 480.0f);
        ASSERT_EQ(visible.height, 800.0f);
    }
};

// The lower and upper row of band `band` at column corner x = column `k`'s left edge.
float rowY(const HorizonMesh& mesh, int band, int column, bool upper) {
    const std::size_t first = static_cast<std::size_t>((band * HorizonMesh::kColumns + column) * 6);
    return mesh.points()[first + (upper ? 2 : 0)].y;
}

TEST_F(HorizonTest, SkyAndEarthShareTheHorizonRow) {
    mv::Ref<DynamicSky> sky = DynamicSky::create({240.0f, 160.0f});
    mv::Ref<DynamicEarth> earth = DynamicEarth::create({240.0f, 160.0f});
    ASSERT_TRUE(sky && earth);
    EXPECT_EQ(sky->getVertexCount(), 288u);
    EXPECT_EQ(earth->getVertexCount(), 288u);
    for (int k = 0; k < HorizonMesh::kColumns; ++k) {
        const std::size_t first = static_cast<std::size_t>(k) * 6;
        // The sky's lower corners and the earth's upper corners of band 1 are the same points.
        EXPECT_EQ(sky->points()[first + 0], earth->points()[first + 2]) << "column " << k;
        EXPECT_EQ(sky->points()[first + 1], earth->points()[first + 5]) << "column " << k;
        const float x = sky->points()[first].x;
        EXPECT_EQ(sky->points()[first].y, 160.0f + sky->getYCoordDelta(x));
    }
    // The columns span the screen and 30 beyond each edge.
    EXPECT_EQ(sky->points()[0].x, -30.0f);
    EXPECT_NEAR(sky->points()[23 * 6 + 1].x, 510.0f, 1e-3f);
}

TEST_F(HorizonTest, BowRisesThirtyToTheScreenEdges) {
    mv::Ref<DynamicSky> sky = DynamicSky::create({240.0f, 160.0f});
    EXPECT_EQ(sky->getYCoordDelta(240.0f), 0.0f);
    EXPECT_EQ(sky->getYCoordDelta(0.0f), 30.0f);
    EXPECT_EQ(sky->getYCoordDelta(480.0f), 30.0f);
    EXPECT_EQ(sky->getYCoordDelta(120.0f), 7.5f);
}

TEST_F(HorizonTest, BandHeights) {
    const struct {
        bool sky;
        float horizonY;
        float band1Bottom, band1Height, band2Bottom, band2Height;
    } cases[] = {
        {true, 160.0f, 160.0f, 30.0f, 190.0f, 610.0f},  // reaches the top edge
        {true, 700.0f, 700.0f, 30.0f, 730.0f, 200.0f},  // ends 130 above it
        {true, 570.0f, 570.0f, 30.0f, 600.0f, 200.0f},  // exactly 200
        {false, 160.0f, 130.0f, 30.0f, -70.0f, 200.0f}, {false, 400.0f, 370.0f, 30.0f, -60.0f, 430.0f},
    };
    for (const auto& c : cases) {
        mv::Ref<HorizonMesh> mesh;
        if (c.sky) {
            mesh = DynamicSky::create({240.0f, c.horizonY});
        } else {
            mesh = DynamicEarth::create({240.0f, c.horizonY});
        }
        const auto& bands = mesh->getBands();
        EXPECT_EQ(bands[0].bottom, c.band1Bottom);
        EXPECT_EQ(bands[0].height, c.band1Height);
        EXPECT_EQ(bands[1].bottom, c.band2Bottom);
        EXPECT_EQ(bands[1].height, c.band2Height);
        // Column 12 starts at the bow's centre (x = 240), where the rows are at the band lines.
        EXPECT_EQ(rowY(*mesh, 1, 12, false), c.band2Bottom);
        EXPECT_EQ(rowY(*mesh, 1, 12, true), c.band2Bottom + c.band2Height);
    }
}

TEST_F(HorizonTest, DefaultColoursBlendFromTheHorizonOutwards) {
    mv::Ref<DynamicSky> sky = DynamicSky::create({240.0f, 160.0f});
    mv::Ref<DynamicEarth> earth = DynamicEarth::create({240.0f, 160.0f});
    const std::size_t band2 = HorizonMesh::kColumns * 6;
    // Per column: lower, lower, upper, upper, lower, upper.
    EXPECT_EQ(sky->colors()[0], kSkyFirst);
    EXPECT_EQ(sky->colors()[band2 + 2], kSkyThird);
    EXPECT_EQ(earth->colors()[0], kEarthSecond);
    EXPECT_EQ(earth->colors()[2], kEarthFirst);
    EXPECT_EQ(earth->colors()[band2 + 0], kEarthThird);
    EXPECT_EQ(earth->colors()[band2 + 5], kEarthSecond);
}

TEST_F(HorizonTest, SetColorsRewritesTheBandsAndSkipsEqualColours) {
    mv::Ref<DynamicSky> sky = DynamicSky::create({240.0f, 160.0f});
    const mv::Color4F first{0.8f, 0.1f, 0.5f, 1.0f};
    const mv::Color4F second{0.0f, 0.4f, 0.8f, 1.0f};
    const mv::Color4F third{0.0f, 0.2f, 0.8f, 1.0f};
    sky->setColors(first, second, third);
    const mv::Color4F pattern[2][6] = {{first, first, second, second, first, second},
                                       {second, second, third, third, second, third}};
    for (std::size_t i = 0; i < 288; ++i) {
        ASSERT_EQ(sky->colors()[i], pattern[i / 144][i % 6]) << "point " << i;
    }
    auto& colors = const_cast<std::vector<mv::Color4F>&>(sky->colors());
    const mv::Color4F marker{0.25f, 0.25f, 0.25f, 0.25f};
    colors[7] = marker;
    sky->setColors(first, second, third);
    EXPECT_EQ(sky->colors()[7], marker);
    sky->setColors(first, second, {0.0f, 0.2f, 0.8f, 0.999f});
    EXPECT_EQ(sky->colors()[7], first);
}

}  // namespace
