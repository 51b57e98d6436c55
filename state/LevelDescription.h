// One level of one block: its progress, its exercise and the ranges its target times are drawn from.
#pragma once

#include <cstdint>

#include "state/ClockBodyView.h"

class FileHelper;

// Tens digit: 1 hours, 2 minutes, 3 both; units digit: the exercise kind. Anything else is free play.
enum class LevelType : std::int32_t {
    FreePlay = 0,
    HourPickAnalog = 10,
    HourPickDigital = 11,
    HourSetAnalog = 12,
    HourSetDigital = 13,
    MinutePickAnalog = 20,
    MinutePickDigital = 21,
    MinuteSetAnalog = 22,
    MinuteSetDigital = 23,
    TimePickAnalog = 30,
    TimePickDigital = 31,
    TimeSetAnalog = 32,
    TimeSetDigital = 33,
};

// True for the twelve lesson values 10..13, 20..23, 30..33.
[[nodiscard]] bool isLessonType(LevelType type);

struct LevelDescription {
    static constexpr int kFileSize = 41;

    bool locked = false;
    int stars = 0;
    int block = 0;
    int level = 0;
    LevelType type = LevelType::FreePlay;
    // 0 and 1 both mean any minute.
    int minuteStep = 0;
    int hourFrom = 0;
    int minuteFrom = 0;
    int hourTo = 0;
    int minuteTo = 0;
    ClockBodyView view = ClockBodyView::AllHoursMinuteNumbers;

    // The 41-byte record, in file order (which differs from the order above).
    void writeToFile(FileHelper* file) const;
    void readFromFile(FileHelper* file);

    bool operator==(const LevelDescription&) const = default;
};
