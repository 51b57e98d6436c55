// Cached GL state and the count of calls made.
#include "GlState.h"

#include <algorithm>
#include <cstring>

#include "engine/Assert.h"

namespace mv::gles {

// Filters GL calls through a cache of the last values set, so that a repeated bind, blend, pointer
// or matrix costs no call, and counts the calls that are made. Resetting puts values in the cache
// that no real request matches, which forces the next call of each kind through; the counters are
// left alone and are cleared by takeCounters(). The cache holds only while state changes go
// through this object, or reset() follows those that do not.
void GlState::reset() {
    program_ = kUnknown;
    arrayBuffer_ = kUnknown;
    elementBuffer_ = kUnknown;
    texture_ = kUnknown;
    blendSource_ = kUnknown;
    blendDestination_ = kUnknown;
    enabledKnown_ = false;
    pointers_ = {};
    matrices_ = {};
}

void GlState::useProgram(GLuint program) {
    if (program != program_) {
        glUseProgram(program);
        program_ = program;
        ++calls_;
    }
}

void GlState::bindArrayBuffer(GLuint buffer) {
    if (buffer != arrayBuffer_) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        arrayBuffer_ = buffer;
        ++calls_;
    }
}

void GlState::bindElementBuffer(GLuint buffer) {
    if (buffer != elementBuffer_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        elementBuffer_ = buffer;
        ++calls_;
    }
}

void GlState::bindTexture(GLuint texture) {
    if (texture != texture_) {
        // Unit 0 is the only one in use; it is made active once per frame.
        glBindTexture(GL_TEXTURE_2D, texture);
        texture_ = texture;
        ++calls_;
    }
}

void GlState::blendFunc(GLenum source, GLenum destination) {
    if (source != blendSource_ || destination != blendDestination_) {
        glBlendFunc(source, destination);
        blendSource_ = source;
        blendDestination_ = destination;
        ++calls_;
    }
}

// After a reset each location gets a call; later only the changed bits do. Going from mask 0b111
// to 0b011 makes one call, disabling location 2.
void GlState::enableAttributes(unsigned mask) {
    for (GLuint location = 0; location < kAttributes; ++location) {
        unsigned bit = 1u << location;
        if (enabledKnown_ && (enabled_ & bit) == (mask & bit)) {
            continue;
        }
        if (mask & bit) {
            glEnableVertexAttribArray(location);
        } else {
            glDisableVertexAttribArray(location);
        }
        ++calls_;
    }
    enabled_ = mask;
    enabledKnown_ = true;
}

void GlState::attributePointer(GLuint location, GLint components, GLenum type, bool normalized,
                               GLsizei stride, std::size_t offset) {
    MV_ASSERT(location < kAttributes, "attribute location beyond the built-in programs'");
    // GL ties an attribute pointer to the array buffer bound at the time of the call, so that
    // buffer is part of the comparison. The same layout in another buffer is sent again.
    AttributePointer wanted{arrayBuffer_, components, type, normalized, stride, offset};
    if (pointers_[location] == wanted) {
        return;
    }
    glVertexAttribPointer(location, components, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    pointers_[location] = wanted;
    ++calls_;
}

void GlState::mvpMatrix(GLuint program, GLint location, const float* matrix) {
    auto slot = std::find_if(matrices_.begin(), matrices_.end(),
                             [&](const ProgramMatrix& m) { return m.program == program; });
    // A program's first matrix since the reset takes a free slot and is sent without comparing. A
    // further program with no slot left trips the assertion.
    if (slot == matrices_.end()) {
        slot = std::find_if(matrices_.begin(), matrices_.end(),
                            [](const ProgramMatrix& m) { return m.program == kUnknown; });
        MV_ASSERT(slot != matrices_.end(), "more programs than the built-in ones");
        slot->program = program;
    } else if (std::memcmp(slot->matrix.data(), matrix, sizeof(float) * 16) == 0) {
        return;
    }
    // glUniform calls act on the current program, so it has to be in use before the matrix is
    // sent.
    useProgram(program);
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
    std::memcpy(slot->matrix.data(), matrix, sizeof(float) * 16);
    ++calls_;
}

void GlState::bufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
    ++calls_;
    // Null data only reserves storage: it counts as a call, not as an upload.
    if (data) {
        ++uploads_;
        bytesUploaded_ += bytes;
    }
}

void GlState::bufferSubData(GLenum target, std::size_t offset, std::size_t bytes, const void* data) {
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    ++calls_;
    ++uploads_;
    bytesUploaded_ += bytes;
}

void GlState::drawArrays(GLenum mode, GLint first, GLsizei count) {
    glDrawArrays(mode, first, count);
    ++calls_;
    ++drawCalls_;
}

void GlState::drawElements(GLenum mode, GLsizei count, std::size_t indexOffset) {
    glDrawElements(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(indexOffset));
    ++calls_;
    ++drawCalls_;
}

GlState::Counters GlState::takeCounters() {
    Counters counters{calls_, drawCalls_, uploads_, bytesUploaded_};
    calls_ = 0;
    drawCalls_ = 0;
    uploads_ = 0;
    bytesUploaded_ = 0;
    return counters;
}

}  // namespace mv::gles
