// Renders the procedural meshes headless for the README: sky and earth at noon, the trunk at three
// heights, a leaf, petals bent both ways, an egg whole and in its four pieces, and the flower at bud,
// bloom and wilt. Usage: meshshots OUTPUT_FOLDER
#include <optional>
#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "scenery/DynamicEarth.h"
#include "scenery/DynamicSky.h"
#include "scenery/Egg.h"
#include "tools/shots/Shots.h"
#include "tree/DynamicLeaf.h"
#include "tree/DynamicTree.h"
#include "tree/Flower.h"
#include "tree/Petal.h"

namespace {

// Each builder function makes a fresh scene around one kind of mesh, and main walks a table that
// pairs builders with file names, saving one picture per row. Apart from skyAndEarth, the builders
// start from plainScene, add their meshes to the layer it hands back and label them through the
// local caption. The table holds functions rather than scenes, so nothing is built until the
// driver exists and has the game's view. The first picture that cannot be saved ends the run with
// status 1 and leaves the earlier ones on disk.
constexpr mv::Color4B kPaper{236, 240, 232, 255};
// Captions stand in front of the meshes added after them.
constexpr int kCaptionZ = 10;

// On return `layer` points at the paper-coloured layer, already a child of the scene, so a builder
// adds its meshes there and returns only the scene.
mv::Scene* plainScene(mv::Node*& layer) {
    return shots::plainScene(kPaper, layer);
}

// Size and colour are left to the defaults of shots::caption, so the captions look alike in every
// picture.
void caption(mv::Node* layer, const std::string& text, mv::Point position) {
    shots::caption(layer, text, position, kCaptionZ);
}

// Both meshes get the same horizon point, so moving it moves them together. The earth's order of
// 100 against the sky's 0 puts it in front wherever they overlap.
mv::Scene* skyAndEarth() {
    mv::Scene* scene = mv::Scene::create();
    const mv::Point horizon{240.0f, 300.0f};
    scene->addChild(DynamicSky::create(horizon), 0);
    scene->addChild(DynamicEarth::create(horizon), 100);
    return scene;
}

mv::Scene* trunks() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    // Heights and columns are paired by index, and the loop's 3 must match the length of both
    // arrays.
    const int heights[3] = {50, 150, 270};
    const float columns[3] = {80.0f, 230.0f, 400.0f};
    for (int i = 0; i < 3; ++i) {
        DynamicTree* tree = DynamicTree::create();
        tree->setTreeHeight(heights[i]);
        tree->setPosition(columns[i], 250.0f);
        layer->addChild(tree);
        caption(layer, "height " + std::to_string(heights[i]), {columns[i], 200.0f});
    }
    // The same full tree at dusk brightness.
    DynamicTree* dusk = DynamicTree::create();
    // Shares x 400 with the trunk of the same height and stands 370 higher (620 against 250), so
    // the two can be compared one above the other.
    dusk->setTreeHeight(270);
    dusk->setBrightness(0.5f);
    dusk->setScale(0.5f);
    dusk->setPosition(400.0f, 620.0f);
    layer->addChild(dusk);
    caption(layer, "brightness 0.5", {400.0f, 590.0f});
    return scene;
}

mv::Scene* leaves() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    DynamicLeaf* leaf = DynamicLeaf::create();
    leaf->setScale(5.0f);
    leaf->setPosition(160.0f, 220.0f);
    layer->addChild(leaf);
    caption(layer, "leaf, scale 5", {160.0f, 180.0f});
    DynamicLeaf* dark = DynamicLeaf::create();
    // Differs from the first leaf in brightness, in having half its scale, and in being turned by
    // 30.
    dark->setBrightness(0.65f);
    dark->setScale(2.5f);
    dark->setRotation(30.0f);
    dark->setPosition(370.0f, 300.0f);
    layer->addChild(dark);
    caption(layer, "brightness 0.65", {370.0f, 260.0f});
    return scene;
}

mv::Scene* petals() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    // Equal bends of opposite sign, with an unbent petal between them for reference; the other
    // measurements stay the same for the three.
    const float curves[3] = {5.0f, 0.0f, -5.0f};
    const float columns[3] = {150.0f, 240.0f, 330.0f};
    for (int i = 0; i < 3; ++i) {
        Petal* petal = Petal::create();
        petal->setAppearance(8.0f, 24.0f, 60.0f, curves[i]);
        petal->setColors({1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, PetalColorMode::CrossGradient);
        petal->setScale(2.5f);
        petal->setPosition(columns[i], 200.0f);
        layer->addChild(petal);
        // The cast to int gives "curve 5" and "curve -5"; std::to_string on the float itself would
        // write "5.000000".
        caption(layer, "curve " + std::to_string(static_cast<int>(curves[i])), {columns[i], 160.0f});
    }
    // Gets no setAppearance or setColors call, so it shows the shape and colours a petal has
    // straight from create().
    Petal* twoTone = Petal::create();
    twoTone->setScale(1.8f);
    twoTone->setPosition(240.0f, 520.0f);
    layer->addChild(twoTone);
    caption(layer, "set-up petal, two-tone halves", {240.0f, 490.0f});
    return scene;
}

