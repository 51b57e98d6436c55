// The picture tools' command line: the folder the pictures go to, made when it is missing; help on
// standard output, and a usage error for anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/CommandLine.h"
#include "support/TempFolder.h"
#include "tools/shots/Shots.h"

namespace {

// Calls shots::takeOutputFolder with made-up command lines and checks what comes back: no status
// when the tool may go on, otherwise its exit status, with the folder and the text printed.
// takeFolder() captures both output streams around one call and packs the results into an Outcome.
// The test then walks a table of calls whose rows share one temporary folder, so what an earlier
// row makes is still there for a later one.
struct Outcome {
    std::optional<int> status;
    std::string folder, out, err;
};

Outcome takeFolder(std::vector<std::string> arguments, const std::string& defaultFolder) {
    CommandLine line(std::move(arguments));
    Outcome outcome;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    outcome.status = shots::takeOutputFolder(line.argc(), line.argv(),
                                             {"clockshots", "Draws clocks.", defaultFolder}, outcome.folder);
    // Both captures end before the caller checks anything, so failure messages reach the real
    // output.
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

TEST(OutputFolder, IsMadeWhenMissingAndEveryOtherCallEndsTheTool) {
    TempFolder temp("mirvaldex-output-folder-");
    // A plain file where a parent folder would have to be, which makes creating
    // plain-file/pictures fail. The unnamed stream closes, and so writes its text, at the end of
    // this statement.
    std::ofstream(temp.file("plain-file")) << "not a folder";
    // Two missing levels, so the parent has to be made as well.
    const std::string nested = temp.file("pictures/new");
    const std::string fallback = temp.file("default/pictures");
    struct Case {
        std::vector<std::string> arguments;
        std::string defaultFolder;
        std::optional<int> status;
        std::string folder;  // made, when the tool goes on (and has said nothing yet)
        const char* says;    // on standard output for help, on standard error for an error
    };
    // An empty default makes the argument compulsory, and the usage line then shows OUTPUT_FOLDER
    // without brackets; with a default it is shown in brackets.
    const Case cases[] = {
        {{"clockshots", nested}, "", std::nullopt, nested, ""},
        {{"clockshots"}, fallback, std::nullopt, fallback, ""},
        {{"clockshots", temp.file("plain-file/pictures")}, "", 2, "", "cannot make the folder"},
        {{"clockshots", "--help"}, "", 0, "", "usage: clockshots OUTPUT_FOLDER\nDraws clocks.\n"},
        {{"clockshots", "-h"}, fallback, 0, "", "usage: clockshots [OUTPUT_FOLDER]\n"},
        {{"clockshots", "--colour"}, "", 2, "", "usage: clockshots OUTPUT_FOLDER"},
        {{"clockshots"}, "", 2, "", "usage: clockshots OUTPUT_FOLDER"},
        {{"clockshots", nested, nested}, fallback, 2, "", "usage: clockshots [OUTPUT_FOLDER]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Outcome outcome = takeFolder(c.arguments, c.defaultFolder);
        EXPECT_EQ(outcome.status, c.status);
        if (!c.status) {
            EXPECT_EQ(outcome.folder, c.folder);
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
            EXPECT_EQ(outcome.err, "");
        }
        // An empty optional is not equal to 0, so a run that goes on is read from standard error
        // like a failure. Its expected text is empty and is found in anything; the silence itself
        // is checked by the two comparisons with "".
        const std::string& said = c.status == 0 ? outcome.out : outcome.err;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(c.status == 0 ? outcome.err : outcome.out, "");
    }
}

}  // namespace
