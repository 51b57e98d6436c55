// The built-in programs: their attributes, uniforms and shader sources.
#include "engine/ProgramState.h"

#include <cstring>

#include "engine/Assert.h"

namespace mv {

namespace {

// Describes two shader programs, one with vertex colour only and one that also samples a texture.
// Attribute and uniform names are resolved from fixed numbers in the code, without asking GL. Each
// state holds its type, vertex layout and its own copy of the matrix, while the sources are picked
// by type alone.
constexpr int kUniformMvp = 0;
constexpr int kUniformTexture = 1;

const char* const kPositionColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

// GLES fragment shaders have no default float precision, so the varying must state its own.
const char* const kPositionColorFragment = R"(
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

const char* const kPositionTextureColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorFragment = R"(
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

ProgramState* ProgramState::create(ProgramType type) {
    return adopt(new ProgramState(type), true);
}

ProgramState* ProgramState::createPositionColor(std::size_t stride) {
    ProgramState* state = create(ProgramType::PositionColor);
    // Position takes three floats from offset 0 and colour four floats after them, from byte 12
    // with 4-byte floats. GL fills the missing w of a_position with 1. A stride above 28 leaves
    // room for further fields in each vertex.
    state->layout_.setAttribute("a_position", kAttributePosition, VertexFormat::Float3, 0, false);
    state->layout_.setAttribute("a_color", kAttributeColor, VertexFormat::Float4, 3 * sizeof(float), false);
    state->layout_.setStride(stride);
    return state;
}

int ProgramState::getAttributeLocation(const std::string& name) const {
    if (name == "a_position") {
        return kAttributePosition;
    }
    if (name == "a_color") {
        return kAttributeColor;
    }
    // Only the textured program declares this attribute; for the other one the name falls through
    // to -1, as an unknown name does.
    if (name == "a_texCoord" && type_ == ProgramType::PositionTextureColor) {
        return kAttributeTexCoord;
    }
    return -1;
}

UniformLocation ProgramState::getUniformLocation(const std::string& name) const {
    if (name == "u_MVPMatrix") {
        return {kUniformMvp};
    }
    if (name == "u_texture" && type_ == ProgramType::PositionTextureColor) {
        return {kUniformTexture};
    }
    return {};
}

void ProgramState::setUniform(UniformLocation location, const void* data, std::size_t bytes) {
    MV_ASSERT(location.valid(), "setUniform with a location the program does not have");
    if (location.index == kUniformMvp) {
        // Checked before the copy, because memcpy takes its length from the caller. The matrix is
        // copied, so the caller's data need not outlive the call.
        MV_ASSERT(bytes == sizeof(mvp_), "u_MVPMatrix takes 16 floats (64 bytes)");
        std::memcpy(mvp_, data, bytes);
    }
    // The sampler is always texture unit 0: nothing to keep.
}

const char* ProgramState::vertexShaderSource(ProgramType type) {
    // Must choose by the same test as fragmentShaderSource, since the varyings of the two shaders
    // have to match.
    return type == ProgramType::PositionColor ? kPositionColorVertex : kPositionTextureColorVertex;
}

const char* ProgramState::fragmentShaderSource(ProgramType type) {
    return type == ProgramType::PositionColor ? kPositionColorFragment : kPositionTextureColorFragment;
}

}  // namespace mv
