// Real drawing on the offscreen GLES context: a sprite, a Russian label and a custom mesh drawn the
// way mesh nodes draw, and a landscape window's portrait play area, checked by colour at probe points. The
// screenshot is kept for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ColorLayer.h"
#include "engine/CustomCommand.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "engine_test_support.h"
#include "support/ReadmePicture.h"

namespace mv {
namespace {

// A triangle list with 28-byte vertices (position x, y, z; colour r, g, b, a) transformed on the CPU
// and drawn through one custom command on the built-in position-colour program.
class TriangleMesh : public Node {
public:
    static TriangleMesh* create(std::vector<Point> points, std::vector<Color4F> colours) {
        auto* mesh = new TriangleMesh();
        mesh->points_ = std::move(points);
        mesh->colours_ = std::move(colours);
        return adopt(mesh, mesh->initGl());
    }

    void draw(DrawList& list, const Mat4& transform, std::uint8_t) override {
        command_.init(getGlobalZOrder(), blend_);
        list.add(command_, this);
        Mat4 projection = list.projection();
        command_.programState()->setUniform(mvp_, &projection[0][0], sizeof(projection));
        for (std::size_t i = 0; i < points_.size(); ++i) {
            Vec4 p = transform * Vec4(points_[i], getPositionZ(), 1.0f);
            const Color4F& c = colours_[i];
            records_[i] = {p.x / p.w, p.y / p.w, p.z / p.w, c.r, c.g, c.b, c.a};
        }
        command_.updateVertexBuffer(records_.data(), records_.size() * sizeof(Record));
    }

private:
    struct Record {
        float x, y, z, r, g, b, a;
    };
    static_assert(sizeof(Record) == 28);

    bool initGl() {
        records_.assign(points_.size(), Record{});
        ProgramState* state = ProgramState::create(ProgramType::PositionColor);
        if (int at = state->getAttributeLocation("a_position"); at >= 0) {
            state->vertexLayout().setAttribute("a_position", at, VertexFormat::Float3, 0, false);
        }
        if (int at = state->getAttributeLocation("a_color"); at >= 0) {
            state->vertexLayout().setAttribute("a_color", at, VertexFormat::Float4, 12, false);
        }
        state->vertexLayout().setStride(sizeof(Record));
        mvp_ = state->getUniformLocation("u_MVPMatrix");
        command_.setProgramState(state);
        command_.createVertexBuffer(sizeof(Record), records_.size(), BufferUsage::Dynamic);
        return mvp_.valid();
    }

    std::vector<Point> points_;
    std::vector<Color4F> colours_;
    std::vector<Record> records_;
    BlendFunc blend_{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    UniformLocation mvp_;
    CustomCommand command_;
};

class PixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        ASSERT_TRUE(driver_.ok()) << "no GLES context on the offscreen driver";
        scene_ = Scene::create();
        scene_->addChild(ColorLayer::create({0, 0, 128, 255}));
        driver_.show(scene_);
    }

