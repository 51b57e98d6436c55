// The renderer's three programs: textured quads, textured quads with a colour offset, and coloured
// meshes.
#pragma once

#include "GlesProgram.h"
#include "engine/ProgramState.h"

namespace mv::gles {

class BuiltInPrograms {
public:
    // The sources to the driver, which builds them until finishBuilding asks for them.
    void startBuilding();
    // False (logged) when one does not build; then each sampler is set to texture unit 0.
    [[nodiscard]] bool finishBuilding();

    // Quads with a colour offset have their own program; plain ones keep the cheaper one.
    [[nodiscard]] const GlesProgram& forQuads(bool colorOffset) const;
    // What a custom command of `type` draws with.
    [[nodiscard]] const GlesProgram& forMeshes(ProgramType type) const;

private:
    GlesProgram quad_;
    GlesProgram colorOffset_;
    GlesProgram color_;
};

}  // namespace mv::gles
