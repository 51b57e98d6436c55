// The scene node that shows an armature: it plays the armature's animations in the per-frame update,
// delivers their notifications after the update, and draws each slot's atlas image back to front.
// Opacity cascades into it like into any node; an armature that failed to build draws nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/QuadCommand.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TextureAtlasData.h"

namespace mv::skeleton {

class ArmatureDisplay : public Node {
public:
    // The atlas images of an armature's displays, resolved once when it is built.
    struct Images {
        std::shared_ptr<const TextureAtlasData> atlas;
        Ref<Texture> texture;
        std::vector<std::vector<const AtlasRegion*>> regions;  // by slot, then display index; null if absent
        float unitsPerPixel = 1;
    };
    using Listener = std::function<void(const SkeletonEvent&)>;

    // A display that draws nothing and plays nothing: what a failed build gives.
    static ArmatureDisplay* create();
    static ArmatureDisplay* create(Armature armature, Images images);

    [[nodiscard]] Armature& getArmature() { return armature_; }
    [[nodiscard]] bool isEmpty() const { return armature_.empty(); }

    // See Armature: unknown names are logged and change nothing.
    bool play(const std::string& animation, int playTimes = -1) {
        return armature_.play(animation, playTimes);
    }
    bool gotoAndStopByProgress(const std::string& animation, float progress) {
        return armature_.gotoAndStopByProgress(animation, progress);
    }
    void stop() { armature_.stop(); }
    [[nodiscard]] bool needsEveryFrame() const override { return armature_.player().isPlaying(); }

    // Listeners are called after the update that produced the event, in the order they were added; they
    // may play another animation or remove the display.
    void addEventListener(SkeletonEventType type, Listener listener);

    void update(float dt) override;
    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    ArmatureDisplay() = default;
    bool init() override;

private:
    // What quads must share to be drawn by one command.
    struct QuadStyle {
        BlendFunc blend;
        Vec4 colorOffset{0.0f};
        bool operator==(const QuadStyle&) const = default;
    };

    [[nodiscard]] const AtlasRegion* region(int slot) const;
    void queueQuads(const Mat4& transform, std::uint8_t opacity);

    Armature armature_;
    Images images_;
    std::vector<std::pair<SkeletonEventType, Listener>> listeners_;
    // Kept between frames: queued commands point into them until the frame is rendered.
    std::vector<Quad> quads_;
    std::vector<QuadStyle> quadStyles_;
    std::vector<QuadCommand> commands_;
};

}  // namespace mv::skeleton
