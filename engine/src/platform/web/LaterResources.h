// Whether the resources that the first frame did not need are still on their way (resources.js).
#pragma once

namespace mv::web {

[[nodiscard]] bool laterResourcesPending();

}  // namespace mv::web
