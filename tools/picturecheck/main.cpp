// Compares the pictures scripts/screenshots.sh made with the ones committed, for the test that keeps the
// README's pictures current. Each picture the README shows, each committed one and each made one must be
// all three, and a made picture may differ from the committed one only by what differs between machines.
// Usage: picturecheck README COMMITTED_FOLDER MADE_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "engine/Image.h"
#include "tools/shots/PictureDiff.h"
#include "tools/usage/Usage.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: picturecheck README COMMITTED_FOLDER MADE_FOLDER\n"
    "Checks that the pictures in MADE_FOLDER match the committed ones and those the README shows.\n";

// The software rasteriser compiles its pipelines for the CPU it runs on, and another Mesa or FreeType
// rounds blends, gradients and glyph edges a little differently: a few levels on any pixel, and a full
// change on a few pixels whose centre lies right on an edge. A picture whose content changed moves far
// more pixels than that.
constexpr int kChannelTolerance = 8;
constexpr int kStrayPixels = 16;

std::set<std::string> shownIn(const fs::path& readme) {
    std::ifstream in(readme);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::regex picture(R"(docs/images/([A-Za-z0-9_.-]+\.png))");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), picture); it != std::sregex_iterator();
         ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

std::set<std::string> picturesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// One line for the picture; true when it is shown, committed, made and alike.
bool check(const std::string& name, const std::set<std::string>& shown, const fs::path& committedFolder,
           const fs::path& madeFolder) {
    const bool isShown = shown.count(name) > 0;
    const bool isCommitted = fs::exists(committedFolder / name);
    const bool isMade = fs::exists(madeFolder / name);
    if (!isShown || !isCommitted || !isMade) {
        std::printf("MISSING %s:%s%s%s\n", name.c_str(), isShown ? "" : " not shown in the README,",
                    isCommitted ? "" : " not committed,",
                    isMade ? "" : " not made by scripts/screenshots.sh");
        return false;
    }
    const mv::Image committed = mv::Image::load((committedFolder / name).string());
    const mv::Image made = mv::Image::load((madeFolder / name).string());
    if (committed.empty() || made.empty()) {
        std::printf("UNREADABLE %s\n", name.c_str());
        return false;
    }
    const shots::PictureDifference difference =
        shots::PictureDiff::compare(committed, made, kChannelTolerance);
    const bool alike = difference.sameSize && difference.changed <= kStrayPixels;
    std::printf("%-7s %s: %s\n", alike ? "ok" : "DIFFERS", name.c_str(),
                shots::PictureDiff::describe(difference, committed, made, kChannelTolerance).c_str());
    return alike;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::optional<int> status = tools::plainArgumentsStatus(argc, argv, kUsage, 3, 3)) {
        return *status;
    }
    const fs::path committedFolder = argv[2];
    const fs::path madeFolder = argv[3];
    const std::set<std::string> shown = shownIn(argv[1]);
    if (shown.empty()) {
        std::fprintf(stderr, "picturecheck: %s shows no picture of docs/images\n", argv[1]);
        return 2;
    }
    std::set<std::string> names = shown;
    names.merge(picturesIn(committedFolder));
    names.merge(picturesIn(madeFolder));
    int failed = 0;
    for (const std::string& name : names) {
        failed += check(name, shown, committedFolder, madeFolder) ? 0 : 1;
    }
    if (failed > 0) {
        std::printf(
            "%d of %zu pictures are not current: remake them with ./scripts/screenshots.sh and commit "
            "docs/images (the made ones are in %s)\n",
            failed, names.size(), madeFolder.string().c_str());
        return 1;
    }
    std::printf("all %zu pictures current\n", names.size());
    return 0;
}