    // (x, y) in design units, y up, at one pixel per unit.
    [[nodiscard]] Color4B probe(const Image& image, float x, float y) const {
        return image.at(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    }

    HeadlessDriver driver_;
    Scene* scene_ = nullptr;
};

void expectColour(Color4B actual, Color4B expected, const char* where) {
    const int tolerance = 3;
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST_F(PixelTest, SpriteLabelAndMeshAtProbePoints) {
    Sprite* sprite = Sprite::create(engine_test::solidImage("pixel_red", 160, 160, {255, 0, 0, 255}));
    sprite->setPosition(120.0f, 640.0f);
    scene_->addChild(sprite);
    // Two more red sprites drawn right after it join its batch.
    for (float x : {60.0f, 180.0f}) {
        Sprite* same = Sprite::create(engine_test::solidImage("pixel_red", 160, 160, {255, 0, 0, 255}));
        same->setPosition(x, 740.0f);
        same->setScale(0.25f);
        scene_->addChild(same);
    }
    Sprite* tinted = Sprite::create(engine_test::solidImage("pixel_white", 80, 80, {255, 255, 255, 255}));
    tinted->setPosition(360.0f, 640.0f);
    tinted->setColor({255, 235, 26});
    scene_->addChild(tinted);

    LabelStyle style;
    style.font = engine_test::testFont();
    style.size = 56.0f;
    style.color = {255, 255, 255};
    scene_->addChild(Label::create("Часы 12:30", style), 1, "label");
    scene_->getChildByName("label")->setPosition(240.0f, 420.0f);

    // An opaque green triangle inside a moved and turned parent, and a half-transparent one.
    Node* holder = Node::create();
    holder->setPosition(140.0f, 160.0f);
    holder->setRotation(180.0f);
    holder->addChild(TriangleMesh::create({{-80, -80}, {80, -80}, {0, 80}}, {3, Color4F{0, 1, 0, 1}}));
    scene_->addChild(holder);
    scene_->addChild(TriangleMesh::create({{260, 80}, {420, 80}, {340, 240}}, {3, Color4F{0, 1, 0, 0.5f}}));

    driver_.step();
    // Background, one batch of the sprites (their images share an atlas page), the two meshes in one
    // call (same program, matrix and blend), the label.
    EXPECT_EQ(driver_.director().getRenderer()->stats().drawCalls, 4);
    EXPECT_EQ(driver_.director().getRenderer()->stats().quads, 5);
    Image shot = driver_.screenshot();
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 800);
    std::string path = readmetest::picturePath("engine-pixel-test.png");
    EXPECT_TRUE(shot.savePng(path));
    std::printf("screenshot: %s\n", path.c_str());

    expectColour(probe(shot, 120, 640), {255, 0, 0, 255}, "red sprite");
    expectColour(probe(shot, 360, 640), {255, 235, 26, 255}, "tinted sprite");
    expectColour(probe(shot, 20, 20), {0, 0, 128, 255}, "background");
    // The holder's half turn puts the tip at (140, 80) and the flat edge at y = 240.
    expectColour(probe(shot, 140, 100), {0, 255, 0, 255}, "turned triangle near its tip");
    expectColour(probe(shot, 140, 250), {0, 0, 128, 255}, "above the turned triangle");
    expectColour(probe(shot, 140, 70), {0, 0, 128, 255}, "below the turned triangle's tip");
    // One, one minus source alpha: green plus half the blue behind.
    expectColour(probe(shot, 340, 140), {0, 255, 64, 255}, "half-transparent triangle");

    int bright = 0;
    for (int y = 380; y < 460; ++y) {
        for (int x = 60; x < 420; ++x) {
            bright += probe(shot, static_cast<float>(x), static_cast<float>(y)).r > 200;
        }
    }
    EXPECT_GT(bright, 1500) << "the label's glyphs";
    expectColour(probe(shot, 240, 500), {0, 0, 128, 255}, "above the label");
}

TEST_F(PixelTest, ATextAreaPlacesTheTextByItsAlignments) {
    struct Case {
        TextHAlign horizontal;
        TextVAlign vertical;
        float centreX, centreY;  // of the glyphs, in a 400 x 200 area centred on (240, 400)
    };
    const Case cases[] = {
        {TextHAlign::Left, TextVAlign::Top, 70.0f, 475.0f},
        {TextHAlign::Center, TextVAlign::Center, 240.0f, 400.0f},
        {TextHAlign::Right, TextVAlign::Bottom, 410.0f, 325.0f},
    };
    LabelStyle style;
    style.font = engine_test::testFont();
    style.size = 40.0f;
    style.area = {400.0f, 200.0f};
    for (const Case& c : cases) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        Label* label = Label::create("12", style);
        label->setPosition(240.0f, 400.0f);
        scene_->addChild(label);
        driver_.step();
        Image shot = driver_.screenshot();
        label->removeFromParent();
        Point low(480.0f), high(0.0f);
        for (int y = 0; y < 800; ++y) {
            for (int x = 0; x < 480; ++x) {
                Point at(static_cast<float>(x), static_cast<float>(y));
                if (probe(shot, at.x, at.y).r > 128) {
                    low = glm::min(low, at);
                    high = glm::max(high, at);
                }
            }
        }
        Point centre = (low + high) * 0.5f;
        EXPECT_NEAR(centre.x, c.centreX, 15.0f) << static_cast<int>(c.horizontal);
        EXPECT_NEAR(centre.y, c.centreY, 15.0f) << static_cast<int>(c.vertical);
    }
}

TEST_F(PixelTest, TheFadeIsWhiteAtItsMiddle) {
    driver_.director().replaceScene(Scene::create(), 0.5f);
    driver_.advance(0.25f);
    expectColour(probe(driver_.screenshot(), 240, 400), {255, 255, 255, 255}, "middle of the fade");
}

// A 1280 x 720 window shows 480 x 640 units at 1.125 pixels a unit from pixel 370: bands either side,
// a sprite half beyond the left edge cut there, and a clipped list clipped inside the play area.
TEST(LetterboxPixelTest, BandsBesideThePlayAreaAndNothingOfTheSceneInThem) {
    setLogQuiet(true);
    HeadlessDriver driver({RendererKind::Gles, 1280, 720});
    ASSERT_TRUE(driver.ok()) << "no GLES context on the offscreen driver";
    driver.director().setMinVisibleHeight(640.0f);
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({0, 0, 128, 255}));
    Sprite* sprite = Sprite::create(engine_test::solidImage("letterbox_red", 200, 200, {255, 0, 0, 255}));
    sprite->setPosition(0.0f, 320.0f);
    scene->addChild(sprite);
    ScrollView* list = ScrollView::create({240.0f, 200.0f}, {240.0f, 200.0f});
    list->setPosition(Point(240.0f, 100.0f));
    list->getInnerContainer()->addChild(ColorLayer::create({0, 255, 0, 255}, {480.0f, 200.0f}));
    scene->addChild(list);
    driver.show(scene);
    Image shot = driver.screenshot();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // (x, y) in design units, y up.
    auto at = [&shot](float x, float y) {
        return shot.at(static_cast<int>(370.0f + 1.125f * x), static_cast<int>(720.0f - 1.125f * y));
    };
    const Color4B band = shot.at(100, 360);
    EXPECT_LT(band.b, 128) << "a calm band, not the scene's blue";
    EXPECT_GT(band.b, band.r) << "a calm band, not black";
    expectColour(shot.at(1200, 360), band, "right band");
    expectColour(shot.at(365, 360), band, "left band beside the sprite");
    expectColour(at(20.0f, 320.0f), {255, 0, 0, 255}, "sprite inside the area");
    expectColour(at(240.0f, 630.0f), {0, 0, 128, 255}, "top of the scene");
    expectColour(at(360.0f, 200.0f), {0, 255, 0, 255}, "inside the list's clip");
    expectColour(at(200.0f, 200.0f), {0, 0, 128, 255}, "left of the list's clip");
    expectColour(at(360.0f, 310.0f), {0, 0, 128, 255}, "above the list's clip");
    driver.director().setMinVisibleHeight(0.0f);
}

