// Drawing without pixels: sprite sizes and placeholders, image replacement, batching by texture and
// blend, label layout and wrapping, and the custom command of a colour layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/TextLayout.h"
#include "engine/AutoreleasePool.h"
#include "engine/ColorLayer.h"
#include "engine/CustomCommand.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/VertexBuffer.h"
#include "engine_test_support.h"

namespace mv {
namespace {

using engine_test::RecordingSceneTest;

// Writes three opaque one-colour images before each test and keeps their paths, which are also
// their keys in the texture cache. At the content scale in use a sprite measures half the pixel
// size: 40 x 20 pixels become 20 x 10 units.
class DrawingTest : public RecordingSceneTest {
protected:
    void SetUp() override {
        RecordingSceneTest::SetUp();
        wide_ = engine_test::solidImage("drawing_wide", 40, 20, {0, 0, 255, 255});
        square_ = engine_test::solidImage("drawing_square", 16, 16, {0, 255, 0, 255});
        large_ = engine_test::solidImage("drawing_large", 600, 600, {255, 0, 0, 255});
    }
    std::string wide_;
    std::string square_;
    std::string large_;  // too large to share an atlas page
};

TEST_F(DrawingTest, SpriteSizeIsPixelsOverTheContentScale) {
    Sprite* sprite = Sprite::create(wide_);
    EXPECT_EQ(sprite->getContentSize(), (Size{20.0f, 10.0f}));
    sprite->setPosition(100.0f, 100.0f);
    scene_->addChild(sprite);
    driver_.step();
    ASSERT_EQ(frame().size(), 1u);
    const Quad& quad = frame()[0].quads[0];
    // The position is the sprite's centre: 20 x 10 units around (100, 100) reach from 90 to 110
    // across and from 95 to 105 up.
    engine_test::expectNear(Point(quad.bottomLeft.position), {90.0f, 95.0f});
    engine_test::expectNear(Point(quad.topRight.position), {110.0f, 105.0f});
}

TEST_F(DrawingTest, AMissingImageGivesAVisiblePlaceholderNotACrash) {
    ::testing::internal::CaptureStderr();
    Sprite* sprite = Sprite::create("img/no_such_image.png");
    // The second request for the same path must be answered from the cache; a second attempt to
    // load it would add another line to the captured log.
    Sprite::create("img/no_such_image.png");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("img/no_such_image.png"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_GT(sprite->getContentSize().width, 0.0f);
    EXPECT_EQ(TextureCache::instance().get("img/no_such_image.png"), sprite->getTexture());  // tried once
}

// A real PNG whose header is made to claim another size: decoding it in full would take gigabytes.
std::string pngClaiming(const std::string& name, std::uint32_t width, std::uint32_t height) {
    std::string path = engine_test::solidImage(name, 2, 2, {255, 0, 0, 255});
    std::string bytes = Files::read(path).value_or("");
    // A PNG starts with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type,
    // so the width lies at byte 16 and the height at byte 20. Both are big-endian: 16000 is
    // written as 00 00 3E 80.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    EXPECT_TRUE(Files::writeAtomically(path, bytes));
    return path;
}

TEST_F(DrawingTest, AnImageClaimingAHugeSizeIsRefusedUndecodedWithOneLine) {
    // At four bytes a pixel, 16000 x 16000 would already take about a gigabyte. The last value,
    // 2147483647, is the largest side the PNG format allows, where a product of the sides kept in
    // 32 bits would overflow.
    for (std::uint32_t side : {16000u, 1000000u, 0x7fffffffu}) {
        SCOPED_TRACE(side);
        // The side is part of the name, so each round asks for a path the cache has not met. A
        // repeated path would be answered by the earlier placeholder and log nothing.
        std::string path = pngClaiming("drawing_huge_" + std::to_string(side), side, side);
        ::testing::internal::CaptureStderr();
        Sprite* sprite = Sprite::create(path);
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("claims " + std::to_string(side) + " x"), std::string::npos) << log;
        EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    }
}

TEST(PngHead, SidesUpToTheLimitMayBeDecoded) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        bool refused;
    };
    // Each side is tried alone just past the limit, with the other at 1, so a check on only one of
    // them, or on the area, would not pass.
    for (Case c : {Case{1, 1, false}, Case{Image::kMaxSide, Image::kMaxSide, false},
                   Case{Image::kMaxSide + 1, 1, true}, Case{1, Image::kMaxSide + 1, true}}) {
        // The length is given because the text holds zero bytes: without it the string would end
        // after the eight signature bytes. Eight for the signature, four for the chunk length and
        // four for its type make 16; the loop appends width and height as bytes 16 to 23.
        std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t value : {c.width, c.height}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                head += static_cast<char>(value >> shift);
            }
        }
        // An empty answer means there is no objection to decoding.
        EXPECT_EQ(Image::pngHeadProblem(head).empty(), !c.refused) << c.width << " x " << c.height;
    }
    // Longer than the 24 bytes of a head, so it is turned down for its content and not for being
    // short.
    EXPECT_EQ(Image::pngHeadProblem("GIF89a and more bytes than a head"), "it is not a PNG");
    EXPECT_EQ(Image::pngHeadProblem(""), "it is not a PNG");
}

