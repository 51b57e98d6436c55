// Building the built-in programs with their attributes at the engine's fixed locations.
#include "GlesProgram.h"

#include <string>

#include "engine/Log.h"

namespace mv::gles {

namespace {

// Builds a GL program in two halves so the driver can work in between. startBuild issues the
// compiles and the link without asking for any result; finishBuild then reads the statuses, logs
// failures and looks up the uniform locations. The shader names are held only between the two
// calls, and the destructor frees whatever is left.
GLuint compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Asking for the status makes GL wait for the compile, so this belongs in finishBuild. A log
// longer than the 512-byte buffer is cut short.
bool compiled(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        logError("shader does not compile: %s", message);
    }
    return ok == GL_TRUE;
}

}  // namespace

// Needs the GL context to be current. Shader names are 0 after finishBuild, and GL ignores
// deleting 0.
GlesProgram::~GlesProgram() {
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    if (program_) {
        glDeleteProgram(program_);
    }
}

void GlesProgram::startBuild(ProgramType type, const char* fragmentSource) {
    vertex_ = compile(GL_VERTEX_SHADER, ProgramState::vertexShaderSource(type));
    fragment_ = compile(GL_FRAGMENT_SHADER,
                        fragmentSource ? fragmentSource : ProgramState::fragmentShaderSource(type));
    program_ = glCreateProgram();
    glAttachShader(program_, vertex_);
    glAttachShader(program_, fragment_);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program_, kAttributePosition, "a_position");
    glBindAttribLocation(program_, kAttributeColor, "a_color");
    if (type == ProgramType::PositionTextureColor) {
        glBindAttribLocation(program_, kAttributeTexCoord, "a_texCoord");
    }
    glLinkProgram(program_);
}

bool GlesProgram::finishBuild() {
    // When the vertex shader fails, the fragment shader is not asked, so only the first error is
    // logged.
    bool built = compiled(vertex_) && compiled(fragment_);
    // Attached to the program, the shaders go with it.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = 0;
    fragment_ = 0;
    if (!built) {
        return false;
    }
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char message[512] = {};
        glGetProgramInfoLog(program_, sizeof(message), nullptr, message);
        logError("program does not link: %s", message);
        return false;
    }
    // A uniform the program does not have gives -1, which GL ignores when it is set.
    mvp_ = glGetUniformLocation(program_, "u_MVPMatrix");
    texture_ = glGetUniformLocation(program_, "u_texture");
    colorOffset_ = glGetUniformLocation(program_, "u_colorOffset");
    return true;
}

}  // namespace mv::gles