mv::Scene* eggs() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    // The flags stand for upper left, upper right, lower left and lower right; all four together
    // make the unbroken shell.
    Egg* whole = Egg::create(true, true, true, true);
    whole->setColors(EggColorMode::CrossGradient, {1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f});
    whole->setScale(2.0f);
    whole->setPosition(240.0f, 500.0f);
    layer->addChild(whole);
    caption(layer, "whole, cross gradient", {240.0f, 470.0f});

    // Each row switches on one quarter and pushes it away from the common centre (240, 100), with
    // y running up. The upper left piece lands at (234, 108) and the lower right one at (246, 92),
    // so the pieces end up 12 apart sideways and 16 apart in height.
    const struct {
        bool upperLeft, upperRight, lowerLeft, lowerRight;
        mv::Point offset;
        mv::Color4F color;
    } pieces[] = {
        {true, false, false, false, {-6.0f, 8.0f}, {0.9f, 0.3f, 0.3f, 1.0f}},
        {false, true, false, false, {6.0f, 8.0f}, {0.3f, 0.6f, 0.9f, 1.0f}},
        {false, false, true, false, {-6.0f, -8.0f}, {0.3f, 0.8f, 0.4f, 1.0f}},
        {false, false, false, true, {6.0f, -8.0f}, {0.9f, 0.7f, 0.2f, 1.0f}},
    };
    for (const auto& piece : pieces) {
        Egg* egg = Egg::create(piece.upperLeft, piece.upperRight, piece.lowerLeft, piece.lowerRight);
        egg->setColors(EggColorMode::Solid, piece.color, piece.color);
        egg->setScale(2.0f);
        egg->setPosition(mv::Point{240.0f, 100.0f} + piece.offset);
        layer->addChild(egg);
    }
    caption(layer, "the four shell pieces, apart", {240.0f, 60.0f});
    return scene;
}

mv::Scene* flowers() {
    mv::Node* layer = nullptr;
    mv::Scene* scene = plainScene(layer);
    const struct {
        int r;
        const char* name;
        mv::Point position;
    } stages[] = {
        {60, "bud", {120.0f, 560.0f}},
        {190, "opening", {350.0f, 560.0f}},
        {240, "bloom", {120.0f, 160.0f}},
        {360, "wilt, fruit", {360.0f, 160.0f}},
    };
    for (const auto& stage : stages) {
        Flower* flower = Flower::create();
        // Grown one unit at a time, as on the tree.
        for (int age = 0; age <= stage.r; ++age) {
            // The loop includes the final age: the bud gets 61 calls, from setAge(0) to
            // setAge(60).
            flower->setAge(age);
        }
        // Multiplies the scale the flower has after growing instead of replacing it, so this has
        // to follow the loop; a plain setScale(1.3f) would lose whatever scale was there.
        flower->setScale(flower->getScale() * 1.3f);
        flower->setPosition(stage.position);
        layer->addChild(flower);
        caption(layer, std::string(stage.name) + ", age " + std::to_string(stage.r),
                stage.position + mv::Point(0.0f, -40.0f));
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    const shots::Tool tool{
        "meshshots", "Draws the procedural meshes: sky and earth, trunk, leaf, petals, egg, flower.", ""};
    // Tests whether there is a status, not its value: the 0 that follows --help also ends the run
    // here.
    if (std::optional<int> status = shots::takeOutputFolder(argc, argv, tool, folder)) {
        return *status;
    }
    // Created only after the arguments are accepted, so --help and usage errors need no GL
    // context.
    mv::HeadlessDriver driver(shots::driverSettings());
    if (!shots::applyGameView(driver, "meshshots")) {
        return 1;
    }
    const struct {
        mv::Scene* (*build)();
        const char* file;
    } shots[] = {
        {skyAndEarth, "mesh-sky-earth.png"}, {trunks, "mesh-trunk.png"}, {leaves, "mesh-leaf.png"},
        {petals, "mesh-petal.png"},          {eggs, "mesh-egg.png"},     {flowers, "mesh-flower.png"},
    };
    for (const auto& shot : shots) {
        // The scene is built inside the call, one per round, just before the driver shows it.
        if (!shots::showAndSave(driver, shot.build(), folder + "/" + shot.file)) {
            return 1;
        }
    }
    return 0;
}
