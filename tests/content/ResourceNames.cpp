// Finds resource names in source text, and lists every resource the game is known to need.
#include "ResourceNames.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace mv::content {
namespace fs = std::filesystem;

std::set<std::string> namesInText(const std::string& text) {
    // The path must start right after the opening quote and run to the closing one with no space
    // or backslash, so "img/a b.png" yields nothing. Group 1 leaves the quotes out, and the + asks
    // for at least one character after the slash.
    static const std::regex literal(R"re("((?:img|sound|fonts|anim|res)/[^"\\\s]+)")re");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator();
         ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

std::set<std::string> namesInSources(const fs::path& sourceRoot, const std::vector<std::string>& folders) {
    std::set<std::string> names;
    for (const auto& folder : folders) {
        // Iterating over a folder that doesn't exist would throw, so this test must come first.
        if (!fs::is_directory(sourceRoot / folder)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The names are copies, so they outlive the temporary text they were found in; one
            // already in the set is not added twice.
            names.merge(namesInText(text.str()));
        }
    }
    return names;
}

const std::vector<std::string>& requiredNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {
            // Clocks
            "img/clock_bg.png", "img/clock_stick.png", "img/clock_spot.png", "img/hour_arrow.png",
            "img/minute_arrow.png", "img/center_clock.png", "img/d_clc_bg.png", "img/d_column.png",
            "img/btn_round.png", "img/btn_round_press.png",
            // Menus, lesson and garden
            "img/cloud.png", "img/lock.png", "img/lvl_button.png", "img/sstar.png", "img/sstar_out.png",
            "img/star.png", "img/star_out.png", "img/back.png", "img/ok.png", "img/replay.png",
            "img/forward.png", "img/cancel.png", "img/particle.png", "img/particle_s.png", "img/sun.png",
            "img/moon.png", "img/menu_play.png", "img/menu_hour.png", "img/menu_minute.png",
            "img/menu_time.png", "img/menu_journal.png", "img/speaker.png", "img/voice_off.png",
            // Sounds, font, the bird and the initial data
            "sound/xylophone-e1.mp3", "sound/xylophone-g.mp3", "sound/xylophone-c2.mp3",
            "sound/xylophone-sweep.mp3", "sound/wrong_message.mp3", "fonts/foo_regular.ttf",
            "anim/BIRD_ske.json", "anim/BIRD_tex.json", "res/mirvaldex.ini"};
        for (int digit = 0; digit <= 9; ++digit) {
            list.push_back("img/d_" + std::to_string(digit) + ".png");
        }
        return list;
    }();
    return names;
}

std::vector<std::string> expand(const fs::path& root, const std::string& name) {
    // Matches %i, %d and widths such as %02d, but no other conversion, such as %s.
    static const std::regex placeholder(R"(%[0-9]*[id])");
    const bool isPrefix = !fs::path(name).has_extension();
    // A plain name comes back without a look at the disk, so a missing file still yields its name
    // here.
    if (!isPrefix && !std::regex_search(name, placeholder)) {
        return {name};
    }
    // Escape the pattern's other characters, then let each placeholder match a number.
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // Escaping has to come first, or it would also escape the number pattern put in next; a
    // placeholder passes through it unchanged, as % is not a special character. "img/d_%i.png"
    // becomes "img/d_%i\.png", then "img/d_-?[0-9]+\.png", which fits img/d_7.png but not
    // img/d_column.png. The prefix "img/d_" becomes "img/d_.+" and fits both.
    const std::string escaped = std::regex_replace(name, special, R"(\$&)");
    const std::regex pattern(std::regex_replace(escaped, placeholder, "-?[0-9]+") + (isPrefix ? ".+" : ""));
    std::vector<std::string> files;
    const fs::path folder = root / fs::path(name).parent_path();
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Rebuilt from the name's own folder rather than the entry's path, so that it is
            // relative to root, like the pattern and the names returned.
            const std::string candidate =
                fs::path(name).parent_path().string() + "/" + entry.path().filename().string();
            if (std::regex_match(candidate, pattern)) {
                files.push_back(candidate);
            }
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable. It goes by characters,
    // so img/d_10.png comes before img/d_2.png.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace mv::content
