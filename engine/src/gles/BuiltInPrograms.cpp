// The renderer's three programs.
#include "BuiltInPrograms.h"

namespace mv::gles {

namespace {

// The offset adds to the straight colour and alpha: undo the premultiplication, add, clamp, redo it.
const char* const kColorOffsetFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_colorOffset;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    vec4 tinted = v_color * texture2D(u_texture, v_texCoord);
    vec3 straight = tinted.a > 0.0 ? tinted.rgb / tinted.a : vec3(0.0);
    float alpha = clamp(tinted.a + u_colorOffset.a, 0.0, 1.0);
    gl_FragColor = vec4(clamp(straight + u_colorOffset.rgb, 0.0, 1.0) * alpha, alpha);
}
)";

}  // namespace

void BuiltInPrograms::startBuilding() {
    quad_.startBuild(ProgramType::PositionTextureColor);
    colorOffset_.startBuild(ProgramType::PositionTextureColor, kColorOffsetFragment);
    color_.startBuild(ProgramType::PositionColor);
    glFlush();  // to the driver now, not with the first call that waits for an answer
}

bool BuiltInPrograms::finishBuilding() {
    if (!quad_.finishBuild() || !colorOffset_.finishBuild() || !color_.finishBuild()) {
        return false;
    }
    // The samplers read unit 0 for the life of the programs.
    for (const GlesProgram* program : {&quad_, &colorOffset_}) {
        glUseProgram(program->id());
        glUniform1i(program->textureLocation(), 0);
    }
    glUseProgram(0);
    return true;
}

const GlesProgram& BuiltInPrograms::forQuads(bool colorOffset) const {
    return colorOffset ? colorOffset_ : quad_;
}

const GlesProgram& BuiltInPrograms::forMeshes(ProgramType type) const {
    return type == ProgramType::PositionColor ? color_ : quad_;
}

}  // namespace mv::gles
