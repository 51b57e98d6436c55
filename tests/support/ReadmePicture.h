// Where a test that draws a README picture saves it: MIRVALDEX_SCREENSHOT_DIR when scripts/screenshots.sh
// asks for the pictures, else the test temp folder, so that a plain test run leaves docs/images alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace readmetest {

inline std::string picturePath(const std::string& file) {
    const char* folder = std::getenv("MIRVALDEX_SCREENSHOT_DIR");
    return (folder ? std::string(folder) + "/" : ::testing::TempDir()) + file;
}

}  // namespace readmetest
