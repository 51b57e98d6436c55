// The later resource package, as the page's loader reports it.
#include "platform/web/LaterResources.h"

#include <emscripten/emscripten.h>

namespace mv::web {

namespace {

// clang-format off
EM_JS(int, laterPackagePending, (), {
    return Module.mirvaldexResources && Module.mirvaldexResources.pending ? 1 : 0;
});
// clang-format on

}  // namespace

bool laterResourcesPending() {
    return laterPackagePending() != 0;
}

}  // namespace mv::web
