// The level record's file form.
#include "state/LevelDescription.h"

#include "state/FileHelper.h"

bool isLessonType(LevelType type) {
    int value = static_cast<int>(type);
    // 23 passes with tens 2 and units 3; 24 fails on its units, 40 on its tens, and 0 and negative
    // values on the first test.
    return value >= 10 && value / 10 <= 3 && value % 10 <= 3;
}

// Ten 4-byte integers and one flag byte make the 41 of `kFileSize`, by which StateFile bounds its
// level counts; a new field must change that constant and readFromFile() too.
void LevelDescription::writeToFile(FileHelper* file) const {
    file->writeInt(block);
    file->writeInt(level);
    file->writeInt(static_cast<std::int32_t>(type));
    file->writeBool(locked);
    file->writeInt(stars);
    file->writeInt(minuteStep);
    file->writeInt(hourFrom);
    file->writeInt(minuteFrom);
    file->writeInt(hourTo);
    file->writeInt(minuteTo);
    file->writeInt(static_cast<std::int32_t>(view));
}

void LevelDescription::readFromFile(FileHelper* file) {
    block = file->readInt();
    level = file->readInt();
    type = static_cast<LevelType>(file->readInt());
    locked = file->readBool();
    stars = file->readInt();
    minuteStep = file->readInt();
    hourFrom = file->readInt();
    minuteFrom = file->readInt();
    hourTo = file->readInt();
    minuteTo = file->readInt();
    view = static_cast<ClockBodyView>(file->readInt());
}
