// Reading, checking and writing the settings file. Each setting is one entry of the table below: one
// more setting is one more entry and one more field.
#include "state/Settings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <sstream>

#include "engine/Assert.h"
#include "engine/FileEntry.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

// Holds the settings in memory and mirrors them in a small text file: a format line, then one
// "name value" line per table entry. Writing walks the table; parsing looks each name up in it.
// Loading starts from the defaults and replaces them only with a completely parsed file, while the
// setters change the data and save at once. Whether a save writes rests on `keeps_`, which loading
// clears when the path cannot be examined or the file cannot be read, so that later saves leave
// that file alone.
struct Entry {
    const char* name;
    std::string (*write)(const SettingsData& data);
    // False when the text is no value of the setting.
    bool (*read)(const std::string& value, SettingsData& data);
};

bool readSwitch(const std::string& value, bool& to) {
    if (value != "on" && value != "off") {
        return false;
    }
    to = value == "on";
    return true;
}

std::string switchText(bool on) {
    return on ? "on" : "off";
}

// "1", "1.5", "2.5".
std::string stepText(float seconds) {
    char text[16];
    // %g drops trailing zeros, so 1.0 is written "1"; since readStep compares against this same
    // text, "1.0" in a file is refused.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

// The step is read by its text, so that only the steps the game offers are taken.
bool readStep(const std::string& value, float& to) {
    for (float step : SettingsData::kScanSteps) {
        if (value == stepText(step)) {
            to = step;
            return true;
        }
    }
    return false;
}

// "on 1.5": whether it scans, and its step.
bool readScanning(const std::string& value, SettingsData& data) {
    std::size_t space = value.find(' ');
    // A refused step can leave `data.scanning` already changed; parse then discards its whole
    // `data`, so nothing half-read gets out.
    return space != std::string::npos && readSwitch(value.substr(0, space), data.scanning) &&
           readStep(value.substr(space + 1), data.scanStep);
}

const std::array<Entry, 2> kEntries = {{
    {"voice", [](const SettingsData& data) { return switchText(data.voice); },
     [](const std::string& value, SettingsData& data) { return readSwitch(value, data.voice); }},
    {"scanning",
     [](const SettingsData& data) { return switchText(data.scanning) + " " + stepText(data.scanStep); },
     readScanning},
}};

const Entry* entryNamed(const std::string& name) {
    for (const Entry& entry : kEntries) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

std::unique_ptr<Settings>& theInstance() {
    static std::unique_ptr<Settings> settings;
    return settings;
}

}  // namespace

// An empty path means there is nowhere to write: load keeps the defaults and save returns false.
Settings::Settings(std::string path) : path_(std::move(path)), keeps_(!path_.empty()) {}

Settings& Settings::instance() {
    std::unique_ptr<Settings>& settings = theInstance();
    if (!settings) {
        const std::string& folder = mv::Files::writablePath();
        settings = std::make_unique<Settings>(folder.empty() ? "" : folder + kFileName);
    }
    return *settings;
}

// References obtained from instance() dangle after this; the next call builds a new object, which
// needs its own load().
void Settings::destroyInstance() {
    theInstance().reset();
}

std::string Settings::format(const SettingsData& data) {
    std::string text = std::string(kFormat) + "\n";
    for (const Entry& entry : kEntries) {
        text += std::string(entry.name) + " " + entry.write(data) + "\n";
    }
    return text;
}

// A line that is not "name value", a name given twice or a value its setting cannot take makes the file
// damaged. A name this game does not know is passed over: a later game's file keeps its own settings
// and gives this one the settings both know.
std::optional<SettingsData> Settings::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kFormat) {
        return std::nullopt;
    }
    // Starts from the defaults, so a setting the file does not mention keeps its default value.
    SettingsData data;
    std::set<std::string> seen;
    while (std::getline(lines, line)) {
        std::size_t space = line.find(' ');
        // Refuses " on", "voice", "voice " and an empty line. Only the first space splits, so
        // "scanning on 1.5" gives the name "scanning" and the value "on 1.5".
        if (space == 0 || space == std::string::npos || space + 1 == line.size()) {
            return std::nullopt;
        }
        std::string name = line.substr(0, space);
        // Names are recorded before the table lookup, so a repeated unknown name is refused too.
        if (!seen.insert(name).second) {
            return std::nullopt;
        }
        const Entry* entry = entryNamed(name);
        if (entry && !entry->read(line.substr(space + 1), data)) {
            return std::nullopt;
        }
    }
    return data;
}

void Settings::load() {
    // Reset first, so that every early return below leaves the defaults in force.
    data_ = SettingsData{};
    if (path_.empty()) {
        return;
    }
    mv::FileEntry entry = mv::FileEntry::inspect(path_);
    std::string problem;
    switch (entry.kind) {
        case mv::FileEntry::Kind::Missing:
            // `keeps_` stays as it was, so the first save can create the file.
            return;
        case mv::FileEntry::Kind::Unreachable:
            keeps_ = false;
            mv::logError(
                "cannot look at the settings file %s: %s; playing with the default settings, "
                "this run's changes will not be kept",
                path_.c_str(), entry.error.c_str());
            return;
        case mv::FileEntry::Kind::Other:
            problem = "is not a regular file";
            break;
        case mv::FileEntry::Kind::Regular:
            // The size is checked before reading, so an oversized file is never pulled into
            // memory.
            if (entry.size > static_cast<std::int64_t>(kMaxFileSize)) {
                problem = "is " + std::to_string(entry.size) + " bytes, more than a settings file has";
            }
            break;
    }
    if (problem.empty()) {
        std::optional<std::string> text = mv::Files::read(path_);
        if (!text) {
            keeps_ = false;
            mv::logError(
                "cannot read the settings file %s; playing with the default settings, this run's "
                "changes will not be kept",
                path_.c_str());
            return;
        }
        if (std::optional<SettingsData> read = parse(*text)) {
            data_ = *read;
            return;
        }
        problem = "is damaged or not ours (it begins \"" + mv::escapedPrefix(*text) + "\")";
    }
    std::string keptAs = mv::FileEntry::keepAside(path_);
    // The temporary string behind c_str() lives until the end of this full expression, so the
    // pointer stays valid throughout the call.
    mv::logError("the settings file %s %s; %s and playing with the default settings", path_.c_str(),
                 problem.c_str(),
                 keptAs.empty() ? "it could not be moved aside" : ("kept it as " + keptAs).c_str());
}

bool Settings::save() {
    if (!keeps_) {
        return false;
    }
    return mv::Files::writeAtomically(path_, format(data_));
}

bool Settings::setVoice(bool on) {
    // The new value applies to this run even when save() returns false.
    data_.voice = on;
    return save();
}

bool Settings::setScanning(bool on, float step) {
    // The step must equal an offered one exactly: readStep would refuse the text of any other, and
    // the next load would then treat the whole file as damaged.
    MV_ASSERT(std::find(SettingsData::kScanSteps.begin(), SettingsData::kScanSteps.end(), step) !=
                  SettingsData::kScanSteps.end(),
              "a scan step the game offers");
    data_.scanning = on;
    data_.scanStep = step;
    return save();
}