// A mesh whose vertices are set once: after its first frame the renderer has nothing to send for it.
class StillMesh : public Node {
public:
    static StillMesh* create(const std::vector<float>& records) {
        auto* mesh = new StillMesh();
        ProgramState* state = ProgramState::create(ProgramType::PositionColor);
        state->vertexLayout().setAttribute("a_position", kAttributePosition, VertexFormat::Float3, 0, false);
        state->vertexLayout().setAttribute("a_color", kAttributeColor, VertexFormat::Float4, 12, false);
        state->vertexLayout().setStride(28);
        mesh->command_.setProgramState(state);
        mesh->command_.createVertexBuffer(28, records.size() / 7, BufferUsage::Static);
        mesh->command_.updateVertexBuffer(records.data(), records.size() * sizeof(float));
        return adopt(mesh, true);
    }

    void draw(DrawList& list, const Mat4&, std::uint8_t) override {
        command_.init(getGlobalZOrder(), kBlendPremultiplied);
        list.add(command_, this);
        Mat4 projection = list.projection();
        command_.programState()->setUniform({0}, &projection[0][0], sizeof(projection));
    }

private:
    CustomCommand command_;
};

TEST_F(PixelTest, AFrameSendsOnlyTheQuadStreamAndWhatChanged) {
    for (int i = 0; i < 20; ++i) {
        Sprite* sprite = Sprite::create(engine_test::solidImage("pixel_red", 8, 8, {255, 0, 0, 255}));
        sprite->setPosition(20.0f + 20.0f * static_cast<float>(i), 700.0f);
        scene_->addChild(sprite);
    }
    scene_->addChild(
        StillMesh::create({100, 100, 0, 0, 1, 0, 1, 300, 100, 0, 0, 1, 0, 1, 200, 300, 0, 0, 1, 0, 1}));
    driver_.step();
    driver_.step();
    RenderStats stats = driver_.director().getRenderer()->stats();
    // Background layer, one batch of sprites, the mesh.
    EXPECT_EQ(stats.drawCalls, 3);
    // The quad stream only: the layer and the mesh did not change.
    EXPECT_EQ(stats.uploads, 1);
    EXPECT_EQ(stats.bytesUploaded, 20 * 4 * sizeof(QuadVertex));
    // Each further mesh with the same program, matrix and blend costs only its buffer, layout and draw.
    for (int i = 0; i < 10; ++i) {
        scene_->addChild(StillMesh::create({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    }
    driver_.step();
    driver_.step();
    int added = driver_.director().getRenderer()->stats().glCalls - stats.glCalls;
    EXPECT_LE(added, 10 * 4);
    Image shot = driver_.screenshot();
    expectColour(probe(shot, 20, 700), {255, 0, 0, 255}, "first sprite");
    expectColour(probe(shot, 400, 700), {255, 0, 0, 255}, "last sprite");
    expectColour(probe(shot, 200, 150), {0, 255, 0, 255}, "the mesh drawn from its kept buffer");
}

TEST_F(PixelTest, MeshesInARunDrawInOneCallAndOnlyTheChangedOneIsSent) {
    // Behind the background layer's state: the layer and three meshes are one run.
    scene_->addChild(
        StillMesh::create({20, 20, 0, 1, 0, 0, 1, 120, 20, 0, 1, 0, 0, 1, 70, 120, 0, 1, 0, 0, 1}));
    TriangleMesh* moving = TriangleMesh::create({{-50, -50}, {50, -50}, {0, 50}}, {3, Color4F{0, 1, 0, 1}});
    moving->setPosition(240.0f, 400.0f);
    scene_->addChild(moving);
    scene_->addChild(
        StillMesh::create({360, 20, 0, 1, 1, 0, 1, 460, 20, 0, 1, 1, 0, 1, 410, 120, 0, 1, 1, 0, 1}));
    driver_.step();
    moving->setPosition(240.0f, 600.0f);
    driver_.step();
    RenderStats stats = driver_.director().getRenderer()->stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.uploads, 1);
    EXPECT_EQ(stats.bytesUploaded, 3u * 28u) << "the moving mesh's three vertices, to its place in the run";
    Image shot = driver_.screenshot();
    expectColour(probe(shot, 70, 50), {255, 0, 0, 255}, "the mesh before the moving one");
    expectColour(probe(shot, 240, 600), {0, 255, 0, 255}, "the moving mesh where it went");
    expectColour(probe(shot, 240, 400), {0, 0, 128, 255}, "where it was");
    expectColour(probe(shot, 410, 50), {255, 255, 0, 255}, "the mesh after it");
    // Another set of meshes: the run is laid out again.
    moving->setVisible(false);
    driver_.step();
    shot = driver_.screenshot();
    expectColour(probe(shot, 240, 600), {0, 0, 128, 255}, "the hidden mesh");
    expectColour(probe(shot, 410, 50), {255, 255, 0, 255}, "the mesh after it, moved up in the run");
}

TEST_F(PixelTest, ABatchBeyondSixteenBitIndicesIsDrawnWhole) {
    // One texture, one batch, more quads than 16-bit indices reach: the last quads must still land.
    Texture* white =
        TextureCache::instance().get(engine_test::solidImage("pixel_white", 4, 4, {255, 255, 255, 255}));
    constexpr int kQuads = 17000;
    for (int i = 0; i < kQuads; ++i) {
        Sprite* sprite = Sprite::createWithTexture(white);
        bool last = i == kQuads - 1;
        sprite->setPosition(last ? 300.0f : 10.0f, last ? 300.0f : 10.0f);
        sprite->setColor(last ? Color3B{0, 255, 0} : Color3B{255, 0, 0});
        scene_->addChild(sprite);
    }
    driver_.step();
    EXPECT_EQ(driver_.director().getRenderer()->stats().quads, kQuads);
    Image shot = driver_.screenshot();
    expectColour(probe(shot, 300, 300), {0, 255, 0, 255}, "the last quad");
    expectColour(probe(shot, 10, 10), {255, 0, 0, 255}, "the first quads");
}

}  // namespace
}  // namespace mv