TEST_F(DrawingTest, ReplacingTheImageChangesTextureAndSize) {
    Sprite* sprite = Sprite::create(wide_);
    scene_->addChild(sprite);
    sprite->setTexture(square_);
    // 16 pixels at the content scale of 2: the size follows the new image at once, before any
    // frame is drawn.
    EXPECT_EQ(sprite->getContentSize(), (Size{8.0f, 8.0f}));
    driver_.step();
    EXPECT_EQ(frame()[0].textureSerial, TextureCache::instance().get(square_)->serial());
}

TEST_F(DrawingTest, ASceneChangeDropsUnheldTexturesButNotThoseKeptLoaded) {
    TextureCache& cache = TextureCache::instance();
    const std::string kept = engine_test::solidImage("drawing_kept", 8, 8, {1, 2, 3, 255});
    cache.keepDecoded(cache.decodeToKeep({kept.c_str()}));
    // Only the serials are kept. Holding the textures themselves would keep both alive and hide
    // whether the cache drops them.
    std::uint64_t keptSerial = cache.get(kept)->serial();
    std::uint64_t squareSerial = cache.get(square_)->serial();
    driver_.step();  // the frame's pool lets go of both
    driver_.show(Scene::create());
    EXPECT_EQ(cache.get(kept)->serial(), keptSerial) << "decoded once, kept";
    // A different serial shows that another texture object now stands for the same path.
    EXPECT_NE(cache.get(square_)->serial(), squareSerial) << "dropped with the scene, decoded again";
}

TEST_F(DrawingTest, SpritesSharingADrawnTextureAndBlendAreOneBatch) {
    struct Case {
        const char* name;
        std::vector<int> textures;  // 0 wide, 1 square, 2 wide additive, 3 large
        int drawCalls;
    };
    // Sprites are drawn in the order they were added, so equal ones are joined only when adjacent:
    // {0, 3, 0} needs three calls although the first and last share a page, while {3, 3, 1, 1}
    // needs two.
    const Case cases[] = {
        {"same texture", {0, 0, 0, 0}, 1},
        {"small images share an atlas page", {0, 1, 0, 1}, 1},
        {"a large image has its own texture", {0, 3, 0}, 3},
        {"two runs", {3, 3, 1, 1}, 2},
        {"blend splits", {0, 2, 0}, 3},
    };
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        for (int kind : c.textures) {
            // Kind 2 also takes the wide image, so in the last case the blend is the only
            // difference between neighbours.
            Sprite* sprite = Sprite::create(kind == 1 ? square_ : (kind == 3 ? large_ : wide_));
            if (kind == 2) {
                sprite->setBlendFunc(kBlendAdditive);
            }
            scene_->addChild(sprite);
        }
        driver_.step();
        EXPECT_EQ(driver_.recording()->stats().drawCalls, c.drawCalls) << c.name;
        // Batching lowers the number of calls but must not lose a sprite: the quads always add up
        // to the children added.
        EXPECT_EQ(driver_.recording()->stats().quads, static_cast<int>(c.textures.size())) << c.name;
    }
}

