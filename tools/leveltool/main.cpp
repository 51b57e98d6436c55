// leveltool: validates the level definition, compiles it into the enciphered initial data resource,
// checks that the shipped resource is in step with it, and prints any state file as JSON.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "LevelDefinition.h"
#include "LevelValidator.h"
#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/GameKey.h"
#include "state/StateFile.h"
#include "tools/usage/Usage.h"

namespace {

// The resource must come out the same from the same definition, so its random word is fixed.
constexpr std::int32_t kResourceRandomWord = 0;

// Shown for help and after a wrong command line. The argument counts given here are the ones run
// tests for, so change both together.
constexpr const char* kUsage =
    "usage: leveltool validate DEFINITION.json\n"
    "       leveltool compile DEFINITION.json RESOURCE\n"
    "       leveltool check DEFINITION.json RESOURCE\n"
    "       leveltool dump FILE\n"
    "The key is the build's MIRVALDEX_KEY setting.\n";

// Opened in binary mode because check compares files byte for byte and no line ending may be
// translated. An empty file gives an empty string; only a file that cannot be opened gives null,
// and that is reported here so that callers need not.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "leveltool: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The definition's data when it is well formed and every level can be played; the faults otherwise.
std::optional<StateData> loadDefinition(const std::string& path) {
    std::optional<std::string> text = readFile(path);
    if (!text) {
        return std::nullopt;
    }
    DefinitionResult result = parseDefinition(*text);
    std::vector<std::string> errors = result.errors;
    // The playability check needs complete data, so it runs only on a well-formed definition. Its
    // faults replace an error list that is empty at this point.
    if (result.data) {
        errors = validateLevels(*result.data);
    }
    for (const std::string& error : errors) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    }
    // With no errors the result surely holds data, since parseDefinition withholds it only after
    // recording an error.
    return errors.empty() ? result.data : std::nullopt;
}

// Used by both compile and check, so the two encode the same way. A change here makes check reject
// resources written earlier until they are compiled again.
bool writeResource(const StateData& data, const std::string& path) {
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    if (!StateFile::write(*file, path, data, kResourceRandomWord)) {
        std::fprintf(stderr, "leveltool: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

int validate(const std::string& definition) {
    std::optional<StateData> data = loadDefinition(definition);
    if (!data) {
        return 1;
    }
    int levels = 0;
    for (const auto& [block, list] : data->levels) {
        levels += static_cast<int>(list.size());
    }
    std::printf("%s: %d blocks, %d levels, all playable\n", definition.c_str(), data->blockCount(), levels);
    return 0;
}

// The resource is written only after the definition has passed; with a faulty one the && stops
// first and an existing resource stays untouched.
int compile(const std::string& definition, const std::string& resource) {
    std::optional<StateData> data = loadDefinition(definition);
    return data && writeResource(*data, resource) ? 0 : 1;
}

// Compiles the definition afresh into a temporary file and compares the bytes with the shipped
// resource. This works only because the random word is fixed; with a varying one, equal
// definitions could give different files.
int check(const std::string& definition, const std::string& resource) {
    std::optional<StateData> data = loadDefinition(definition);
    if (!data) {
        return 1;
    }
    // The random number in the name keeps checks that run at the same time from overwriting each
    // other's file.
    std::string fresh = (std::filesystem::temp_directory_path() /
                         ("leveltool-check-" + std::to_string(std::random_device{}()) + ".ini"))
                            .string();
    bool written = writeResource(*data, fresh);
    std::optional<std::string> expected = written ? readFile(fresh) : std::nullopt;
    // Removed as soon as it has been read and before any return below, so no outcome of the
    // comparison leaves it behind. If the write failed and there is no file, remove simply returns
    // false.
    std::filesystem::remove(fresh);
    std::optional<std::string> shipped = readFile(resource);
    // No message is needed here: writeResource or readFile has already named the file that failed.
    if (!expected || !shipped) {
        return 1;
    }
    if (*expected != *shipped) {
        std::fprintf(stderr,
                     "%s is not in step with %s (or was made with another key); remake it with\n"
                     "  leveltool compile %s %s\n",
                     resource.c_str(), definition.c_str(), definition.c_str(), resource.c_str());
        return 1;
    }
    std::printf("%s is in step with %s\n", resource.c_str(), definition.c_str());
    return 0;
}

// Prints a state file in the form parseDefinition reads. It opens the file with the same helper
// settings as writeResource, so it can read what compile wrote.
int dump(const std::string& path) {
    mv::Ref<FileHelper> file = FileHelper::create(true, gameKey());
    StateFile::ReadResult result = StateFile::read(*file, path);
    if (result.status != StateFile::Status::Loaded) {
        std::fprintf(stderr, "leveltool: %s %s\n", path.c_str(), result.problem.c_str());
        return 1;
    }
    std::fputs(printDefinition(result.data).c_str(), stdout);
    // Data that breaks the invariants is still printed, since a dump helps to find the cause. The
    // warning goes to stderr, which keeps the JSON on stdout intact, and the status stays 0.
    if (std::string problem = StateFile::invariantProblem(result.data); !problem.empty()) {
        std::fprintf(stderr, "leveltool: warning: %s %s; the game would keep it aside and start afresh\n",
                     path.c_str(), problem.c_str());
    }
    return 0;
}

// Picks the command by name and exact number of arguments, the program name included. A missing
// command becomes an empty string and falls through to the usage text.
int run(int argc, char** argv) {
    if (tools::answeredHelp(argc, argv, kUsage)) {
        return 0;
    }
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "validate" && argc == 3) {
        return validate(argv[2]);
    }
    if (command == "compile" && argc == 4) {
        return compile(argv[2], argv[3]);
    }
    if (command == "check" && argc == 4) {
        return check(argv[2], argv[3]);
    }
    if (command == "dump" && argc == 3) {
        return dump(argv[2]);
    }
    std::fputs(kUsage, stderr);
    // Status 2 marks a wrong command line, apart from the 1 that the commands return for failed
    // work.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int status = run(argc, argv);
    // Drained only after run has returned, when the commands' own mv::Ref handles are gone. The
    // status is kept aside so that it still reaches the caller.
    mv::AutoreleasePool::instance().drain();
    return status;
}
