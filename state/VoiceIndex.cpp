// Reading the index of a language's recordings and finding the recordings of a phrase.
#include "state/VoiceIndex.h"

#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"

// Reads tab-separated lines into a map keyed by whether a piece closes its phrase and by its text.
// load() reads a language's file and passes it to parse(); clipsFor() then looks a phrase's pieces
// up in order.
VoiceIndex VoiceIndex::parse(const std::string& text, const std::string& folder) {
    VoiceIndex index;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t first = line.find('\t');
        // Without a first tab npos is carried over, as first + 1 would wrap to 0.
        std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (line.empty() || line[0] == '#' || second == std::string::npos) {
            continue;
        }
        std::string place = line.substr(first + 1, second - first - 1);
        if (place != "end" && place != "lead") {
            continue;
        }
        // A later line with the same place and text replaces the earlier one.
        index.files_[{place == "end", line.substr(second + 1)}] = folder + line.substr(0, first);
    }
    return index;
}

VoiceIndex VoiceIndex::load(const std::string& languageCode) {
    std::string folder = "voice/" + languageCode + "/";
    std::optional<std::string> text = mv::Files::read(mv::Files::fullPath(folder + kFileName), kMaxFileBytes);
    if (!text) {
        mv::logError("the voice has no recordings for the language %s", languageCode.c_str());
        return {};
    }
    return parse(*text, folder);
}

std::optional<std::vector<std::string>> VoiceIndex::clipsFor(const std::vector<std::string>& parts) const {
    std::vector<std::string> clips;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // {"three", "fifteen"} looks up (false, "three"), then (true, "fifteen"); one miss fails
        // the phrase.
        auto found = files_.find({i + 1 == parts.size(), parts[i]});
        if (found == files_.end()) {
            return std::nullopt;
        }
        clips.push_back(found->second);
    }
    return clips;
}