TEST_F(DrawingTest, ColorLayerCoversTheVisibleAreaWithTheProjectionAsItsMatrix) {
    auto* layer = ColorLayer::create({0, 0, 0, 255});
    layer->setName("black");
    scene_->addChild(layer);
    driver_.step();
    ASSERT_EQ(frame().size(), 1u);
    const RecordedCommand& command = frame()[0];
    EXPECT_EQ(command.type, DrawCommand::Type::Custom);
    EXPECT_EQ(command.vertexCount, 6u);
    // The matrix is the projection alone, so the vertices must already be in scene coordinates, as
    // the corner read below confirms.
    EXPECT_EQ(command.mvp, driver_.director().getProjectionMatrix());
    // A vertex is seven floats, 28 bytes, with x and y first and alpha last. The third vertex
    // starts at byte 56 and is the far corner of the 480 x 800 area. The bytes are copied out
    // because they need not be aligned for floats.
    float corner[7];
    std::memcpy(corner, command.vertices.data() + 2 * sizeof(corner), sizeof(corner));
    EXPECT_FLOAT_EQ(corner[0], 480.0f);
    EXPECT_FLOAT_EQ(corner[1], 800.0f);
    EXPECT_FLOAT_EQ(corner[6], 1.0f);
}

TEST(DrawListDeathTest, RefusesACustomCommandWithBrokenTriangles) {
    DrawList list;
    CustomCommand command;
    command.setProgramState(ProgramState::create(ProgramType::PositionColor));
    command.createVertexBuffer(28, 4, BufferUsage::Dynamic);
    // With no draw range set, the command covers all four vertices of its buffer, which is not a
    // whole number of triangles. The death check runs the statement in a child process, so this
    // list is still empty afterwards.
    EXPECT_DEATH(list.add(command), "multiple of three");
    // Three of the four vertices make one triangle; the limit applies to the range drawn, not to
    // the buffer's size.
    command.setVertexDrawInfo(0, 3);
    list.add(command);
    EXPECT_EQ(list.entries().size(), 1u);
}

// The renderer frees its copy of a texture or a vertex buffer by the serial that kind's hook hears.
TEST(DestroyedHook, EachKindTellsOnlyItsOwnHookTheSerialOfWhatDied) {
    std::vector<std::uint64_t> texturesGone;
    std::vector<std::uint64_t> buffersGone;
    Texture::setDestroyedHook([&](std::uint64_t serial) { texturesGone.push_back(serial); });
    VertexBuffer::setDestroyedHook([&](std::uint64_t serial) { buffersGone.push_back(serial); });
    Ref<Texture> texture = Texture::create(Image{1, 1, {255, 0, 0, 255}}, 1.0f);
    auto buffer = std::make_unique<VertexBuffer>(28, 4, BufferUsage::Static);
    std::uint64_t textureSerial = texture->serial();
    std::uint64_t bufferSerial = buffer->serial();
    // The pool may still hold a reference to the new texture. It has to go first, or the reset
    // below would not be the last release and the hook would stay silent.
    AutoreleasePool::instance().drain();
    texture.reset();
    EXPECT_EQ(texturesGone, std::vector<std::uint64_t>{textureSerial});
    EXPECT_TRUE(buffersGone.empty());
    // The buffer has a single owner and no pool, so it dies right here.
    buffer.reset();
    EXPECT_EQ(buffersGone, std::vector<std::uint64_t>{bufferSerial});
    EXPECT_EQ(texturesGone.size(), 1u);
    // The hooks refer to this test's local vectors, so they must be taken off before those go out
    // of scope, or the next texture to die would write into dead memory.
    Texture::setDestroyedHook(nullptr);
    VertexBuffer::setDestroyedHook(nullptr);
}

