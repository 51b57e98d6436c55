// Temporary folders and byte-level file access for the state tests.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

// Makes a randomly named directory that lives as long as its object, and moves whole files in and
// out in binary mode so that no byte is translated.
TempFolder::TempFolder() {
    std::random_device entropy;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mirvaldex-state-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    path_ = folder.string() + "/";
}

TempFolder::~TempFolder() {
    std::error_code error;
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path_, error);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A failed expectation does not end the function, so an unreadable file still yields an empty
    // string.
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out) << "cannot write " << path;
}
