// The resource names the game uses: those written in its source code, and the full list it needs.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace mv::content {

// Every string literal in `text` that names a resource under img/, sound/, fonts/, anim/ or res/
// ("img/back.png", "img/d_%i.png"); bare folder prefixes such as "img/" are not names.
std::set<std::string> namesInText(const std::string& text);

// namesInText over every .h and .cpp below the given folders of the source tree (missing folders are
// skipped, as layers land one by one).
std::set<std::string> namesInSources(const std::filesystem::path& sourceRoot,
                                     const std::vector<std::string>& folders);

// Every resource the game needs, with the digit pattern spelled out.
const std::vector<std::string>& requiredNames();

// A name with a printf placeholder ("img/d_%i.png") stands for the files that match it under `root`,
// and so does a name without an extension ("img/d_", the start of names the code builds) for the files
// it begins; any other name stands for itself. Empty when a pattern matches no file.
std::vector<std::string> expand(const std::filesystem::path& root, const std::string& name);

}  // namespace mv::content
