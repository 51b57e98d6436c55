// The libraries the checks decode with, started once for the whole test run, and the resource root.
#pragma once

#include <filesystem>

namespace mv::content {

// MIRVALDEX_RESOURCES when set, else the repository's resources/ folder.
std::filesystem::path resourceRoot();

}  // namespace mv::content
