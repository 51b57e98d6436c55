// The picture tools' one argument: the folder the pictures go to, made when it is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"
#include "tools/shots/Shots.h"

namespace {

std::optional<std::string> outputFolderOf(std::string folder) {
    std::string tool = "clockshots";
    char* argv[] = {tool.data(), folder.data()};
    return shots::outputFolder(2, argv, "clockshots");
}

TEST(OutputFolder, AMissingFolderIsMadeWithItsParents) {
    TempFolder temp("mirvaldex-output-folder-");
    const std::string nested = temp.file("pictures/new");
    EXPECT_EQ(outputFolderOf(nested), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(OutputFolder, AFolderThatCannotBeMadeIsRefused) {
    TempFolder temp("mirvaldex-output-folder-");
    std::ofstream(temp.file("plain-file")) << "not a folder";
    EXPECT_EQ(outputFolderOf(temp.file("plain-file/pictures")), std::nullopt);
}

}  // namespace
