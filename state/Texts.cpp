// The game's few words, in each language the game speaks, as the screens show them.
#include "state/Texts.h"

const std::vector<TextEntry>& textTable() {
    // Columns: English, Russian.
    static const std::vector<TextEntry> table = {
        {"Mirvaldex", {"Mirvaldex", "МИРВАЛДЕКС"}},
        {"Play", {"FREE PLAY", "ИГРАТЬ"}},
        // The Russian word opens with a no-break space.
        {"Hour", {"HOURS", "\u00A0ЧАСЫ"}},
        {"Minute", {"MINUTES", "МИНУТЫ"}},
        {"Time", {"TIME", "ВРЕМЯ"}},
        {"Statistics", {"STATISTICS", "ЖУРНАЛ"}},
        {"Wipe", {"WIPE", "СТЕРЕТЬ"}},
        {"ConfirmWipe",
         {"ATTENTION!\nAll stars will be gone and levels will be locked again! Wipe?",
          "ВНИМАНИЕ!\nВсе звёзды исчезнут и уровни будут снова закрыты! Стереть?"}},
        // Where a wipe the device refused leaves the question, for another try or a cancel.
        {"WipeFailed",
         {"WIPE FAILED!\nThe device kept the old progress. Try again?",
          "НЕ УДАЛОСЬ!\nНа\u00A0устройстве остались прежние успехи. Попробовать ещё раз?"}},
        {"GameFinished", {"GAME COMPLETED !", "ИГРА ПРОЙДЕНА !"}},
    };
    return table;
}
