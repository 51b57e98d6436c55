// The times a lesson asks about: the target in slot 0, then the other clocks' times, never repeated,
// drawn from the level's ranges under the rules that keep each kind of lesson fair.
#pragma once

#include <array>

struct LevelDescription;

class RandomTime {
public:
    static constexpr int kSlots = 5;

    // Forgets every stored time; the level is not owned and must outlive the lesson.
    static void init(LevelDescription* description);
    // Forgets every stored time, keeping the level.
    static void clear();

    // Draws a time unlike every stored one and stores it in the next slot. A level whose ranges allow
    // too few times gets a repeated time (logged with the level) instead of an endless search.
    static void getRandomTime(int& hour, int& minute);
    static int getRandomHour();
    static int getRandomMinute();
    // Turns a twelve-hour twin of the target into the target's own hour in lessons that compare faces.
    static void justifyHour(int& hour);
    // Stores a time without any check.
    static void addTime(int hour, int minute);
    static void getTimeAt(int& hour, int& minute, int index);

    // What a lesson drew, for the lesson to keep and bring back as it comes on screen.
    struct Drawn {
        LevelDescription* description = nullptr;
        std::array<int, kSlots> hours{};
        std::array<int, kSlots> minutes{};
        int timeIndex = 0;
    };
    [[nodiscard]] static Drawn drawn();
    static void restore(const Drawn& drawn);

    // The minute that a uniform draw in the level's minute range turns into: wrapped into the hour and
    // rounded to the level's step, towards the inside near either end of the range.
    static int minuteFromDraw(int drawn);

private:
    struct Range {
        int low;
        int high;
    };

    static Range hourRange();
    static Range minuteRange();
    [[nodiscard]] static bool isStored(int hour, int minute);
    static void store(int hour, int minute);

    static LevelDescription* description_;
    static std::array<int, kSlots> hours_;
    static std::array<int, kSlots> minutes_;
    static int timeIndex_;
};
