// What the box says when the game is started while another copy plays with its data folder. The game's
// own texts are not loaded that early, so the start-up keeps these few sentences itself.
#pragma once

#include <string>

namespace mv {

// Short and friendly for whoever clicked the icon twice, in `language` ("ru", "en"; any other gets
// English), without the folder: the log line names that.
[[nodiscard]] std::string anotherCopyNotice(const std::string& language);

}  // namespace mv
