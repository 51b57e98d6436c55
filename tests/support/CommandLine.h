// A command line made from strings, for tests of code that reads argc and argv and may take arguments
// out of them. Like a program's, argv ends with a null.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
        for (std::string& argument : arguments_) {
            argv_.push_back(argument.data());
        }
        argv_.push_back(nullptr);
    }
    // argv points into the strings: a copy would point into the original's.
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    [[nodiscard]] int argc() const { return static_cast<int>(arguments_.size()); }
    [[nodiscard]] char** argv() { return argv_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
};
