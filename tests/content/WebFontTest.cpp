// The web build's font, cut to the characters the game shows: it draws every one of them, and it goes
// by a name of its own, as the font's licence asks of a modified version. The site is the one the
// build was told of (MIRVALDEX_WEB_SITE); the font is read out of its first package.
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ResourceCheck.h"

namespace mv::content {
namespace {
namespace fs = std::filesystem;

constexpr const char* kFont = "fonts/foo_regular.ttf";

// The bytes of `name` in a resource package (app/web/PackResources.py): a four-byte little-endian
// length, the JSON index of that length, then the files' bytes in the index's order.
std::string packedFile(const fs::path& package, const std::string& name) {
    std::ifstream in(package, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    if (bytes.size() < 4) {
        return "";
    }
    std::uint32_t indexLength = 0;
    for (int i = 3; i >= 0; --i) {
        indexLength = (indexLength << 8) | static_cast<unsigned char>(bytes[i]);
    }
    const auto index = nlohmann::json::parse(bytes.substr(4, indexLength), nullptr, false);
    std::size_t offset = 4 + indexLength;
    for (const auto& file : index.value("files", nlohmann::json::array())) {
        const std::size_t size = file.value("size", std::size_t{0});
        if (file.value("path", "") == name) {
            return offset + size <= bytes.size() ? bytes.substr(offset, size) : "";
        }
        offset += size;
    }
    return "";
}

TEST(WebFontTest, TheCutFontDrawsEveryShownCharacterUnderANameOfItsOwn) {
    const fs::path site = MIRVALDEX_WEB_SITE;
    if (site.empty()) {
        GTEST_SKIP() << "no web build named (configure with -DMIRVALDEX_WEB_SITE=<web build>/site)";
    }
    // The package holds the font under the desktop's name, cut at the web build: a character the texts
    // gained since is in it once that build is made again.
    const std::string remake = "; the web build cuts it from resources/" + std::string(kFont) +
                               " (app/web/CutFont.py): make it again with scripts/web.sh " +
                               site.parent_path().string() + " (as scripts/test.sh does)";
    const std::string font = packedFile(site / "mirvaldex.data", kFont);
    ASSERT_FALSE(font.empty()) << site / "mirvaldex.data"
                               << " holds no web font " << kFont << remake;

    const fs::path root = fs::path(testing::TempDir()) / "web-font";
    fs::create_directories(root / "fonts");
    std::ofstream(root / kFont, std::ios::binary) << font;
    EXPECT_EQ(checkResource(root, kFont), "") << "the web font of " << site / "mirvaldex.data" << remake;

    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> opened(TTF_OpenFont((root / kFont).c_str(), 40),
                                                               TTF_CloseFont);
    ASSERT_TRUE(opened) << TTF_GetError();
    const std::string family = TTF_FontFaceFamilyName(opened.get());
    for (const char* reserved : {"Andika", "SIL"}) {
        EXPECT_EQ(family.find(reserved), std::string::npos) << family;
    }
}

}  // namespace
}  // namespace mv::content
