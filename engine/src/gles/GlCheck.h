// GL error checks, compiled in debug builds only.
#pragma once

#include <GLES2/gl2.h>

namespace mv::gles {

void checkGlError(const char* where);

}  // namespace mv::gles

#ifdef NDEBUG
#define MV_GL_CHECK(where) ((void)0)
#else
#define MV_GL_CHECK(where) ::mv::gles::checkGlError(where)
#endif
