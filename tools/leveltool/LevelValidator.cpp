// The playability rules, following how a lesson draws its times: minutes rounded to the step with the
// range's ends kept inside, hour lessons on the full hour, minute lessons on one hour.
#include "LevelValidator.h"

#include <cmath>
#include <cstdlib>

#include "state/StateFile.h"

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
constexpr int kMaxStars = 3;

// The tens digit of the type: 1 for hour lessons, 2 for minute lessons, 3 for both, so type 21
// gives 2.
int hands(const LevelDescription& level) {
    return static_cast<int>(level.type) / 10;
}

// The units digit of the type, 0 to 3, which decides how many times a lesson draws.
int exercise(LevelType type) {
    return static_cast<int>(type) % 10;
}

// Needs a step above zero; the caller handles steps below 2 itself. With the range 0..59 and step
// 5, minute 58 is within a step of the high end and rounds down to 55, where plain rounding would
// reach 60 and wrap to 0. Minute 2 is near the low end and rounds up to 5, and 33 lies between and
// goes to the nearest, 35. The high end is tested first, so it wins when a minute is near both.
int roundedMinute(int minute, int low, int high, int step) {
    double quotient = static_cast<double>(minute) / step;
    if (std::abs(minute - high) < step) {
        quotient = std::floor(quotient);
    } else if (std::abs(minute - low) < step) {
        quotient = std::ceil(quotient);
    } else {
        quotient = std::round(quotient);
    }
    return static_cast<int>(quotient) * step % kMinutesPerHour;
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Collects all the faults of a level instead of stopping at the first. A start greater than its
// end is no fault, since the reachable sets read it as a range that wraps.
std::vector<std::string> rangeFaults(const LevelDescription& level) {
    std::vector<std::string> faults;
    if (!isLessonType(level.type)) {
        faults.push_back("type " + std::to_string(static_cast<int>(level.type)) +
                         " is not a lesson (10..13, 20..23, 30..33)");
    }
    if (!isFaceLook(static_cast<int>(level.view))) {
        faults.push_back("view " + std::to_string(static_cast<int>(level.view)) + " is no face look (0.." +
                         std::to_string(faceLooks().size() - 1) + ")");
    }
    if (!inRange(level.hourFrom, 0, kHoursPerDay - 1) || !inRange(level.hourTo, 0, kHoursPerDay - 1)) {
        faults.push_back("hours " + std::to_string(level.hourFrom) + ".." + std::to_string(level.hourTo) +
                         " go outside 0..23");
    }
    if (!inRange(level.minuteFrom, 0, kMinutesPerHour - 1) ||
        !inRange(level.minuteTo, 0, kMinutesPerHour - 1)) {
        faults.push_back("minutes " + std::to_string(level.minuteFrom) + ".." +
                         std::to_string(level.minuteTo) + " go outside 0..59");
    }
    // Zero is allowed because reachableMinutes treats it as a step of 1.
    if (!inRange(level.minuteStep, 0, kMinutesPerHour - 1)) {
        faults.push_back("minute step " + std::to_string(level.minuteStep) + " is outside 0..59");
    }
    if (!inRange(level.stars, 0, kMaxStars)) {
        faults.push_back("stars " + std::to_string(level.stars) + " are outside 0..3");
    }
    return faults;
}

}  // namespace

std::set<int> reachableMinutes(const LevelDescription& level) {
    if (hands(level) == 1) {
        return {0};
    }
    int low = level.minuteFrom;
    int high = level.minuteTo;
    // A range of 0..0 stands for the whole hour, so it cannot mean minute 0 alone.
    if (low == 0 && high == 0) {
        high = kMinutesPerHour - 1;
    }
    // Unrolls a range that passes the full hour: 50..10 becomes 50..70, and the remainder in the
    // loop brings 60..70 back to 0..10.
    if (high < low) {
        high += kMinutesPerHour;
    }
    int step = level.minuteStep == 0 ? 1 : level.minuteStep;
    std::set<int> minutes;
    for (int draw = low; draw <= high; ++draw) {
        int minute = draw % kMinutesPerHour;
        // Many draws round to the same minute and the set keeps one of each: 0..59 with step 15
        // leaves 0, 15, 30 and 45.
        minutes.insert(step < 2 ? minute : roundedMinute(minute, low, high, step));
    }
    return minutes;
}

std::set<int> reachableHours(const LevelDescription& level) {
    int low = level.hourFrom;
    int high = level.hourTo;
    if (low == 0 && high == 0) {
        high = kHoursPerDay - 1;
    }
    // As with the minutes, 22..2 becomes 22..26 and yields 22, 23, 0, 1 and 2.
    if (high < low) {
        high += kHoursPerDay;
    }
    bool twinsLookAlike = level.type == LevelType::HourPickAnalog || level.type == LevelType::TimePickAnalog;
    std::set<int> hours;
    for (int draw = low; draw <= high; ++draw) {
        // For the two analog picking types 1 and 13 both become 1, so a full day counts as 12
        // different hours, not 24.
        hours.insert(draw % (twinsLookAlike ? kHoursPerDay / 2 : kHoursPerDay));
    }
    return hours;
}

int distinctTimes(const LevelDescription& level) {
    int minutes = static_cast<int>(reachableMinutes(level).size());
    // Hour lessons vary only the hour and minute lessons only the minute. With both, each hour
    // pairs with each minute, so 3 hours and 4 minutes make 12 times.
    switch (hands(level)) {
        case 1:
            return static_cast<int>(reachableHours(level).size());
        case 2:
            return minutes;
        default:
            return static_cast<int>(reachableHours(level).size()) * minutes;
    }
}

int timesDrawn(LevelType type) {
    return exercise(type) <= 1 ? 4 : 2;
}

std::vector<std::string> validateLevels(const StateData& data) {
    std::vector<std::string> errors;
    for (const auto& [block, levels] : data.levels) {
        for (const LevelDescription& level : levels) {
            std::string place =
                "block " + std::to_string(block) + " level " + std::to_string(level.level) + ": ";
            std::vector<std::string> faults = rangeFaults(level);
            // The range check comes first because the count relies on a valid type and valid
            // bounds. A minute level of 0..10 with step 5 reaches 0, 5 and 10: three times, too
            // few for an exercise that draws four but enough for one that draws two.
            if (faults.empty() && distinctTimes(level) < timesDrawn(level.type)) {
                const int times = distinctTimes(level);
                faults.push_back("its ranges give " + std::to_string(times) + " distinct time" +
                                 (times == 1 ? "" : "s") + " but the lesson draws " +
                                 std::to_string(timesDrawn(level.type)));
            }
            for (const std::string& fault : faults) {
                errors.push_back(place + fault);
            }
        }
    }
    // The loader's own check also refuses out-of-range levels; those are named more precisely above.
    if (errors.empty()) {
        // An empty string means the check found no problem. Its message concerns the data as a
        // whole, so it carries no block or level.
        if (std::string problem = StateFile::invariantProblem(data); !problem.empty()) {
            errors.push_back("the level data " + problem);
        }
    }
    return errors;
}
