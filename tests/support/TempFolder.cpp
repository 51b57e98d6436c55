// Temporary folders for tests.
#include "support/TempFolder.h"

#include <filesystem>
#include <random>

// Makes a directory named by a prefix and a random number, and removes it with the object.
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

std::string TempFolder::emptySubfolder(const std::string& name) const {
    std::string folder = file(name);
    // Clearing first makes a repeated call with the same name start empty; a folder that does not
    // exist yet is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
