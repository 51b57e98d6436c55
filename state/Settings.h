// The player's settings, kept across runs in a small file of their own beside the progress
// ("mirvaldex-settings.txt", plain text: a first line naming the format, then one "name value" line
// each), written the same safe way as the progress, whose file they never touch.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

struct SettingsData {
    // The steps switch scanning may take, in seconds.
    static constexpr std::array<float, 3> kScanSteps{1.0f, 1.5f, 2.5f};

    bool voice = true;  // the voice speaks
    // Switch scanning: the focus steps through the scene by itself, every `scanStep` seconds (one of
    // kScanSteps), and one key presses.
    bool scanning = false;
    float scanStep = 1.5f;

    bool operator==(const SettingsData&) const = default;
};

class Settings {
public:
    static constexpr const char* kFileName = "mirvaldex-settings.txt";
    static constexpr const char* kFormat = "mirvaldex settings 1";
    // No settings file a game writes comes near this; a larger one is not ours.
    static constexpr std::size_t kMaxFileSize = 4096;

    // The settings of the file `path`; the defaults until `load`.
    explicit Settings(std::string path);
    // In the data folder as it is on the first call; null path (defaults, never saved) when the system
    // has no data folder.
    static Settings& instance();
    // Forgets the instance, so that the next `instance` reads the data folder again (tests use a folder
    // each); the game never does this.
    static void destroyInstance();

    // Reads the file. A missing one gives the defaults. One that is damaged or not ours (another first
    // line, a line that is no "name value", a value its setting cannot take, too large, not a regular
    // file) is kept aside as
    // "<file>.bad" and the defaults are used, in one log line; one that cannot be read (permissions, an
    // I/O error) is left as it is, the defaults are used and this run saves none, in one log line.
    void load();
    // Writes the file beside the old one and renames it over only once it is on disk; false (logged)
    // when it cannot, the old file kept.
    bool save();

    [[nodiscard]] const SettingsData& data() const { return data_; }
    // Change and save. A scan step that is none of kScanSteps is a programming error.
    bool setVoice(bool on);
    bool setScanning(bool on, float step);

    // The text of the file, and the settings a text holds (empty when it is damaged or not ours).
    [[nodiscard]] static std::string format(const SettingsData& data);
    [[nodiscard]] static std::optional<SettingsData> parse(const std::string& text);

private:
    std::string path_;
    SettingsData data_;
    bool keeps_ = true;
};
