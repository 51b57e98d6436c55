// The game's entry into the engine: the drawing surface, the frame rate, random seeding, the sounds,
// the saved state and the first scene. Going to the background and back keeps the engine's default:
// the loop and the audio stop and start again; the state is saved at its own points, not here.
#pragma once

#include "engine/Application.h"

class AppDelegate : public mv::Application {
public:
    // 8-bit RGBA, 24-bit depth, 8-bit stencil, no multisampling: what the game's art and meshes need.
    [[nodiscard]] mv::ContextAttributes contextAttributes() const override;
    bool applicationDidFinishLaunching() override;
    // The progress is read once at start and written whole at each save: a second copy would overwrite
    // the first's stars, and never see them.
    [[nodiscard]] bool needsDataFolderAlone() const override { return true; }
    // The language table's sentence, since the game's texts are not loaded that early.
    [[nodiscard]] std::string anotherCopyNotice(const std::string& language) const override;
};