TEST(TextWrapping, BreaksAtSpacesThenInsideLongWords) {
    // Every character (code point) is 10 pixels wide.
    auto measure = [](const std::string& s) {
        int count = 0;
        for (char c : s) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "часы" is
            // eight bytes but four characters, 40 pixels wide.
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }
        return count * 10;
    };
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "one two" is 70 pixels and stays whole at 70. Width 0
    // turns wrapping off, a line feed breaks at any width, a word that is too long is cut at the
    // width, and empty text still gives one line.
    const Case cases[] = {
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 0, {"one two three"}},
        {"first\nsecond line", 70, {"first", "second", "line"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"часы и минуты", 60, {"часы и", "минуты"}},
        {"абвгд", 30, {"абв", "гд"}},
        {"", 50, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width, measure), c.lines) << c.text << " @" << c.width;
    }
}

// Gives the label tests a suite of their own, without the image files that DrawingTest writes
// before each test.
class LabelTest : public RecordingSceneTest {};

// The test font with its glyph outlines overwritten: it opens, but no text renders with it.
std::string damagedFont() {
    std::string bytes = Files::read(engine_test::testFont()).value_or("");
    // Reads a big-endian number of the given size. The checked access throws if the font could not
    // be read or is too short, instead of reading past its end.
    auto word = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
        }
        return value;
    };
    // The font's table count is at byte 4. The directory follows the 12-byte header with 16 bytes
    // an entry: tag first, the table's offset at 8 and its length at 12. Entries thus start at 12,
    // 28, 44 and so on. Only the bytes of the outline table are overwritten; the directory stays
    // intact, which is why the font still opens.
    for (std::uint32_t table = 0; table < word(4, 2); ++table) {
        std::size_t entry = 12 + 16 * table;
        if (bytes.compare(entry, 4, "glyf") == 0) {
            std::fill_n(bytes.begin() + word(entry + 8, 4), word(entry + 12, 4), '\xff');
        }
    }
    std::string path = engine_test::scratchFolder() + "damaged.ttf";
    EXPECT_TRUE(Files::writeAtomically(path, bytes));
    return path;
}

TEST_F(LabelTest, ADamagedFontIsReportedOnceNotPerLabel) {
    std::string font = damagedFont();
    ::testing::internal::CaptureStderr();
    // Four texts in two sizes make eight labels, none sharing text and size with another, yet the
    // log may hold a single line.
    for (const char* text : {"one", "two", "three", "four"}) {
        for (float size : {20.0f, 30.0f}) {
            scene_->addChild(Label::create(text, font, size));
        }
    }
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(font), std::string::npos) << log;
}

TEST_F(LabelTest, RussianTextRendersAtTheContentScale) {
    Label* label = Label::create("Часы и минуты", engine_test::testFont(), 30.0f);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->lines().size(), 1u);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 100.0f);
    EXPECT_GT(size.height, 30.0f);
    label->setName("title");
    scene_->addChild(label);
    driver_.step();
    ASSERT_EQ(frame().size(), 1u);
    EXPECT_EQ(frame()[0].owner, "title");
}

TEST_F(LabelTest, ATextAreaWrapsAndKeepsItsSize) {
    LabelStyle style;
    style.font = engine_test::testFont();
    style.size = 24.0f;
    style.area = {200.0f, 300.0f};
    style.horizontal = TextHAlign::Left;
    style.vertical = TextVAlign::Top;
    Label* label = Label::create("The little bird sits on the branch of the tree and sings", style);
    EXPECT_EQ(label->getContentSize(), (Size{200.0f, 300.0f}));
    EXPECT_GE(label->lines().size(), 3u);
    // Zero dimensions lift the area: the text goes back to one line and the label's size follows
    // the text again, now wider than the 200 it was wrapped to.
    label->setDimensions(0.0f, 0.0f);
    EXPECT_EQ(label->lines().size(), 1u);
    EXPECT_GT(label->getContentSize().width, 200.0f);
}

