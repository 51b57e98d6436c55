// The engine's drawing enums as GL names them.
#include "GlEnums.h"

namespace mv::gles {

// Translates the engine's blend, primitive, buffer usage and vertex format enums into the values
// GL calls take. Each function is a plain mapping without state, and the switches end in a
// fallback for values outside their enum.
GLenum blendFactorOf(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
    }
    // Reached only by a value that is no named enumerator, such as one cast from an integer. The
    // switch has no default, so compilers can warn when a new factor lacks a case.
    return GL_ONE;
}

GLenum primitiveOf(Primitive primitive) {
    switch (primitive) {
        case Primitive::Triangles:
            return GL_TRIANGLES;
        case Primitive::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case Primitive::Lines:
            return GL_LINES;
    }
    return GL_TRIANGLES;
}

GLenum usageOf(BufferUsage usage) {
    return usage == BufferUsage::Static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
}

// The component count and type are those glVertexAttribPointer expects; whether bytes are scaled
// to 0..1 is decided separately, by the attribute's normalized flag.
AttributeFormat attributeFormatOf(VertexFormat format) {
    switch (format) {
        case VertexFormat::Float2:
            return {2, GL_FLOAT};
        case VertexFormat::Float3:
            return {3, GL_FLOAT};
        case VertexFormat::Float4:
            return {4, GL_FLOAT};
        case VertexFormat::UByte4:
            return {4, GL_UNSIGNED_BYTE};
    }
    return {};
}

}  // namespace mv::gles
