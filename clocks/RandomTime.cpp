// The times a lesson asks about.
#include "clocks/RandomTime.h"

#include <cmath>
#include <cstdlib>

#include "engine/Assert.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/LevelDescription.h"

// Draws hours and minutes separately from the level's ranges and retries the pair until no slot
// holds it. All state is static, so there is one set of slots at a time, filled in order, and init
// must name the level before any draw. The first stored time steers later ones: minute lessons
// reuse its hour, and lessons that compare faces fold its twelve-hour twin onto it.
LevelDescription* RandomTime::description_ = nullptr;
std::array<int, RandomTime::kSlots> RandomTime::hours_ = {-1, -1, -1, -1, -1};
std::array<int, RandomTime::kSlots> RandomTime::minutes_ = {-1, -1, -1, -1, -1};
int RandomTime::timeIndex_ = 0;

namespace {
// Even the rarest allowed time (a 1-in-60 minute at the end of a rounded range) turns up long before
// this; a level that still finds none allows too few times.
constexpr int kMaxDraws = 10000;

int typeValue(const LevelDescription& level) {
    return static_cast<int>(level.type);
}

// These groups rest on the numeric values of LevelType, so renumbering the enum changes which
// rules a lesson gets.
bool isHourLesson(const LevelDescription& level) {
    return typeValue(level) >= 10 && typeValue(level) <= 13;
}

bool isMinuteLesson(const LevelDescription& level) {
    return typeValue(level) >= 20 && typeValue(level) <= 23;
}

// Types 10 and 30 compare analog faces, on which h and h + 12 look the same.
bool comparesFaces(const LevelDescription& level) {
    return level.type == LevelType::HourPickAnalog || level.type == LevelType::TimePickAnalog;
}
}  // namespace

void RandomTime::init(LevelDescription* description) {
    description_ = description;
    clear();
}

// -1 marks an empty slot. isStored looks at all five slots, so clearing to 0 would make 0:00 count
// as already stored.
void RandomTime::clear() {
    hours_.fill(-1);
    minutes_.fill(-1);
    timeIndex_ = 0;
}

RandomTime::Range RandomTime::minuteRange() {
    Range range{description_->minuteFrom, description_->minuteTo};
    // 0..0 stands for the whole hour, so it cannot be used to ask for minute 0 alone.
    if (range.low == 0 && range.high == 0) {
        range.high = 59;
    }
    if (range.high < range.low) {
        range.high += 60;  // runs past the full hour, as in 50..10
    }
    return range;
}

RandomTime::Range RandomTime::hourRange() {
    Range range{description_->hourFrom, description_->hourTo};
    if (range.low == 0 && range.high == 0) {
        range.high = 23;
    }
    if (range.high < range.low) {
        // 20..4 becomes 20..28; a draw of 26 is brought back to 2 by the modulo in getRandomHour.
        range.high += 24;  // runs past midnight, as in 20..4
    }
    return range;
}

int RandomTime::minuteFromDraw(int drawn) {
    MV_ASSERT(description_, "RandomTime::init must name the level first");
    Range range = minuteRange();
    int minute = drawn % 60;
    // A step of 0 counts as 1, which keeps zero out of the division below.
    int step = description_->minuteStep == 0 ? 1 : description_->minuteStep;
    if (step < 2) {
        return minute;
    }
    double steps = static_cast<double>(minute) / step;
    double rounded = 0.0;
    // With 10..50 and step 15, 48 goes down to 45 and 12 goes up to 15, both inside the range. A
    // minute within a step of both ends is rounded down, as this test comes first.
    if (std::abs(minute - range.high) < step) {
        rounded = std::floor(steps);
    } else if (std::abs(minute - range.low) < step) {
        rounded = std::ceil(steps);
    } else {
        rounded = std::round(steps);  // halves away from zero
    }
    // Rounding can reach the full hour: in 50..10 with step 5, 58 rounds to 60, which wraps to 0.
    return (static_cast<int>(rounded) * step) % 60;
}

int RandomTime::getRandomMinute() {
    MV_ASSERT(description_, "RandomTime::init must name the level first");
    if (isHourLesson(*description_)) {
        return 0;
    }
    Range range = minuteRange();
    return minuteFromDraw(mv::Random::uniformInt(range.low, range.high));
}

int RandomTime::getRandomHour() {
    MV_ASSERT(description_, "RandomTime::init must name the level first");
    // Slot 0 holds an hour only once a time is stored, hence the index check; after that only the
    // minutes differ.
    if (isMinuteLesson(*description_) && timeIndex_ > 0) {
        return hours_[0];
    }
    Range range = hourRange();
    int hour = mv::Random::uniformInt(range.low, range.high) % 24;
    justifyHour(hour);
    return hour;
}

void RandomTime::justifyHour(int& hour) {
    MV_ASSERT(description_, "RandomTime::init must name the level first");
    // With 3 in slot 0, a drawn 15 becomes 3. If the minute matches too, isStored then rejects the
    // pair and getRandomTime draws again.
    if (comparesFaces(*description_) && timeIndex_ > 0 && std::abs(hour - hours_[0]) == 12) {
        hour = hours_[0];
    }
}

bool RandomTime::isStored(int hour, int minute) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (hours_[slot] == hour && minutes_[slot] == minute) {
            return true;
        }
    }
    return false;
}

void RandomTime::getRandomTime(int& hour, int& minute) {
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        hour = getRandomHour();
        minute = getRandomMinute();
        if (!isStored(hour, minute)) {
            store(hour, minute);
            return;
        }
    }
    // Only a level whose ranges allow too few times gets here; it opens with a time shown twice rather
    // than freezing the game.
    mv::logError("level %d of block %d allows too few distinct times; %d:%02d is shown twice",
                 description_->level, description_->block, hour, minute);
    // The last pair drawn is stored anyway, so the slot count still advances by one per call.
    store(hour, minute);
}

void RandomTime::addTime(int hour, int minute) {
    store(hour, minute);
}

void RandomTime::store(int hour, int minute) {
    MV_ASSERT(timeIndex_ < kSlots, "a lesson stores at most five times");
    hours_[timeIndex_] = hour;
    minutes_[timeIndex_] = minute;
    ++timeIndex_;
}

RandomTime::Drawn RandomTime::drawn() {
    return {description_, hours_, minutes_, timeIndex_};
}

// Replaces the level pointer along with the times, so the level of the snapshot must still exist.
void RandomTime::restore(const Drawn& drawn) {
    description_ = drawn.description;
    hours_ = drawn.hours;
    minutes_ = drawn.minutes;
    timeIndex_ = drawn.timeIndex;
}

// A slot not yet filled gives -1 for both values.
void RandomTime::getTimeAt(int& hour, int& minute, int index) {
    MV_ASSERT(index >= 0 && index < kSlots, "RandomTime has five slots");
    hour = hours_[index];
    minute = minutes_[index];
}
