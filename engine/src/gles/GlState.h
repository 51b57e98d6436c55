// The GL state the renderer sets, remembered so that a call that would change nothing is not made, and
// every call that is made counted. Only GLES 2.0 core calls: the same code runs on WebGL 1, where each
// call crosses into JavaScript.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace mv::gles {

class GlState {
public:
    // Forgets all it knows: at the start of a frame, GL may have been touched by others.
    void reset();

    void useProgram(GLuint program);
    void bindArrayBuffer(GLuint buffer);
    void bindElementBuffer(GLuint buffer);
    void bindTexture(GLuint texture);
    void blendFunc(GLenum source, GLenum destination);
    // Enables the attribute locations set in `mask` and disables the others.
    void enableAttributes(unsigned mask);
    // For the array buffer bound now.
    void attributePointer(GLuint location, GLint components, GLenum type, bool normalized, GLsizei stride,
                          std::size_t offset);
    // A program's "u_MVPMatrix", sent only when it differs from what that program holds.
    void mvpMatrix(GLuint program, GLint location, const float* matrix);

    void bufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage);
    void bufferSubData(GLenum target, std::size_t offset, std::size_t bytes, const void* data);
    void drawArrays(GLenum mode, GLint first, GLsizei count);
    void drawElements(GLenum mode, GLsizei count, std::size_t indexOffset);

    // Calls the renderer makes directly (frame set-up, scissor, texture uploads).
    void countCalls(int calls) { calls_ += calls; }
    void countUpload(std::size_t bytes) {
        ++uploads_;
        bytesUploaded_ += bytes;
    }

    struct Counters {
        int calls = 0;
        int drawCalls = 0;
        int uploads = 0;
        std::size_t bytesUploaded = 0;
    };
    // Since the last takeCounters.
    Counters takeCounters();

private:
    static constexpr std::size_t kAttributes = 3;
    static constexpr GLuint kUnknown = ~0u;

    struct AttributePointer {
        GLuint buffer = kUnknown;
        GLint components = 0;
        GLenum type = 0;
        bool normalized = false;
        GLsizei stride = 0;
        std::size_t offset = 0;
        friend bool operator==(const AttributePointer&, const AttributePointer&) = default;
    };
    struct ProgramMatrix {
        GLuint program = kUnknown;
        std::array<float, 16> matrix{};
    };

    GLuint program_ = kUnknown;
    GLuint arrayBuffer_ = kUnknown;
    GLuint elementBuffer_ = kUnknown;
    GLuint texture_ = kUnknown;
    GLenum blendSource_ = kUnknown;
    GLenum blendDestination_ = kUnknown;
    unsigned enabled_ = 0;
    bool enabledKnown_ = false;
    std::array<AttributePointer, kAttributes> pointers_{};
    std::array<ProgramMatrix, 3> matrices_{};  // the built-in programs

    int calls_ = 0;
    int drawCalls_ = 0;
    int uploads_ = 0;
    std::size_t bytesUploaded_ = 0;
};

}  // namespace mv::gles
