// A compiled built-in program with its uniform locations.
#pragma once

#include <GLES2/gl2.h>

#include "engine/ProgramState.h"

namespace mv::gles {

class GlesProgram {
public:
    GlesProgram() = default;
    ~GlesProgram();
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // False (logged with the compiler's message) when the sources do not build.
    [[nodiscard]] bool build(ProgramType type);
    [[nodiscard]] GLuint id() const { return program_; }
    [[nodiscard]] GLint mvpLocation() const { return mvp_; }
    [[nodiscard]] GLint textureLocation() const { return texture_; }

private:
    GLuint program_ = 0;
    GLint mvp_ = -1;
    GLint texture_ = -1;
};

}  // namespace mv::gles
