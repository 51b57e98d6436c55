// Film strips of an animation, made with the headless driver.
#include "FilmStrip.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/ColorLayer.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/skeleton/ImageQuad.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

namespace sk = mv::skeleton;

// Draws one armature at several times, side by side in a single wide picture. A first pass poses a
// separate display for each time and widens one shared box over them; a second pass places those
// displays in their cells with one scale and one centre. Sharing both keeps sizes comparable and
// lets movement from cell to cell show as it is. The file is written only at the end, after each
// earlier step has succeeded.
constexpr float kDesignWidth = 480;  // the engine's fixed design width
constexpr float kMargin = 0.9f;      // share of a cell the armature may fill
const mv::Color4B kSky{214, 236, 252, 255};

// Starts inside out, so the first corner sets all four sides and empty() holds until then.
// lowest() is needed because min() of a float is the smallest positive value, not the most
// negative.
struct Bounds {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    [[nodiscard]] bool empty() const { return minX > maxX; }
};

// Without looping, the armature jumps to the time and stops. With looping it is played and
// advanced to the time, and stop() has to come last so that the pose stays put.
void poseAt(sk::Armature& armature, const std::string& animation, float time, bool loop) {
    if (!loop) {
        (void)armature.gotoAndStopByTime(animation, time);
        return;
    }
    (void)armature.play(animation, 0);
    (void)armature.advance(0);
    (void)armature.advance(time);
    armature.stop();  // the display's own update must not move it on
}

// Armature-space bounds of every image drawn now.
void extend(Bounds& bounds, const sk::Armature& armature, const sk::TextureAtlasData& atlas) {
    for (std::size_t slot = 0; slot < armature.slots().size(); ++slot) {
        const sk::ImageDisplayData* image = armature.display(static_cast<int>(slot));
        // A slot that shows no image, or one whose texture is not in the atlas, adds nothing to
        // the box.
        const sk::AtlasRegion* region = image ? atlas.region(image->texture) : nullptr;
        if (!region) {
            continue;
        }
        const sk::ImageQuad quad = sk::placeImage(armature.slots()[slot].displayWorld, *image, *region,
                                                  atlas.width, atlas.height, 1);
        for (const sk::QuadCorner& corner : quad) {
            bounds.minX = std::min(bounds.minX, corner.x);
            bounds.maxX = std::max(bounds.maxX, corner.x);
            bounds.minY = std::min(bounds.minY, corner.y);
            bounds.maxY = std::max(bounds.maxY, corner.y);
        }
    }
}

// Ties a relative name to the working folder before the factory sees it.
std::string absolute(const std::string& file) {
    return std::filesystem::absolute(file).string();
}

}  // namespace

bool renderFilmStrip(const FilmStripRequest& request) {
    const int cells = static_cast<int>(request.times.size());
    mv::HeadlessDriver::Settings settings;
    // Cells are square and stand in one row: five times at 200 pixels make a window of 1000 x 200.
    settings.windowWidth = request.cellPixels * cells;
    settings.windowHeight = request.cellPixels;
    mv::HeadlessDriver driver(settings);
    if (!driver.ok()) {
        std::fprintf(stderr, "skeldump: no headless renderer\n");
        return false;
    }
    sk::SkeletonFactory& factory = sk::SkeletonFactory::getInstance();
    // "strip" is the key for both the skeleton and the atlas; the lookups and the display building
    // below must use the same one.
    if (!factory.loadSkeletonData(absolute(request.skeleton), "strip") ||
        !factory.loadTextureAtlas(absolute(request.atlas), "strip")) {
        return false;
    }
    const auto atlas = factory.getTextureAtlas("strip");
    const auto skeleton = factory.getSkeletonData("strip");
    // An empty request takes the skeleton's first armature. If there is none, the empty name is
    // passed on and the isEmpty() check below decides.
    const std::string armature = request.armature.empty() && !skeleton->armatures.empty()
                                     ? skeleton->armatures.front().name
                                     : request.armature;

    // One display per time, since each holds a single pose; the references keep them until the
    // scene is built.
    std::vector<mv::Ref<sk::ArmatureDisplay>> displays;
    Bounds bounds;
    for (const float time : request.times) {
        mv::Ref<sk::ArmatureDisplay> display = factory.buildArmatureDisplay(armature, "strip", "", "strip");
        if (display->isEmpty()) {
            return false;
        }
        const std::string animation =
            request.animation.empty() ? display->getArmature().data()->defaultAnimation : request.animation;
        poseAt(display->getArmature(), animation, time, request.loop);
        extend(bounds, display->getArmature(), *atlas);
        displays.push_back(display);
    }
    // Has to precede the scale, which would otherwise come from the inside-out starting values.
    if (bounds.empty()) {
        std::fprintf(stderr, "skeldump: nothing is drawn at these times\n");
        return false;
    }

    // One design unit is cellPixels * cells / 480 pixels; each cell is a square of the visible height.
    const float cell = kDesignWidth / static_cast<float>(cells);
    // The longer side decides, so the box fits both ways: four cells are 120 units wide, and a box
    // of 300 x 200 gives 0.9 * 120 / 300 = 0.36.
    const float scale = kMargin * cell / std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
    const float centreX = (bounds.minX + bounds.maxX) / 2, centreY = (bounds.minY + bounds.maxY) / 2;
    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::ColorLayer::create(kSky));
    for (int i = 0; i < cells; ++i) {
        sk::ArmatureDisplay* display = displays[i];
        // Scaling works from the armature's origin, not the middle of its box, so the position
        // below makes up for the scaled centre. With cells of 120, scale 0.36 and a centre at (50,
        // -100), the second display goes to x 180 - 18 = 162 and y 60 - 36 = 24.
        display->setScale(scale);
        // Armature y runs down, the scene's up.
        display->setPosition(cell * (static_cast<float>(i) + 0.5f) - centreX * scale,
                             cell / 2 + centreY * scale);
        scene->addChild(display);
    }
    driver.show(scene);
    if (!driver.saveScreenshot(request.output)) {
        std::fprintf(stderr, "skeldump: cannot save %s\n", request.output.c_str());
        return false;
    }
    return true;
}
