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
        // What the window says at its foot when the device keeps no progress: for now, while the next
        // save tries again, or for this run.
        {"NotSavedNow",
         {"The game's progress is not being kept right now (the disk may be full). The game tries again "
          "after the next level.",
          "Успехи в\u00A0игре сейчас не\u00A0сохраняются (возможно, диск заполнен). Игра попробует снова "
          "после следующего уровня."}},
        {"NotKeptThisRun",
         {"The game cannot keep its progress this time (its data folder cannot be written or read).",
          "В\u00A0этот раз успехи в\u00A0игре не\u00A0сохранятся (папка игры недоступна для\u00A0записи "
          "или\u00A0чтения)."}},
        {"GameFinished", {"GAME COMPLETED !", "ИГРА ПРОЙДЕНА !"}},
        // The journal's switch scanning: the focus steps on by itself, one key presses.
        {"Scanning", {"SWITCH SCANNING", "СКАНИРОВАНИЕ"}},
        {"On", {"ON", "ВКЛ"}},
        {"Off", {"OFF", "ВЫКЛ"}},
        {"ScanStep.1", {"1 s", "1 с"}},
        {"ScanStep.1.5", {"1.5 s", "1,5 с"}},
        {"ScanStep.2.5", {"2.5 s", "2,5 с"}},
        // What a screen reader is told of the focus and of what happens. "{n}" takes a number, "{what}"
        // another of these texts, "{time}" the time in words ("{time:accusative}" in that case).
        {"Focus.Back", {"Back", "Назад"}},
        {"Focus.Level", {"Level {n}, open, {what}", "Уровень {n}, открыт, {what}"}},
        {"Focus.Stars0", {"no stars", "без звёзд"}},
        {"Focus.Stars1", {"one star", "одна звезда"}},
        {"Focus.Stars2", {"two stars", "две звезды"}},
        {"Focus.Stars3", {"three stars", "три звезды"}},
        {"Focus.ChoiceClock", {"Clock {n} shows {time}", "Часы {n} показывают {time:accusative}"}},
        {"Focus.YourClock", {"Your clock shows {time}", "Твои часы показывают {time:accusative}"}},
        {"Focus.HourPlus", {"One hour on. {what}", "Час вперёд. {what}"}},
        {"Focus.HourMinus", {"One hour back. {what}", "Час назад. {what}"}},
        {"Focus.MinutePlus", {"One minute on. {what}", "Минута вперёд. {what}"}},
        {"Focus.MinuteMinus", {"One minute back. {what}", "Минута назад. {what}"}},
        {"Focus.Ok", {"OK, check the time", "Готово, проверить время"}},
        {"Focus.Speaker", {"Hear the task again", "Послушать задание ещё раз"}},
        {"Focus.SpeakerTime", {"Hear the time", "Послушать время"}},
        {"Focus.Replay", {"Play the level again", "Сыграть уровень ещё раз"}},
        {"Focus.Next", {"Next level", "Следующий уровень"}},
        {"Focus.Right1", {"Right! One star", "Правильно! Одна звезда"}},
        {"Focus.Right2", {"Right! Two stars", "Правильно! Две звезды"}},
        {"Focus.Right3", {"Right! Three stars", "Правильно! Три звезды"}},
        {"Focus.Wrong", {"Not this time. Try again", "Неверно. Попробуй ещё раз"}},
        {"Focus.Lost", {"Not this time. The level is over", "Неверно. Уровень окончен"}},
        {"Focus.GardenNext", {"On to the next level", "Дальше, к следующему уровню"}},
        {"Focus.Voice",
         {"Voice, {what}. Hold for two seconds to change",
          "Голос, {what}. Держи две секунды, чтобы изменить"}},
        {"Focus.Scanning",
         {"Switch scanning, {what}. Hold for two seconds to change",
          "Сканирование, {what}. Держи две секунды, чтобы изменить"}},
        {"Focus.On", {"on", "включено"}},
        {"Focus.Off", {"off", "выключено"}},
        {"Focus.ScanStep",
         {"Scanning step, {what}. Hold for two seconds to change",
          "Шаг сканирования, {what}. Держи две секунды, чтобы изменить"}},
        {"Focus.Step1", {"one second", "одна секунда"}},
        {"Focus.Step1.5", {"one and a half seconds", "полторы секунды"}},
        {"Focus.Step2.5", {"two and a half seconds", "две с половиной секунды"}},
        {"Focus.Wipe", {"Wipe all progress", "Стереть все успехи"}},
        {"Focus.Cancel", {"Cancel, keep the progress", "Отмена, ничего не стирать"}},
        {"Focus.ConfirmWipe", {"Wipe: hold for two seconds", "Стереть: держи две секунды"}},
    };
    return table;
}
