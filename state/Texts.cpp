// The game's few words, in each language the game speaks, as the screens show them.
#include "state/Texts.h"

const std::vector<TextEntry>& textTable() {
    // A language added to the language table adds its text to every entry.
    static const std::vector<TextEntry> table = {
        {"Mirvaldex", {{"en", "Mirvaldex"}, {"ru", "МИРВАЛДЕКС"}}},
        {"Play", {{"en", "FREE PLAY"}, {"ru", "ИГРАТЬ"}}},
        // The Russian word opens with a no-break space.
        {"Hour", {{"en", "HOURS"}, {"ru", "\u00A0ЧАСЫ"}}},
        {"Minute", {{"en", "MINUTES"}, {"ru", "МИНУТЫ"}}},
        {"Time", {{"en", "TIME"}, {"ru", "ВРЕМЯ"}}},
        {"Statistics", {{"en", "STATISTICS"}, {"ru", "ЖУРНАЛ"}}},
        {"Wipe", {{"en", "WIPE"}, {"ru", "СТЕРЕТЬ"}}},
        {"ConfirmWipe",
         {{"en", "ATTENTION!\nAll stars will be gone and levels will be locked again! Wipe?"},
          {"ru", "ВНИМАНИЕ!\nВсе звёзды исчезнут и уровни будут снова закрыты! Стереть?"}}},
        // Where a wipe the device refused leaves the question, for another try or a cancel.
        {"WipeFailed",
         {{"en", "WIPE FAILED!\nThe device kept the old progress. Try again?"},
          {"ru", "НЕ УДАЛОСЬ!\nНа\u00A0устройстве остались прежние успехи. Попробовать ещё раз?"}}},
        // What the window says at its foot when the device keeps no progress: for now, while the next
        // save tries again, or for this run.
        {"NotSavedNow",
         {{"en",
           "The game's progress is not being kept right now (the disk may be full). The game tries again "
           "after the next level."},
          {"ru",
           "Успехи в\u00A0игре сейчас не\u00A0сохраняются (возможно, диск заполнен). Игра попробует снова "
           "после следующего уровня."}}},
        {"NotKeptThisRun",
         {{"en", "The game cannot keep its progress this time (its data folder cannot be written or read)."},
          {"ru",
           "В\u00A0этот раз успехи в\u00A0игре не\u00A0сохранятся (папка игры недоступна для\u00A0записи "
           "или\u00A0чтения)."}}},
        {"GameFinished", {{"en", "GAME COMPLETED !"}, {"ru", "ИГРА ПРОЙДЕНА !"}}},
        // The journal's switch scanning: the focus steps on by itself, one key presses.
        {"Scanning", {{"en", "SWITCH SCANNING"}, {"ru", "СКАНИРОВАНИЕ"}}},
        {"On", {{"en", "ON"}, {"ru", "ВКЛ"}}},
        {"Off", {{"en", "OFF"}, {"ru", "ВЫКЛ"}}},
        {"ScanStep.1", {{"en", "1 s"}, {"ru", "1 с"}}},
        {"ScanStep.1.5", {{"en", "1.5 s"}, {"ru", "1,5 с"}}},
        {"ScanStep.2.5", {{"en", "2.5 s"}, {"ru", "2,5 с"}}},
        // What a screen reader is told of the focus and of what happens. "{n}" takes a number, "{what}"
        // another of these texts, "{time}" the time in words ("{time:accusative}" in that case).
        {"Focus.Back", {{"en", "Back"}, {"ru", "Назад"}}},
        {"Focus.Level", {{"en", "Level {n}, open, {what}"}, {"ru", "Уровень {n}, открыт, {what}"}}},
        {"Focus.Stars0", {{"en", "no stars"}, {"ru", "без звёзд"}}},
        {"Focus.Stars1", {{"en", "one star"}, {"ru", "одна звезда"}}},
        {"Focus.Stars2", {{"en", "two stars"}, {"ru", "две звезды"}}},
        {"Focus.Stars3", {{"en", "three stars"}, {"ru", "три звезды"}}},
        {"Focus.ChoiceClock",
         {{"en", "Clock {n} shows {time}"}, {"ru", "Часы {n} показывают {time:accusative}"}}},
        {"Focus.YourClock",
         {{"en", "Your clock shows {time}"}, {"ru", "Твои часы показывают {time:accusative}"}}},
        // A digital clock's buttons say what a press does, after what the clock shows ("{what}"), so
        // that a lesson opens with the task, then the clock, then the button the focus is on.
        {"Focus.HourPlus", {{"en", "{what}. Add an hour"}, {"ru", "{what}. Прибавить час"}}},
        {"Focus.HourMinus", {{"en", "{what}. Take away an hour"}, {"ru", "{what}. Убавить час"}}},
        {"Focus.MinutePlus", {{"en", "{what}. Add a minute"}, {"ru", "{what}. Прибавить минуту"}}},
        {"Focus.MinuteMinus", {{"en", "{what}. Take away a minute"}, {"ru", "{what}. Убавить минуту"}}},
        {"Focus.Ok", {{"en", "OK, check the time"}, {"ru", "Готово, проверить время"}}},
        {"Focus.Speaker", {{"en", "Hear the task again"}, {"ru", "Послушать задание ещё раз"}}},
        {"Focus.SpeakerTime", {{"en", "Hear the time"}, {"ru", "Послушать время"}}},
        {"Focus.Replay", {{"en", "Play the level again"}, {"ru", "Сыграть уровень ещё раз"}}},
        {"Focus.Next", {{"en", "Next level"}, {"ru", "Следующий уровень"}}},
        {"Focus.Right1", {{"en", "Right! One star"}, {"ru", "Правильно! Одна звезда"}}},
        {"Focus.Right2", {{"en", "Right! Two stars"}, {"ru", "Правильно! Две звезды"}}},
        {"Focus.Right3", {{"en", "Right! Three stars"}, {"ru", "Правильно! Три звезды"}}},
        {"Focus.Wrong", {{"en", "Not this time. Try again"}, {"ru", "Неверно. Попробуй ещё раз"}}},
        {"Focus.Lost", {{"en", "Not this time. The level is over"}, {"ru", "Неверно. Уровень окончен"}}},
        {"Focus.GardenNext", {{"en", "On to the next level"}, {"ru", "Дальше, к следующему уровню"}}},
        // A journal option's setting ("{what}"), said whole when it changes; the focus coming to it adds
        // how it is changed.
        {"Focus.Voice", {{"en", "Voice, {what}"}, {"ru", "Голос, {what}"}}},
        {"Focus.Scanning", {{"en", "Switch scanning, {what}"}, {"ru", "Сканирование, {what}"}}},
        {"Focus.HoldToChange",
         {{"en", "{what}. Hold for two seconds to change"},
          {"ru", "{what}. Держи две секунды, чтобы изменить"}}},
        {"Focus.On", {{"en", "on"}, {"ru", "включено"}}},
        {"Focus.Off", {{"en", "off"}, {"ru", "выключено"}}},
        {"Focus.ScanStep", {{"en", "Scanning step, {what}"}, {"ru", "Шаг сканирования, {what}"}}},
        {"Focus.Step1", {{"en", "one second"}, {"ru", "одна секунда"}}},
        {"Focus.Step1.5", {{"en", "one and a half seconds"}, {"ru", "полторы секунды"}}},
        {"Focus.Step2.5", {{"en", "two and a half seconds"}, {"ru", "две с половиной секунды"}}},
        {"Focus.Wipe", {{"en", "Wipe all progress"}, {"ru", "Стереть все успехи"}}},
        {"Focus.Cancel", {{"en", "Cancel, keep the progress"}, {"ru", "Отмена, ничего не стирать"}}},
        {"Focus.ConfirmWipe", {{"en", "Wipe: hold for two seconds"}, {"ru", "Стереть: держи две секунды"}}},
    };
    return table;
}
