// Building the built-in programs with their attributes at the engine's fixed locations.
#include "GlesProgram.h"

#include <string>

#include "engine/Log.h"

namespace mv::gles {

namespace {

// Compiles a vertex and a fragment shader, links them into a program and looks up its uniforms. A
// stage that fails is logged and comes back as 0, which build() turns into false. The program
// object is owned from its creation on, so the destructor frees it even when linking failed.
GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        logError("shader does not compile: %s", message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlesProgram::~GlesProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool GlesProgram::build(ProgramType type, const char* fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, ProgramState::vertexShaderSource(type));
    GLuint fragment = compile(GL_FRAGMENT_SHADER,
                              fragmentSource ? fragmentSource : ProgramState::fragmentShaderSource(type));
    if (!vertex || !fragment) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram; later
    // bindings would not change this program.
    glBindAttribLocation(program_, kAttributePosition, "a_position");
    glBindAttribLocation(program_, kAttributeColor, "a_color");
    if (type == ProgramType::PositionTextureColor) {
        glBindAttribLocation(program_, kAttributeTexCoord, "a_texCoord");
    }
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here and lives on until the program goes, so
    // nothing else has to keep its name.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = {};
        glGetProgramInfoLog(program_, sizeof(message), nullptr, message);
        logError("program does not link: %s", message);
        return false;
    }
    // A uniform the linked program does not use gives -1, which GL ignores when a value is set.
    mvp_ = glGetUniformLocation(program_, "u_MVPMatrix");
    texture_ = glGetUniformLocation(program_, "u_texture");
    colorOffset_ = glGetUniformLocation(program_, "u_colorOffset");
    return true;
}

}  // namespace mv::gles
