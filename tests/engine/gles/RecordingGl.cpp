// The recording GL: the GLES2 entry points the engine calls, each keeping the state GL would or doing
// nothing. Shaders compile, programs link and no error is ever raised.
#include "RecordingGl.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace recording_gl {
namespace {

// Names 1, 2, ... and the lowest one freed comes back first.
class Names {
public:
    // Scans up from 1 for the first unused name, so 0 is never given out, as in GL. With 1, 2 and
    // 3 in use, give(2) makes the next take() return 2 and the one after it 4.
    GLuint take() {
        GLuint name = 1;
        while (used_.count(name)) {
            ++name;
        }
        used_.insert(name);
        return name;
    }
    void give(GLuint name) { used_.erase(name); }

private:
    std::set<GLuint> used_;
};

// The state one GL context would hold, as far as it is followed here. The blend factors start at
// GL_ONE and GL_ZERO, GL's own initial values.
struct Context {
    Names textureNames;
    Names bufferNames;
    GLuint nextObject = 1;  // shaders and programs, never freed here
    GLuint texture = 0;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
    std::map<GLuint, GLsizei> textureWidths;  // texture 0, the default one, takes images too
    std::vector<Draw> draws;

    // The width is looked up when the draw is made, so a later upload to the same texture leaves
    // this record as it was. A texture with no image yet is noted with width 0.
    void noteDraw() {
        auto width = textureWidths.find(texture);
        draws.push_back(
            {texture, width == textureWidths.end() ? 0 : width->second, blendSource, blendDestination});
    }
};

// Built on first use and kept for the whole process, so bindings, names in use and untaken draws
// carry over from one test to the next.
Context& context() {
    static Context instance;
    return instance;
}

// take() marks each name as used before the next is asked for, so the names of one call differ
// from each other.
void generate(Names& names, GLsizei n, GLuint* out) {
    std::generate(out, out + n, [&] { return names.take(); });
}

}  // namespace

// Hands over the list and leaves an empty one in its place, so a second call in a row returns
// nothing.
std::vector<Draw> takeDraws() {
    return std::exchange(context().draws, {});
}

}  // namespace recording_gl

using recording_gl::context;

// What the renderer caches, kept as a context keeps it.

void GL_APIENTRY glBindTexture(GLenum, GLuint texture) {
    // One binding serves all targets and texture units, as glActiveTexture does nothing here.
    context().texture = texture;
}

void GL_APIENTRY glBlendFunc(GLenum source, GLenum destination) {
    // glEnable and glDisable keep nothing, so a draw is noted with these factors whether or not
    // blending is on.
    context().blendSource = source;
    context().blendDestination = destination;
}

void GL_APIENTRY glGenTextures(GLsizei n, GLuint* textures) {
    recording_gl::generate(context().textureNames, n, textures);
}

void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
    for (const GLuint* name = textures; name != textures + n; ++name) {
        // Deleting the bound texture unbinds it, as GL does.
        if (context().texture == *name) {
            context().texture = 0;
        }
        // The width goes with the name: otherwise the next texture to get this name would show the
        // old image's width before its own upload.
        context().textureWidths.erase(*name);
        context().textureNames.give(*name);
    }
}

void GL_APIENTRY glGenBuffers(GLsizei n, GLuint* buffers) {
    recording_gl::generate(context().bufferNames, n, buffers);
}

void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers) {
    for (const GLuint* name = buffers; name != buffers + n; ++name) {
        context().bufferNames.give(*name);
    }
}

void GL_APIENTRY glTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei, GLint, GLenum, GLenum,
                              const void*) {
    // Of the image only the width is kept, so tests that tell images apart must give them
    // different widths.
    context().textureWidths[context().texture] = width;
}

void GL_APIENTRY glDrawArrays(GLenum, GLint, GLsizei) {
    context().noteDraw();
}

void GL_APIENTRY glDrawElements(GLenum, GLsizei, GLenum, const void*) {
    context().noteDraw();
}

// Programs that always build.

GLuint GL_APIENTRY glCreateShader(GLenum) {
    // Counts from 1, since 0 would mean that creation failed.
    return context().nextObject++;
}

GLuint GL_APIENTRY glCreateProgram() {
    return context().nextObject++;
}

void GL_APIENTRY glGetShaderiv(GLuint, GLenum, GLint* value) {
    *value = GL_TRUE;
}

void GL_APIENTRY glGetProgramiv(GLuint, GLenum, GLint* value) {
    *value = GL_TRUE;
}

GLint GL_APIENTRY glGetUniformLocation(GLuint, const GLchar*) {
    // One location for all names will do, as the glUniform calls below do nothing; -1 would mean
    // the uniform was not found.
    return 0;
}

GLenum GL_APIENTRY glGetError() {
    return GL_NO_ERROR;
}

void GL_APIENTRY glGetShaderInfoLog(GLuint, GLsizei, GLsizei*, GLchar*) {}
void GL_APIENTRY glGetProgramInfoLog(GLuint, GLsizei, GLsizei*, GLchar*) {}
void GL_APIENTRY glShaderSource(GLuint, GLsizei, const GLchar* const*, const GLint*) {}
void GL_APIENTRY glCompileShader(GLuint) {}
void GL_APIENTRY glAttachShader(GLuint, GLuint) {}
void GL_APIENTRY glBindAttribLocation(GLuint, GLuint, const GLchar*) {}
void GL_APIENTRY glLinkProgram(GLuint) {}
void GL_APIENTRY glDeleteShader(GLuint) {}
void GL_APIENTRY glDeleteProgram(GLuint) {}

// The rest leaves nothing the tests look at.

void GL_APIENTRY glUseProgram(GLuint) {}
void GL_APIENTRY glBindBuffer(GLenum, GLuint) {}
void GL_APIENTRY glActiveTexture(GLenum) {}
void GL_APIENTRY glEnable(GLenum) {}
void GL_APIENTRY glDisable(GLenum) {}
void GL_APIENTRY glViewport(GLint, GLint, GLsizei, GLsizei) {}
void GL_APIENTRY glScissor(GLint, GLint, GLsizei, GLsizei) {}
void GL_APIENTRY glClear(GLbitfield) {}
void GL_APIENTRY glClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
void GL_APIENTRY glFinish() {}
void GL_APIENTRY glFlush() {}
void GL_APIENTRY glPixelStorei(GLenum, GLint) {}
void GL_APIENTRY glTexParameteri(GLenum, GLenum, GLint) {}
void GL_APIENTRY glTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {
}
// The caller's memory stays as it was, so drawn pixels can't be checked with this GL.
void GL_APIENTRY glReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) {}
void GL_APIENTRY glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
void GL_APIENTRY glBufferSubData(GLenum, GLintptr, GLsizeiptr, const void*) {}
void GL_APIENTRY glEnableVertexAttribArray(GLuint) {}
void GL_APIENTRY glDisableVertexAttribArray(GLuint) {}
void GL_APIENTRY glVertexAttribPointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) {}
void GL_APIENTRY glUniform1i(GLint, GLint) {}
void GL_APIENTRY glUniform4fv(GLint, GLsizei, const GLfloat*) {}
void GL_APIENTRY glUniformMatrix4fv(GLint, GLsizei, GLboolean, const GLfloat*) {}
