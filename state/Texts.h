// The table of texts by key, in both languages.
#pragma once

#include <string>
#include <vector>

struct TextEntry {
    std::string key;
    std::string english;
    std::string russian;
};

const std::vector<TextEntry>& textTable();
