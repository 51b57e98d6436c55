// The language table's rows, as the build made them from state/languages.json.
#include "state/Languages.h"

namespace {

#include "LanguageRows.inc"

}  // namespace

// Finds language rows by exact code and falls back on the first one, so the table's order decides
// the default.
std::span<const LanguageRow> languageTable() {
    return kLanguageRows;
}

const LanguageRow& languageFor(std::string_view code) {
    for (const LanguageRow& row : kLanguageRows) {
        if (code == row.code) {
            return row;
        }
    }
    return kLanguageRows[0];
}

bool speaksLanguage(std::string_view code) {
    // An unknown code gets the first row, whose code differs from it, so the comparison is false.
    return code == languageFor(code).code;
}

std::string spokenLanguages() {
    std::string list;
    for (const LanguageRow& row : kLanguageRows) {
        list += (list.empty() ? "" : ", ") + std::string(row.code) + " (" + row.name + ")";
    }
    return list;
}
