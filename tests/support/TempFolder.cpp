// Temporary folders for tests.
#include "support/TempFolder.h"

#include <filesystem>
#include <random>

TempFolder::TempFolder(const std::string& prefix) {
    std::random_device entropy;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    path_ = folder.string() + "/";
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}
