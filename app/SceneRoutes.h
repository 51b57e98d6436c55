// The game's scene flow: every way from one scene to another replaces the running scene through a fade
// through white.
#pragma once

class SceneRoutes {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // Installs the real routes into the scene-flow seam.
    static void install();
};
