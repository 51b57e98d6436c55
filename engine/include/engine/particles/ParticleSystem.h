// A particle emitter in the scene graph: runs a ParticleSimulation on the frame clock and draws its
// particles as one batch of textured quads.
//
//   ParticleSettings puff = ParticleSettings::explosion(40);
//   puff.texture = "img/particle.png";
//   ...
//   auto* emitter = ParticleSystem::create(puff);
//   emitter->setPosition(point);
//   scene->addChild(emitter, 2000);
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/QuadCommand.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/particles/ParticleSimulation.h"

namespace mv {

class ParticleSystem : public Node {
public:
    // Draws its random seed from the process-wide engine, so seeding that repeats the particles.
    static ParticleSystem* create(const ParticleSettings& settings);

    // Ends emission; the live particles play out (and an auto-removing emitter then leaves).
    void stopSystem();
    [[nodiscard]] bool isActive() const { return simulation_.isEmitting(); }
    [[nodiscard]] bool needsEveryFrame() const override { return !simulation_.isFinished(); }
    [[nodiscard]] int getParticleCount() const { return simulation_.liveCount(); }
    [[nodiscard]] const ParticleSimulation& simulation() const { return simulation_; }
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    void update(float dt) override;
    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    explicit ParticleSystem(const ParticleSettings& settings);
    bool init() override;

private:
    // Where particles are born, in the space they live in.
    [[nodiscard]] Point birthPoint() const;
    void buildQuads(const Mat4& transform, std::uint8_t opacity);
    // Of the texture on the largest particle, so that none is drawn from a copy smaller than itself.
    [[nodiscard]] float texelsPerPixel(const Mat4& transform) const;

    ParticleSimulation simulation_;
    Ref<Texture> texture_;
    std::vector<Quad> quads_;
    QuadCommand command_;
};

}  // namespace mv
