// Every resource the game names in its code, or is known to need, is there and loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ResourceCheck.h"
#include "ResourceNames.h"
#include "SdlLibraries.h"

namespace mv::content {
namespace {
namespace fs = std::filesystem;

// Sends the names found in the game's code, and those of the fixed list, through expand and
// checkResource, gathering the faults into one string so that a single run reports them all. The
// other tests pin down namesInText and expand on small made-up inputs. Only the folders listed
// here are scanned, so names quoted in the tests themselves are not picked up.
const std::vector<std::string> kGameFolders = {"engine", "state",  "clocks", "garden",
                                               "tree",   "lesson", "app"};

// One line per fault, naming the file; empty when every name loads.
std::string faultsOf(const std::vector<std::string>& names) {
    std::string faults;
    for (const auto& name : names) {
        const auto files = expand(resourceRoot(), name);
        // expand returns a plain name unchanged even when no such file exists, so only patterns
        // and names without an extension end up here; a missing plain file is left to
        // checkResource.
        if (files.empty()) {
            faults += name + ": no file matches the pattern\n";
        }
        for (const auto& file : files) {
            if (const std::string fault = checkResource(resourceRoot(), file); !fault.empty()) {
                faults += fault + "\n";
            }
        }
    }
    return faults;
}

TEST(Resources, EveryNameInTheCodeLoads) {
    const auto names = namesInSources(MIRVALDEX_SOURCE_DIR, kGameFolders);
    std::cout << names.size() << " resource names in the code\n";
    EXPECT_EQ(faultsOf({names.begin(), names.end()}), "");
}

TEST(Resources, EveryNameOfTheDesignLoads) {
    EXPECT_EQ(faultsOf(requiredNames()), "");
}

TEST(ResourceNames, FindsQuotedNamesUnderTheResourceFolders) {
    struct Case {
        std::string text;
        std::set<std::string> names;
    };
    const std::vector<Case> cases = {
        {R"(Sprite::create("img/back.png"); play("sound/xylophone-g.mp3");)",
         {"img/back.png", "sound/xylophone-g.mp3"}},
        {R"(format("img/d_%i.png", d); load("anim/BIRD_ske.json", "res/mirvaldex.ini");)",
         {"img/d_%i.png", "anim/BIRD_ske.json", "res/mirvaldex.ini"}},
        {R"(label("fonts/foo_regular.ttf"); const char* kFolder = "img/";)", {"fonts/foo_regular.ttf"}},
        {R"(// a comment about img/back.png without quotes; "textures/x.png"; "myimg/x.png")", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesInText(c.text), c.names) << c.text;
    }
}

TEST(ResourceNames, PatternsStandForTheFilesTheyMatch) {
    const fs::path root = fs::path(testing::TempDir()) / "mirvaldex_patterns";
    fs::remove_all(root);
    fs::create_directories(root / "img");
    // Only the first two fit img/d_%i.png: d_x has no digit, dd_1 has another stem, and
    // d_1.png.bak goes on after the extension.
    for (const char* file : {"d_0.png", "d_7.png", "d_x.png", "dd_1.png", "d_1.png.bak"}) {
        std::ofstream(root / "img" / file) << "x";
    }
    EXPECT_EQ(expand(root, "img/d_%i.png"), (std::vector<std::string>{"img/d_0.png", "img/d_7.png"}));
    EXPECT_EQ(expand(root, "img/back.png"), (std::vector<std::string>{"img/back.png"}));
    // Vectors compare in order, so expand must return its files sorted.
    EXPECT_EQ(expand(root, "img/d_"),
              (std::vector<std::string>{"img/d_0.png", "img/d_1.png.bak", "img/d_7.png", "img/d_x.png"}));
    EXPECT_TRUE(expand(root, "img/leaf_%02d.png").empty());
    EXPECT_TRUE(expand(root, "img/leaf_").empty());
    // No sound folder was created here: a missing folder must give an empty list, not an
    // exception.
    EXPECT_TRUE(expand(root, "sound/note_%i.mp3").empty());
    fs::remove_all(root);
}

}  // namespace
}  // namespace mv::content
