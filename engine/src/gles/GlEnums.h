// The engine's drawing enums as GL names them.
#pragma once

#include <GLES2/gl2.h>

#include "engine/BlendFunc.h"
#include "engine/CustomCommand.h"
#include "engine/VertexBuffer.h"
#include "engine/VertexLayout.h"

namespace mv::gles {

[[nodiscard]] GLenum blendFactorOf(BlendFactor factor);
[[nodiscard]] GLenum primitiveOf(Primitive primitive);
[[nodiscard]] GLenum usageOf(BufferUsage usage);

// How GL reads one vertex attribute of `format`.
struct AttributeFormat {
    GLint components = 0;
    GLenum type = GL_FLOAT;
};
[[nodiscard]] AttributeFormat attributeFormatOf(VertexFormat format);

}  // namespace mv::gles
