// GL error checks for debug builds: one log line naming the call site.
#include "gles/GlCheck.h"

#include "engine/Log.h"

namespace mv::gles {

void checkGlError(const char* where) {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        logError("GL error 0x%04x at %s", error, where);
    }
}

}  // namespace mv::gles
