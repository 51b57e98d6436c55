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

    // Hands the sources to the driver to compile and link in its own time (a browser's GPU process
    // does it beside the page), so that other work may run before finishBuild asks how it went.
    // `fragmentSource`, when given, replaces the type's own fragment shader; the attributes stay the
    // type's.
    void startBuild(ProgramType type, const char* fragmentSource = nullptr);
    // Waits for the build: false (logged with the compiler's message) when the sources do not build.
    [[nodiscard]] bool finishBuild();
    [[nodiscard]] GLuint id() const { return program_; }
    [[nodiscard]] GLint mvpLocation() const { return mvp_; }
    [[nodiscard]] GLint textureLocation() const { return texture_; }
    [[nodiscard]] GLint colorOffsetLocation() const { return colorOffset_; }

private:
    GLuint vertex_ = 0;  // until finishBuild
    GLuint fragment_ = 0;
    GLuint program_ = 0;
    GLint mvp_ = -1;
    GLint texture_ = -1;
    GLint colorOffset_ = -1;  // "u_colorOffset", where the fragment shader has it
};

}  // namespace mv::gles
