// Playing and drawing an armature in the scene graph.
#include "engine/skeleton/ArmatureDisplay.h"

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/skeleton/ImageQuad.h"

namespace mv::skeleton {

namespace {

// Textures are premultiplied, so "add" keeps the source as it is.
constexpr BlendFunc kBlendAddPremultiplied{BlendFactor::One, BlendFactor::One};

// Clamping comes before the cast, so no value can wrap round a byte, and the added half turns
// truncation into rounding: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

ArmatureDisplay* ArmatureDisplay::create() {
    auto* display = new ArmatureDisplay();
    return adopt(display, display->init());
}

ArmatureDisplay* ArmatureDisplay::create(Armature armature, Images images) {
    auto* display = new ArmatureDisplay();
    display->armature_ = std::move(armature);
    display->images_ = std::move(images);
    return adopt(display, display->init());
}

bool ArmatureDisplay::init() {
    scheduleUpdate();
    return true;
}

void ArmatureDisplay::addEventListener(SkeletonEventType type, Listener listener) {
    listeners_.emplace_back(type, std::move(listener));
}

// Delivers events in the order the armature reported them, each to its matching listeners in the
// order they were added. The armature has already advanced by the whole of dt when the first
// listener runs.
void ArmatureDisplay::update(float dt) {
    const std::vector<SkeletonEvent> events = armature_.advance(dt);
    if (events.empty()) {
        return;
    }
    // A listener may remove this display or add listeners: keep both alive for the whole delivery.
    Ref<ArmatureDisplay> keepAlive(this);
    // A listener added during delivery goes into listeners_ and not into this copy, so it first
    // hears the events of a later update.
    const auto listeners = listeners_;
    for (const SkeletonEvent& event : events) {
        for (const auto& [type, listener] : listeners) {
            if (type == event.type) {
                listener(event);
            }
        }
    }
}

// Looks up the image by slot and then by the display the slot shows now. Null means nothing to
// draw: no list for that slot, a negative or too large display index, or a null entry that was
// stored for a display without an image.
const AtlasRegion* ArmatureDisplay::region(int slot) const {
    if (slot >= static_cast<int>(images_.regions.size())) {
        return nullptr;
    }
    const std::vector<const AtlasRegion*>& regions = images_.regions[slot];
    const int index = armature_.slots()[slot].displayIndex;
    return index >= 0 && index < static_cast<int>(regions.size()) ? regions[index] : nullptr;
}

// Works in three passes: queueQuads fills quads_ and quadStyles_, the runs are counted, then one
// command is set up per run. SkeletonFactory::resolveImages sets the atlas along with the texture,
// so the texture check also covers the atlas that queueQuads dereferences.
void ArmatureDisplay::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    if (armature_.empty() || !images_.texture || opacity == 0) {
        return;
    }
    queueQuads(transform, opacity);
    // One command per run of quads that share a style; consecutive commands batch in the renderer.
    std::size_t runs = 0;
    // A run starts at the first quad and wherever the style differs from the one before: styles A
    // A B A make three runs.
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        runs += i == 0 || quadStyles_[i] != quadStyles_[i - 1];
    }
    // Sized once before the loop, so that commands_ does not reallocate after its elements have
    // been passed to the list.
    commands_.resize(runs);
    std::size_t run = 0, first = 0;
    // The index goes one past the last quad to close the final run, and the end test comes first
    // so that quadStyles_ is not read there. For A A B, i = 2 closes quads 0 and 1, and i = 3
    // closes quad 2.
    for (std::size_t i = 1; i <= quads_.size(); ++i) {
        if (i == quads_.size() || quadStyles_[i] != quadStyles_[first]) {
            commands_[run].init(getGlobalZOrder(), images_.texture.get(), quadStyles_[first].blend,
                                &quads_[first], i - first);
            commands_[run].setColorOffset(quadStyles_[first].colorOffset);
            list.add(commands_[run++], this);
            first = i;
        }
    }
}

// Keeps quads_ and quadStyles_ in step: a skipped slot adds to neither, so one index serves both
// in draw().
void ArmatureDisplay::queueQuads(const Mat4& transform, std::uint8_t opacity) {
    quads_.clear();
    quadStyles_.clear();
    const TextureAtlasData& atlas = *images_.atlas;
    const int atlasWidth = atlas.width > 0 ? atlas.width : images_.texture->pixelsWide();
    const int atlasHeight = atlas.height > 0 ? atlas.height : images_.texture->pixelsHigh();
    const Color3B& tint = getColor();
    for (const int slot : armature_.drawOrder()) {
        const ImageDisplayData* image = armature_.display(slot);
        const AtlasRegion* atlasRegion = region(slot);
        if (!image || !atlasRegion) {
            continue;
        }
        const SlotState& state = armature_.slots()[slot];
        const float shown = static_cast<float>(opacity) / 255;
        const float alpha = std::clamp(state.color.alphaMultiplier, 0.0f, 1.0f) * shown;
        // A positive alpha offset is added on top of the multiplied colour, so it can make a slot
        // visible even when its multiplier is zero.
        if (alpha <= 0 && state.color.alphaOffset <= 0) {
            continue;
        }
        // Colour channels are multiplied by alpha to match the premultiplied textures: a full red
        // multiplier and tint at alpha 0.5 give red 128, not 255.
        const Color4B color{toByte(state.color.redMultiplier * static_cast<float>(tint.r) / 255 * alpha),
                            toByte(state.color.greenMultiplier * static_cast<float>(tint.g) / 255 * alpha),
                            toByte(state.color.blueMultiplier * static_cast<float>(tint.b) / 255 * alpha),
                            toByte(alpha)};
        // The node's tint applies after the slot's colour, so it scales the offsets too.
        const Vec4 offset{state.color.redOffset * static_cast<float>(tint.r) / (255 * 255),
                          state.color.greenOffset * static_cast<float>(tint.g) / (255 * 255),
                          state.color.blueOffset * static_cast<float>(tint.b) / (255 * 255),
                          state.color.alphaOffset / 255 * shown};
        const ImageQuad corners = placeImage(state.displayWorld, *image, *atlasRegion, atlasWidth,
                                             atlasHeight, images_.unitsPerPixel);
        // Armature space is y down, node space y up.
        auto vertex = [&](const QuadCorner& corner) {
            const Vec4 p = transform * Vec4(corner.x, -corner.y, 0.0f, 1.0f);
            return QuadVertex{Vec3(p.x, p.y, p.z), color, Vec2(corner.u, corner.v)};
        };
        // placeImage returns top left, top right, bottom right, bottom left; the quad wants bottom
        // left, bottom right, top left, top right.
        quads_.push_back({vertex(corners[3]), vertex(corners[2]), vertex(corners[0]), vertex(corners[1])});
        const BlendMode blend = armature_.data()->slots[slot].blendMode;
        quadStyles_.push_back(
            {blend == BlendMode::Add ? kBlendAddPremultiplied : kBlendPremultiplied, offset});
    }
}

}  // namespace mv::skeleton
