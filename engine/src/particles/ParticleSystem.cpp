// The emitter node: birth point in the chosen space, auto-removal, and the quad batch.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/ScreenScale.h"
#include "engine/Assert.h"
#include "engine/DrawList.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

namespace mv {

namespace {

// Textures and vertex colours are premultiplied, so adding is One + One.
constexpr BlendFunc kBlendPremultipliedAdditive{BlendFactor::One, BlendFactor::One};

// Adding a half before the cast rounds to nearest instead of down: 0.5 gives 127.5 + 0.5, which is
// 128. The clamp keeps the result within 0 to 255.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The node's opacity scales alpha first, and that alpha then scales the colour. Full red with
// alpha 0.5 at opacity 1 becomes 128, 0, 0, 128, so a fading particle adds less light even under
// One + One, which ignores alpha.
Color4B premultiplied(const Vec4& color, float opacity) {
    const float alpha = color.a * opacity;
    return {toByte(color.r * alpha), toByte(color.g * alpha), toByte(color.b * alpha), toByte(alpha)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const ParticleSettings& settings) {
    auto* system = new ParticleSystem(settings);
    return adopt(system, system->init());
}

// One number from the engine seeds the simulation, whose later draws come from its own generator.
ParticleSystem::ParticleSystem(const ParticleSettings& settings)
    : simulation_(settings, static_cast<std::uint32_t>(Random::engine()())) {}

// Reads the simulation's copy of the settings, which its constructor has already checked. Births
// stop at maxParticles, so the room reserved here covers the quads of a full emitter.
bool ParticleSystem::init() {
    const ParticleSettings& settings = simulation_.settings();
    MV_ASSERT(!settings.texture.empty(), "an emitter needs a particle texture");
    texture_ = TextureCache::instance().get(settings.texture);
    quads_.reserve(static_cast<std::size_t>(settings.maxParticles));
    scheduleUpdate();
    return true;
}

// Only births end. Later updates still age and move the live particles until their time runs out.
void ParticleSystem::stopSystem() {
    simulation_.stop();
}

// The birth point is taken anew each frame, so a moving emitter in scene space leaves its
// particles behind. Removal stays last because the parent may hold the last reference to this
// node.
void ParticleSystem::update(float dt) {
    simulation_.update(dt, birthPoint());
    if (simulation_.settings().autoRemove && simulation_.isFinished()) {
        removeFromParent();
    }
}

// In emitter space the origin is enough, since the node's transform is applied when the quads are
// built. In scene space the node's position has to be fixed at birth.
Point ParticleSystem::birthPoint() const {
    return simulation_.settings().space == ParticleSpace::Scene ? convertToWorldSpace(Point(0.0f, 0.0f))
                                                                : Point(0.0f, 0.0f);
}

void ParticleSystem::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    if (simulation_.particles().empty() || opacity == 0) {
        return;
    }
    buildQuads(transform, opacity);
    const BlendFunc blend =
        simulation_.settings().additive ? kBlendPremultipliedAdditive : kBlendPremultiplied;
    // The command is handed the address and count of quads_, so buildQuads has to run before this.
    command_.init(getGlobalZOrder(), texture_->reducedFor(texelsPerPixel(transform)), blend, quads_.data(),
                  quads_.size());
    list.add(command_, this);
}

// All particles share one texture, so the largest decides how far it may be reduced without
// blurring. A 64 by 32 texture on a particle of 16 units at 2 pixels per unit gives 64 / 32 = 2
// texels per pixel. If every size is zero the answer is 1.
float ParticleSystem::texelsPerPixel(const Mat4& transform) const {
    float largest = 0.0f;
    for (const Particle& particle : simulation_.particles()) {
        largest = std::max(largest, particle.size);
    }
    // The size is the texture's longer side.
    float texels = static_cast<float>(std::max(texture_->pixelsWide(), texture_->pixelsHigh()));
    float pixels = largest * screenPixelsPerUnit(transform);
    return pixels > 0.0f ? texels / pixels : 1.0f;
}

void ParticleSystem::buildQuads(const Mat4& transform, std::uint8_t opacity) {
    // Particles in emitter space take the node's whole transform. Those in scene space keep the scene
    // point they were born at and stay upright, but their spread, travel and size follow the
    // emitter's scale, so a small star trails small sparks.
    const bool inScene = simulation_.settings().space == ParticleSpace::Scene;
    Mat4 toWorld = transform;
    if (inScene) {
        // The length of the first column is the scale along x, free of any rotation. It is used
        // for both axes, so an uneven scale follows x.
        const float scale = glm::length(Vec3(transform[0]));
        toWorld = glm::scale(Mat4(1.0f), Vec3(scale, scale, 1.0f));
    }
    const Size texture = texture_->contentSize();
    // A 64 by 32 texture has aspect 0.5 and half extents 0.5 and 0.25; a 32 by 64 one has aspect 2
    // and 0.25 and 0.5. A texture with no width counts as square.
    const float aspect = texture.width > 0.0f ? texture.height / texture.width : 1.0f;
    // The size is the longer side; the texture keeps its proportions.
    const float halfWidth = aspect > 1.0f ? 0.5f / aspect : 0.5f;
    const float halfHeight = aspect > 1.0f ? 0.5f : 0.5f * aspect;
    const Vec3 axisX(toWorld[0]);
    const Vec3 axisY(toWorld[1]);
    const float alpha = static_cast<float>(opacity) / 255.0f;

    quads_.clear();
    for (const Particle& particle : simulation_.particles()) {
        // In scene space the origin is already a world point, so only the offset is scaled, with w
        // = 0 as a direction. In emitter space w = 1 lets the node's translation apply.
        const Vec3 center =
            inScene ? Vec3(particle.origin, 0.0f) + Vec3(toWorld * Vec4(particle.offset, 0.0f, 0.0f))
                    : Vec3(toWorld * Vec4(particle.position(), 0.0f, 1.0f));
        const Vec3 across = axisX * (particle.size * halfWidth);
        const Vec3 up = axisY * (particle.size * halfHeight);
        const Color4B color = premultiplied(particle.color, alpha);
        Quad quad;
        // Texture v runs downward, so the bottom corners take 1 and the top corners 0.
        quad.bottomLeft = {center - across - up, color, {0.0f, 1.0f}};
        quad.bottomRight = {center + across - up, color, {1.0f, 1.0f}};
        quad.topLeft = {center - across + up, color, {0.0f, 0.0f}};
        quad.topRight = {center + across + up, color, {1.0f, 0.0f}};
        quads_.push_back(quad);
    }
}

}  // namespace mv
