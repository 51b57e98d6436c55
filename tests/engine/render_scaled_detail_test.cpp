// Detail at any size: images drawn far below their size come from smaller copies, small labels from text
// rendered at their on-screen size, and label outlines grown from the glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <vector>

#include "core/ImageFilters.h"
#include "engine/ColorLayer.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine_test_support.h"

namespace mv {
namespace {

Image greyRow(const std::vector<std::uint8_t>& values) {
    Image image{static_cast<int>(values.size()), 1, {}};
    for (std::uint8_t v : values) {
        image.pixels.insert(image.pixels.end(), {v, v, v, v});
    }
    return image;
}

std::vector<int> firstChannel(const Image& image) {
    std::vector<int> values;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        values.push_back(image.pixels[i]);
    }
    return values;
}

TEST(ImageFiltersTest, AreaDownscaleAveragesTheAreaEachPixelCovers) {
    struct Case {
        std::vector<std::uint8_t> source;
        int width;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {{0, 100, 200, 255}, 2, {50, 228}},
        // Odd widths split the middle pixel between both halves.
        {{0, 90, 180}, 2, {30, 150}},
        {{40, 40, 40, 40, 40}, 3, {40, 40, 40}},
        {{10, 20, 30, 40}, 1, {25}},
    };
    for (const Case& c : cases) {
        Image reduced = areaDownscaled(greyRow(c.source), c.width, 1);
        ASSERT_EQ(reduced.width, c.width);
        EXPECT_EQ(firstChannel(reduced), c.expected) << "from " << c.source.size() << " pixels";
    }
}

TEST(ImageFiltersTest, SoftOutlineIsSolidToItsRadiusAndFadesOverTheFeather) {
    Image dot{1, 1, {255, 255, 255, 255}};
    Image band = softOutline(dot, 3.0f, 2.0f, 6);
    ASSERT_EQ(band.width, 13);
    ASSERT_EQ(band.height, 13);
    // Along the middle row from the dot outwards: solid to 3, half at 4, gone from 5.
    const std::vector<int> expected = {255, 255, 255, 255, 128, 0, 0};
    for (int d = 0; d <= 6; ++d) {
        Color4B p = band.at(6 + d, 6);
        EXPECT_EQ(p.a, expected[static_cast<std::size_t>(d)]) << "distance " << d;
        EXPECT_EQ(p.r, 255) << "the band is white, tinted when drawn";
    }
    EXPECT_EQ(band.at(8, 8).a, 255) << "diagonal within the radius";
    EXPECT_EQ(band.at(10, 10).a, 0) << "diagonal beyond the feather";

    Image faint{1, 1, {255, 255, 255, 100}};
    EXPECT_EQ(softOutline(faint, 3.0f, 2.0f, 6).at(7, 6).a, 100) << "grows coverage, never adds to it";
}

TEST(ImageFiltersTest, StrengthenedCoverageLiftsFaintEdgesAndKeepsTheEnds) {
    Image image = greyRow({0, 64, 128, 255});
    strengthenCoverage(image, 1.5f);
    std::vector<int> alphas;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        alphas.push_back(image.pixels[i]);
    }
    EXPECT_EQ(alphas, (std::vector<int>{0, 101, 161, 255}));
}

TEST(TextureReductionTest, CopiesHalvedUntilWithinTwoTexelsPerPixel) {
    Image image{64, 48, std::vector<std::uint8_t>(64 * 48 * 4, 200)};
    Ref<Texture> texture = Texture::create(image, 2.0f);
    struct Case {
        float texelsPerPixel;
        int width;
        int height;
    };
    for (const Case& c : std::vector<Case>{
             {0.5f, 64, 48}, {2.0f, 64, 48}, {2.5f, 32, 24}, {4.0f, 32, 24}, {4.5f, 16, 12}, {1e6f, 1, 1}}) {
        const Texture* drawn = texture->reducedFor(c.texelsPerPixel);
        EXPECT_EQ(drawn->pixelsWide(), c.width) << c.texelsPerPixel;
        EXPECT_EQ(drawn->pixelsHigh(), c.height) << c.texelsPerPixel;
        EXPECT_EQ(drawn->image().at(0, 0).a, 200) << "a solid image stays solid";
    }
    EXPECT_EQ(texture->reducedFor(3.0f), texture->reducedFor(3.5f)) << "a copy is made once";
    EXPECT_NE(texture->reducedFor(3.0f)->serial(), texture->serial());
}

// Screen pixels per design unit, and how large the node is drawn.
struct Drawing {
    int windowWidth;
    float scale;
};

class SmallDrawTest : public ::testing::TestWithParam<Drawing> {
protected:
    void SetUp() override {
        setLogQuiet(true);
        HeadlessDriver::Settings settings{RendererKind::Recording};
        settings.windowWidth = GetParam().windowWidth;
        settings.windowHeight = GetParam().windowWidth * 5 / 3;
        driver_ = std::make_unique<HeadlessDriver>(settings);
        ASSERT_TRUE(driver_->ok());
    }

    [[nodiscard]] float pixelsPerUnit() const { return static_cast<float>(GetParam().windowWidth) / 480.0f; }

