// What the scenes of every layer share: the font, the title blue, the drawing orders and child names,
// and the scene, background, back button, back key and white puff that each of them sets up alike.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/ui/ProgressRing.h"

namespace mv {
class Button;
class Label;
class Node;
class Scene;
}  // namespace mv
class DynamicBackground;

class SceneParts {
public:
    static constexpr const char* kFont = "fonts/foo_regular.ttf";
    static constexpr mv::Color3B kTitleBlue{0, 128, 255};
    // The scenes' own layer, under the background: black wherever the landscape leaves a gap.
    static constexpr mv::Color4B kOpaqueBlack{0, 0, 0, 255};

    // Drawing orders every scene keeps, back to front.
    static constexpr int kBackgroundOrder = 100;
    static constexpr int kLabelOrder = 1000;
    static constexpr int kParticleOrder = 2000;
    static constexpr int kScreenButtonOrder = 5000;

    // What only a parent should change (a wipe, a setting) acts when held this long, a ring filling.
    static constexpr float kParentHoldSeconds = 2.0f;
    // The ring of the journal's options, round an 80-unit button.
    static constexpr mv::RingStyle kOptionRing{
        .innerRadius = 40.0f, .outerRadius = 44.0f, .fill = {0, 128, 255, 255}, .track = {0, 128, 255, 70}};

    // The back button stands this far from the top-left corner.
    static constexpr float kCornerInset = 45.0f;
    // Where the garden and the journal put the background's horizon point above the bottom edge.
    static constexpr float kGardenHorizonY = 160.0f;

    // A white text standing on the sky, ringed by a soft dark outline: white alone is lost on the
    // light day sky.
    [[nodiscard]] static mv::Label* skyLabel(const std::string& text, float size);

    // A child's name from a pattern such as "b_%i": the prefix, then the index.
    [[nodiscard]] static std::string indexedName(const char* prefix, int index) {
        return prefix + std::to_string(index);
    }

    // A plain scene holding `layer` as its child named `name` (empty: unnamed), as each scene's
    // createScene() hands it to the director. Null when the layer is.
    static mv::Scene* sceneHolding(mv::Node* layer, const std::string& name);

    // A new background with its horizon point at `horizon`, behind everything else on `layer`; null
    // (and nothing added) when it cannot be built.
    static DynamicBackground* addBackground(mv::Node* layer, mv::Point horizon);
    // The garden's and the journal's background: centred, at noon.
    static DynamicBackground* addNoonBackground(mv::Node* layer, mv::Size visible);

    // The back button in the top-left corner, named `name` (empty: unnamed); `back` runs on a touch that
    // ends on it.
    static mv::Button* addBackButton(mv::Node* layer, mv::Size visible, std::function<void()> back,
                                     const std::string& name = "back");
    // `back` runs on each release of the back key while `layer` runs.
    static void onBackKey(mv::Node* layer, std::function<void()> back);

    // The white puff that swirls out and fades where a clock vanishes, an answer is confirmed or the
    // journal's cloud bursts.
    [[nodiscard]] static mv::ParticleSettings puff();
};
