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

// The one argument, OUTPUT_FOLDER, made when missing; none, with the reason on standard error, when it
// is not given or cannot be made.
[[nodiscard]] std::optional<std::string> outputFolder(int argc, char** argv, const char* tool);
// A fresh, empty folder of the tool's own under the system's temporary folder, named after the tool and
// the process, so that two runs side by side (two test runs on one machine) keep apart.
[[nodiscard]] std::filesystem::path scratchFolder(const char* tool);
// False, with a line on standard error, when the driver has no GL context.
[[nodiscard]] bool ready(const mv::HeadlessDriver& driver, const char* tool);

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