    // Texels of the drawn image per screen pixel, across and up, and the drawn quad's size.
    struct Drawn {
        float across;
        float up;
        Size size;
        Point corner;
    };
    [[nodiscard]] Drawn draw(Node& node) const {
        DrawList list;
        float scale = GetParam().scale;
        // Off the pixel grid, as a label centred on a clock often is.
        Mat4 transform =
            glm::scale(glm::translate(Mat4(1.0f), Vec3(100.3f, 200.6f, 0.0f)), Vec3(scale, scale, 1.0f));
        node.draw(list, transform, 255);
        const auto& quads = static_cast<const QuadCommand&>(*list.entries().back().command);
        const Quad& quad = quads.quads()[0];
        Size size{quad.bottomRight.position.x - quad.bottomLeft.position.x,
                  quad.topLeft.position.y - quad.bottomLeft.position.y};
        return {static_cast<float>(quads.texture()->pixelsWide()) / (size.width * pixelsPerUnit()),
                static_cast<float>(quads.texture()->pixelsHigh()) / (size.height * pixelsPerUnit()), size,
                Point(quad.bottomLeft.position)};
    }

    std::unique_ptr<HeadlessDriver> driver_;
};

TEST_P(SmallDrawTest, SpritesAndLabelsDrawFromImagesNearTheirOnScreenSize) {
    const float scale = GetParam().scale;
    Ref<Sprite> sprite = Sprite::create(engine_test::solidImage("detail_red", 160, 160, {255, 0, 0, 255}));
    LabelStyle style;
    style.font = engine_test::testFont();
    style.size = 18.0f;
    Ref<Label> label = Label::create("40", style);
    const Size layout = label->getContentSize();

    for (Node* node : {static_cast<Node*>(sprite.get()), static_cast<Node*>(label.get())}) {
        Drawn drawn = draw(*node);
        // At most two to one, which linear filtering still averages well; never blown up from less.
        EXPECT_LE(drawn.across, 2.0f) << node->getContentSize().width;
        EXPECT_LE(drawn.up, 2.1f) << node->getContentSize().width;
        EXPECT_GE(drawn.across, scale < 1.0f ? 0.75f : 1.0f);
        // Text drawn at its own pixel size may differ from the layout box by a pixel of hinting.
        const float slack = 1.0f / pixelsPerUnit() + 0.05f * node->getContentSize().width * scale;
        EXPECT_NEAR(drawn.size.width, node->getContentSize().width * scale, slack);
        EXPECT_NEAR(drawn.size.height, node->getContentSize().height * scale, slack);
        if (node == label.get() && drawn.across < 1.01f) {
            // One texel to a pixel blurs unless each texel meets one pixel.
            const float x = drawn.corner.x * pixelsPerUnit();
            const float y = drawn.corner.y * pixelsPerUnit();
            EXPECT_NEAR(x, std::round(x), 1e-3f);
            EXPECT_NEAR(y, std::round(y), 1e-3f);
        }
    }
    EXPECT_EQ(label->getContentSize(), layout) << "the layout does not follow the drawn size";
}

INSTANTIATE_TEST_SUITE_P(ViewsAndScales, SmallDrawTest,
                         ::testing::Values(Drawing{480, 1.0f}, Drawing{480, 0.5f}, Drawing{480, 0.3f},
                                           Drawing{480, 0.12f}, Drawing{960, 0.5f}, Drawing{960, 0.2f}),
                         [](const ::testing::TestParamInfo<Drawing>& param) {
                             return "window" + std::to_string(param.param.windowWidth) + "_scalePercent" +
                                    std::to_string(static_cast<int>(param.param.scale * 100.0f));
                         });

class OutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        ASSERT_TRUE(driver_.ok()) << "no GLES context on the offscreen driver";
    }

    // Pixels of a white "O" on white, with the given outline, that are clearly darker than white.
    int darkPixels(const TextOutline& outline, std::uint8_t opacity) {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create({255, 255, 255, 255}));
        LabelStyle style;
        style.font = engine_test::testFont();
        style.size = 60.0f;
        style.outline = outline;
        Label* label = Label::create("O", style);
        label->setPosition(240.0f, 400.0f);
        label->setOpacity(opacity);
        scene->addChild(label);
        driver_.show(scene);
        driver_.step();
        Image shot = driver_.screenshot();
        int dark = 0;
        for (int y = 340; y < 460; ++y) {
            for (int x = 180; x < 300; ++x) {
                Color4B p = shot.at(x, y);
                dark += p.r < 128 && p.g < 128 ? 1 : 0;
                EXPECT_EQ(p.b, p.r) << "the outline keeps its colour, grey here";
            }
        }
        return dark;
    }

    HeadlessDriver driver_;
};

TEST_F(OutlineTest, AnOutlineRingsTheGlyphsInItsColourAndFadesWithTheLabel) {
    EXPECT_EQ(darkPixels({}, 255), 0) << "no outline by default";
    int outlined = darkPixels({3.0f, {40, 40, 40}, 255}, 255);
    // An "O" about 40 units high, ringed 3 units wide inside and out: some 700 pixels.
    EXPECT_GT(outlined, 500);
    EXPECT_EQ(darkPixels({3.0f, {40, 40, 40}, 255}, 0), 0) << "a hidden label hides its outline";
    EXPECT_LT(darkPixels({3.0f, {40, 40, 40}, 100}, 255), outlined / 4) << "the outline's own opacity";
}

}  // namespace
}  // namespace mv
