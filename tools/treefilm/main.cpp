// Films the garden's landscape headless for the README: the tree grown unit by unit as the garden grows
// it (one unit per 0.1 s, so the fruit falls and the bird hatches on their own clocks), caught at chosen
// ages, and the background at chosen times of day. Each film is one strip of half-size frames.
// Usage: treefilm OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "garden/DynamicBackground.h"
#include "state/DataHolder.h"
#include "tools/shots/Shots.h"

namespace {

constexpr mv::Color3B kCaptionColor{40, 40, 60};
constexpr mv::Color3B kNightCaptionColor{235, 235, 250};

// The part of the 480 x 800 screen around the tree, in pixels from the top-left corner.
struct Crop {
    int x, y, width, height;
};
constexpr Crop kTreeCrop{40, 150, 360, 500};
constexpr Crop kFullScreen{0, 0, 480, 800};

mv::Image crop(const mv::Image& image, const Crop& area) {
    mv::Image out{area.width, area.height, {}};
    out.pixels.resize(static_cast<std::size_t>(area.width * area.height * 4));
    for (int row = 0; row < area.height; ++row) {
        const auto* from =
            &image.pixels[static_cast<std::size_t>(((area.y + row) * image.width + area.x) * 4)];
        std::copy(from, from + area.width * 4, &out.pixels[static_cast<std::size_t>(row * area.width * 4)]);
    }
    return out;
}

// Each output pixel is the average of a 2 x 2 block.
mv::Image halved(const mv::Image& image) {
    mv::Image out{image.width / 2, image.height / 2, {}};
    out.pixels.resize(static_cast<std::size_t>(out.width * out.height * 4));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        sum += image.pixels[static_cast<std::size_t>(
                            ((2 * y + dy) * image.width + 2 * x + dx) * 4 + channel)];
                    }
                }
                out.pixels[static_cast<std::size_t>((y * out.width + x) * 4 + channel)] =
                    static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return out;
}

// Frames side by side, `columns` to a row, on white.
mv::Image strip(const std::vector<mv::Image>& frames, int columns) {
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    const int width = frames.front().width;
    const int height = frames.front().height;
    mv::Image out{width * columns, height * rows, {}};
    out.pixels.assign(static_cast<std::size_t>(out.width * out.height * 4), 255);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int left = static_cast<int>(i) % columns * width;
        const int top = static_cast<int>(i) / columns * height;
        for (int row = 0; row < height; ++row) {
            const auto* from = &frames[i].pixels[static_cast<std::size_t>(row * width * 4)];
            std::copy(from, from + width * 4,
                      &out.pixels[static_cast<std::size_t>(((top + row) * out.width + left) * 4)]);
        }
    }
    return out;
}

// Over the background, as a scene's labels stand.
mv::Label* caption(mv::Node* parent, const std::string& text, mv::Point position, mv::Color3B color) {
    return shots::caption(parent, text, position, 1000, 30.0f, color);
}

// The garden's pace: one unit every 0.1 s, the frames in between running the actions.
std::vector<mv::Image> filmGrowth(mv::HeadlessDriver& driver, const std::vector<int>& ages) {
    mv::Scene* scene = mv::Scene::create();
    DynamicBackground* background = DynamicBackground::create({240.0f, 200.0f});
    background->setTime(12, 0);
    scene->addChild(background);
    mv::Label* label = caption(scene, "", {220.0f, 182.0f}, kCaptionColor);
    driver.show(scene);
    std::vector<mv::Image> frames;
    for (int age : ages) {
        while (background->getTree()->getAge() < age) {
            background->grow(1);
            background->updateEgg();
            driver.advance(0.1f);
        }
        label->setString("age " + std::to_string(age));
        driver.step();
        frames.push_back(halved(crop(driver.screenshot(), kTreeCrop)));
    }
    return frames;
}

std::vector<mv::Image> filmDay(mv::HeadlessDriver& driver, const std::vector<std::pair<int, int>>& times) {
    std::vector<mv::Image> frames;
    for (const auto& [hour, minute] : times) {
        mv::Scene* scene = mv::Scene::create();
        DynamicBackground* background = DynamicBackground::create({240.0f, 200.0f});
        background->setTreeAge(DynamicTree::kFullAge);
        background->setTime(hour, minute);
        scene->addChild(background);
        char text[8];
        std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
        const bool dark = background->getTreeBrightness() < 0.5f;
        caption(scene, text, {240.0f, 760.0f}, dark ? kNightCaptionColor : kCaptionColor);
        driver.show(scene);
        driver.step();
        frames.push_back(halved(crop(driver.screenshot(), kFullScreen)));
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    const shots::Tool tool{"treefilm", "Films the tree growing and the background through the day as strips.",
                           ""};
    if (std::optional<int> status = shots::takeOutputFolder(argc, argv, tool, folder)) {
        return *status;
    }
    // The store reads no state file here; it only loads the bird and lends the tree its age of 0.
    const std::filesystem::path scratch = shots::scratchFolder("mirvaldex-treefilm");
    mv::Files::setWritablePath(scratch.string() + "/");
    mv::HeadlessDriver driver(shots::driverSettings());
    if (!shots::applyGameView(driver, "treefilm")) {
        return 1;
    }
    DataHolder::getInstance();
    const std::vector<mv::Image> growth =
        filmGrowth(driver, {0, 100, 270, 300, 400, 500, 600, 700, 850, 950, 1050, 1080});
    const std::vector<mv::Image> day =
        filmDay(driver, {{0, 0}, {5, 30}, {6, 20}, {7, 0}, {12, 0}, {17, 0}, {18, 30}, {21, 0}});
    const bool saved = shots::save(strip(growth, 6), folder + "/growth-strip.png") &&
                       shots::save(strip(day, 4), folder + "/background-strip.png");
    std::filesystem::remove_all(scratch);
    return saved ? 0 : 1;
}
