// The box's sentences for each language the game speaks.
#include "core/AnotherCopyNotice.h"

namespace mv {

namespace {

struct Notice {
    const char* language;
    const char* text;
};

// English first: the fallback for a language the game does not speak.
constexpr Notice notices[] = {
    {"en", "Mirvaldex is already open.\nSwitch to its window to play on."},
    {"ru", "Мирвалдекс уже открыт.\nПерейдите в его окно, чтобы играть дальше."},
};

}  // namespace

std::string anotherCopyNotice(const std::string& language) {
    for (const Notice& notice : notices) {
        if (language == notice.language) {
            return notice.text;
        }
    }
    return notices[0].text;
}

}  // namespace mv
