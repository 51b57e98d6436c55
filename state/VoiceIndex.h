// The index of one language's recordings (voice/<language>/clips.txt): which file says a piece of a
// phrase, as the close of the phrase or as a piece that more follows.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class VoiceIndex {
public:
    static constexpr const char* kFileName = "clips.txt";
    // The largest index read: some twenty times the Russian one, which names every recording.
    static constexpr std::size_t kMaxFileBytes = 128 * 1024;

    // From the index's lines "FILE<TAB>end|lead<TAB>TEXT" ('#' opens a comment line); the files are
    // named below `folder` ("voice/en/"). Lines of another form are left out.
    static VoiceIndex parse(const std::string& text, const std::string& folder);
    // The index of the language's folder under the resources; empty (logged) when it cannot be read or
    // is larger than kMaxFileBytes.
    static VoiceIndex load(const std::string& languageCode);

    // The recordings that say the pieces one after another, the last as the close; empty when a piece
    // has none.
    [[nodiscard]] std::optional<std::vector<std::string>> clipsFor(
        const std::vector<std::string>& parts) const;
    [[nodiscard]] std::size_t size() const { return files_.size(); }

private:
    // (closes the phrase, text) to the recording's resource name.
    std::map<std::pair<bool, std::string>, std::string> files_;
};
