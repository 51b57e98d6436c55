// A fresh folder under the system's temporary folder, named by a prefix and a random number so that
// tests running side by side never share one, and removed with everything in it at the end.
#pragma once

#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "mirvaldex-state-");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends in '/'.
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + name; }
    // The subfolder `name` (ending in '/'), emptied or made: a first launch's data folder, run after run.
    [[nodiscard]] std::string emptySubfolder(const std::string& name) const;

private:
    std::string path_;
};
