// The headless set-up and the saving that every picture tool does alike: the output folder from the
// command line, a driver with a GL context, plain scenes with captions, and PNGs written and reported.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Math.h"

namespace mv {
class Label;
class Node;
class Scene;
}  // namespace mv

namespace shots {

inline constexpr mv::Color3B kCaptionColor{60, 60, 80};

// The driver the picture tools run: frames are not drawn, each screenshot draws what it shows.
[[nodiscard]] mv::HeadlessDriver::Settings driverSettings();

// A picture tool's name; the line its --help gives on what it makes; the folder it writes into when
// the command line names none (empty: it needs one); and, for a tool with options of its own, the lines
// its --help gives them (the tool takes them out of the command line itself before the folder is read).
struct Tool {
    const char* name;
    const char* makes;
    std::string defaultFolder;
    const char* options = nullptr;
};

// The status to end with before any picture: 0 after --help, 2 after a wrong command line or an
// OUTPUT_FOLDER that cannot be made, each with its message. Empty when `folder` holds the folder, made
// when missing.
[[nodiscard]] std::optional<int> takeOutputFolder(int argc, char** argv, const Tool& tool,
                                                  std::string& folder);
// A fresh, empty folder of the tool's own under the system's temporary folder, named after the tool and
// the process, so that two runs side by side (two test runs on one machine) keep apart.
[[nodiscard]] std::filesystem::path scratchFolder(const char* tool);
// Gives the driver's director the game's view, so that a picture shows a window as the game would.
// False, with a line on standard error, when the driver has no GL context to draw with.
[[nodiscard]] bool applyGameView(mv::HeadlessDriver& driver, const char* tool);

// A scene holding one layer of `color` over the whole screen; `layer` is set to it.
mv::Scene* plainScene(mv::Color4B color, mv::Node*& layer);
mv::Label* caption(mv::Node* parent, const std::string& text, mv::Point position, int z = 0,
                   float size = 20.0f, mv::Color3B color = kCaptionColor);

// Saves what the driver shows now.
[[nodiscard]] bool saveScreenshot(mv::HeadlessDriver& driver, const std::string& path);
// Shows the scene for one frame, then saves it.
[[nodiscard]] bool showAndSave(mv::HeadlessDriver& driver, mv::Scene* scene, const std::string& path);
[[nodiscard]] bool save(const mv::Image& image, const std::string& path);

}  // namespace shots
