// A built-in shader program with its vertex layout and uniform values, as custom commands use it.
// Built-in programs bind their attributes at fixed locations, so the core knows them without GL.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Object.h"
#include "engine/VertexLayout.h"

namespace mv {

enum class ProgramType {
    PositionColor,         // "a_position", "a_color"; "u_MVPMatrix"
    PositionTextureColor,  // "a_position", "a_texCoord", "a_color"; "u_MVPMatrix", "u_texture"
};

struct UniformLocation {
    int index = -1;
    [[nodiscard]] bool valid() const { return index >= 0; }
};

class ProgramState : public Object {
public:
    static ProgramState* create(ProgramType type);
    // The position-colour program laid out for records of three position floats, then four colour
    // floats, `stride` bytes apart.
    static ProgramState* createPositionColor(std::size_t stride);

    [[nodiscard]] ProgramType type() const { return type_; }
    // The attribute's location, or -1 when the program has no such active attribute.
    [[nodiscard]] int getAttributeLocation(const std::string& name) const;
    // Invalid when the program has no such uniform.
    [[nodiscard]] UniformLocation getUniformLocation(const std::string& name) const;
    // Copies the value (a 4x4 float matrix is 64 bytes); asserts the size matches the uniform.
    void setUniform(UniformLocation location, const void* data, std::size_t bytes);
    // The 16 floats last set for "u_MVPMatrix".
    [[nodiscard]] const float* mvpMatrix() const { return mvp_; }

    VertexLayout& vertexLayout() { return layout_; }
    [[nodiscard]] const VertexLayout& vertexLayout() const { return layout_; }

    [[nodiscard]] static const char* vertexShaderSource(ProgramType type);
    [[nodiscard]] static const char* fragmentShaderSource(ProgramType type);

private:
    explicit ProgramState(ProgramType type) : type_(type) {}

    ProgramType type_;
    VertexLayout layout_;
    float mvp_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Fixed attribute locations of the built-in programs.
inline constexpr int kAttributePosition = 0;
inline constexpr int kAttributeColor = 1;
inline constexpr int kAttributeTexCoord = 2;

}  // namespace mv