TEST_F(LabelTest, ColourIsATintAndFadesWithTheParent) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    Label* label = Label::create("12", engine_test::testFont(), 40.0f);
    label->setTextColor({75, 55, 45});
    parent->addChild(label);
    scene_->addChild(parent);
    driver_.step();
    ASSERT_EQ(frame().size(), 1u);
    // The parent's opacity arrives as alpha 128 and the tint is multiplied by it, rounded down: 75
    // * 128 / 255 = 37.6 gives 37, 55 gives 27 and 45 gives 22.
    EXPECT_EQ(frame()[0].quads[0].topLeft.color, (Color4B{37, 27, 22, 128}));
}

TEST_F(LabelTest, AMissingFontGivesAnEmptyLabelNotACrash) {
    Label* label = Label::create("text", "fonts/no_such_font.ttf", 20.0f);
    ASSERT_NE(label, nullptr);
    scene_->addChild(label);
    driver_.step();
    // The label is in the scene but adds no command at all, not even an empty one.
    EXPECT_TRUE(frame().empty());
}

TEST_F(LabelTest, TheSameTextInTheSameLookSharesOneTexture) {
    struct Case {
        const char* name;
        const char* text;
        float size;
        Color3B color;
        bool shared;  // with the "12", 40, black label
    };
    const Case cases[] = {
        {"same look", "12", 40.0f, kBlack3B, true},
        {"another colour is a tint", "12", 40.0f, {75, 55, 45}, true},
        {"another size", "12", 18.0f, kBlack3B, false},
        {"another text", "21", 40.0f, kBlack3B, false},
    };
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        Label* first = Label::create("12", engine_test::testFont(), 40.0f);
        first->setTextColor(kBlack3B);
        Label* second = Label::create(c.text, engine_test::testFont(), c.size);
        second->setTextColor(c.color);
        second->setPositionX(200.0f);
        scene_->addChild(first);
        scene_->addChild(second);
        driver_.step();
        // Each label records its own command even when they are drawn together, so two commands
        // and one draw call do not contradict each other.
        ASSERT_EQ(frame().size(), 2u) << c.name;
        // The serial recorded is that of the text's own texture, not of the atlas page; otherwise
        // every case would look shared.
        EXPECT_EQ(frame()[0].textureSerial == frame()[1].textureSerial, c.shared) << c.name;
        // Shared or not, small texts lie in one atlas page and draw as one batch.
        EXPECT_EQ(driver_.recording()->stats().drawCalls, 1) << c.name;
    }
}

TEST_F(LabelTest, TextNoSceneShowsAnyMoreIsRenderedAfresh) {
    scene_->addChild(Label::create("Часы", engine_test::testFont(), 30.0f));
    driver_.step();
    // at() throws if nothing was drawn, so an empty frame fails the test instead of being read out
    // of bounds.
    std::uint64_t before = frame().at(0).textureSerial;
    Scene* next = Scene::create();
    next->addChild(Label::create("Часы", engine_test::testFont(), 30.0f));
    driver_.show(next);
    driver_.step();
    // Built while the old label still showed it: shared.
    EXPECT_EQ(frame().at(0).textureSerial, before);
    Scene* third = Scene::create();
    // An empty scene is shown and stepped first, so that no label holds the text's texture when
    // the next one is built. Built before the change, it would share the old texture, as the
    // second scene's label did.
    driver_.show(third);
    driver_.step();
    third->addChild(Label::create("Часы", engine_test::testFont(), 30.0f));
    driver_.step();
    EXPECT_NE(frame().at(0).textureSerial, before);
}

}  // namespace
}  // namespace mv
