// The picture tools' set-up and saving.
#include "tools/shots/Shots.h"

#include <unistd.h>

#include <cstdio>

#include "app/view/GameView.h"
#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "tools/usage/Usage.h"

namespace shots {

mv::HeadlessDriver::Settings driverSettings() {
    mv::HeadlessDriver::Settings settings;
    settings.drawFrames = false;
    return settings;
}

namespace {

std::string usageOf(const Tool& tool) {
    // The leading std::string makes the whole chain string concatenation. A tool named "screens"
    // with options and a default folder gets "usage: screens [OPTION]... [OUTPUT_FOLDER]", then
    // its `makes` line.
    std::string usage = std::string("usage: ") + tool.name + (tool.options ? " [OPTION]..." : "") +
                        (tool.defaultFolder.empty() ? " OUTPUT_FOLDER\n" : " [OUTPUT_FOLDER]\n") +
                        tool.makes + "\n";
    if (!tool.defaultFolder.empty()) {
        usage += "Without OUTPUT_FOLDER it writes into " + tool.defaultFolder + "\n";
    }
    return tool.options ? usage + tool.options : usage;
}

}  // namespace

std::optional<int> takeOutputFolder(int argc, char** argv, const Tool& tool, std::string& folder) {
    // Without a default folder exactly one argument is required; with one, none or one will do.
    const int fewest = tool.defaultFolder.empty() ? 1 : 0;
    if (std::optional<int> status =
            tools::plainArgumentsStatus(argc, argv, usageOf(tool).c_str(), fewest, 1)) {
        return status;
    }
    folder = argc > 1 ? argv[1] : tool.defaultFolder;
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and a folder that already
    // exists is no error, so a tool can write into the same folder again.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: cannot make the folder %s: %s\n", tool.name, folder.c_str(),
                     error.message().c_str());
        return 2;
    }
    return std::nullopt;
}

std::filesystem::path scratchFolder(const char* tool) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (std::string(tool) + "-" + std::to_string(getpid()));
    // Process ids come round again, so a folder left by an earlier run may carry this name;
    // clearing it first keeps the promise of an empty one. Removing it afterwards is up to the
    // caller, as the screens tool does at its end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

bool applyGameView(mv::HeadlessDriver& driver, const char* tool) {
    if (!driver.ok()) {
        std::fprintf(stderr,
                     "%s: no GL context: the offscreen video driver (or SDL_VIDEODRIVER's) did not start\n",
                     tool);
        return false;
    }
    // Needs the driver that passed the test above, and belongs before the first scene is shown, as
    // in the screens tool.
    GameView::applyTo(driver.director());
    return true;
}

mv::Scene* plainScene(mv::Color4B color, mv::Node*& layer) {
    mv::Scene* scene = mv::Scene::create();
    // Handed back through the reference so that the caller can hang captions or other nodes on the
    // layer, which is already a child of the scene.
    layer = mv::ColorLayer::create(color);
    scene->addChild(layer);
    return scene;
}

mv::Label* caption(mv::Node* parent, const std::string& text, mv::Point position, int z, float size,
                   mv::Color3B color) {
    mv::Label* label = mv::Label::create(text, "fonts/foo_regular.ttf", size);
    label->setTextColor(color);
    label->setPosition(position);
    parent->addChild(label, z);
    return label;
}

bool saveScreenshot(mv::HeadlessDriver& driver, const std::string& path) {
    if (!driver.saveScreenshot(path)) {
        return false;
    }
    // Printed only after the save succeeded, so each "wrote" line on standard output stands for a
    // finished picture.
    std::printf("wrote %s\n", path.c_str());
    return true;
}

bool showAndSave(mv::HeadlessDriver& driver, mv::Scene* scene, const std::string& path) {
    driver.show(scene);
    // One step between showing and saving; a scene that needs longer to settle has to be driven by
    // the caller, who then uses saveScreenshot.
    driver.step();
    return saveScreenshot(driver, path);
}

bool save(const mv::Image& image, const std::string& path) {
    if (!image.savePng(path)) {
        return false;
    }
    std::printf("wrote %s (%d x %d)\n", path.c_str(), image.width, image.height);
    return true;
}

}  // namespace shots
