// The picture tools' language option, --lang CODE: pictures of the game in any language of the game's
// language table; English without it, as the README shows the game.
#pragma once

#include <string>

namespace shots {

// What --help says of the option, with the codes the table has.
[[nodiscard]] std::string languageOptionHelp();

// Takes --lang and its value out of the command line into `language`, closing the arguments up behind
// it; `language` stays as it is without the option. False, with the reason and the codes the table has
// on standard error, when its value is missing or no language the game speaks.
[[nodiscard]] bool takeLanguageOption(int& argc, char** argv, std::string& language, const char* tool);

}  // namespace shots
