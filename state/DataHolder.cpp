// The state store: loading with its fallbacks, saving that never loses the previous file, and the
// progression rules.
#include "state/DataHolder.h"

#include <cerrno>
#include <cstring>
#include <numeric>

#include "engine/Assert.h"
#include "engine/FileEntry.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/ProgressNotice.h"
#include "engine/Random.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "state/GameKey.h"
#include "state/Languages.h"
#include "state/StateFile.h"
#include "state/Texts.h"

namespace {

std::unique_ptr<DataHolder>& instanceStorage() {
    static std::unique_ptr<DataHolder> instance;
    return instance;
}

}  // namespace

DataHolder* DataHolder::getInstance() {
    std::unique_ptr<DataHolder>& instance = instanceStorage();
    if (!instance) {
        instance.reset(new DataHolder());
    }
    return instance.get();
}

void DataHolder::destroyInstance() {
    instanceStorage().reset();
}

DataHolder::DataHolder() {
    loadBirdAnimation();
    statePath_ = mv::Files::writablePath() + kStateFileName;
    initialDataPath_ = mv::Files::fullPath(kInitialDataResource);
    initStrings(mv::Language::device());
    clear();
    recordFile_ = FileHelper::create(true, gameKey());
    MV_ASSERT(recordFile_, "out of memory creating the record file");
}

// The garden builds the bird from the shared factory; a file that cannot be read is logged there and
// the bird then draws nothing.
void DataHolder::loadBirdAnimation() {
    mv::skeleton::SkeletonFactory& factory = mv::skeleton::SkeletonFactory::getInstance();
    (void)factory.loadSkeletonData("anim/BIRD_ske.json", "", 1.0f);
    (void)factory.loadTextureAtlas("anim/BIRD_tex.json", "", 1.0f);
}

// [SECTION] Persistence

bool DataHolder::loadState() {
    if (mv::Files::writablePath().empty()) {
        return playFromInitialData("there is no data folder to keep progress in");
    }
    StateFile::ReadResult stateRead = loadFrom(statePath_);
    switch (stateRead.status) {
        case StateFile::Status::Loaded:
            return true;
        case StateFile::Status::Missing:
            return seedOrRefuse(stateRead.problem);
        case StateFile::Status::Unreadable:
            return playWithoutSaving(stateRead.problem);
        default:
            return replaceUnusableStateFile(stateRead.problem);
    }
}

// The file was read (or looked at) and found unusable: it is kept for whoever wants to look at it.
bool DataHolder::replaceUnusableStateFile(const std::string& problem) {
    std::string keptAs = mv::FileEntry::keepAside(statePath_);
    if (!seedOrRefuse(problem)) {
        return false;
    }
    std::string aside = keptAs.empty() ? "it could not be moved aside" : "kept it as " + keptAs;
    mv::logError("the state file %s %s; %s and started afresh from %s", statePath_.c_str(), problem.c_str(),
                 aside.c_str(), initialDataPath_.c_str());
    return true;
}

// Not the file's fault (permissions, too many open files, an I/O error): it may hold the child's
// progress, so it is neither moved nor ever overwritten in this run.
bool DataHolder::playWithoutSaving(const std::string& problem) {
    return playFromInitialData("the state file " + statePath_ + " " + problem + "; left it as it is");
}

bool DataHolder::playFromInitialData(const std::string& why) {
    if (std::string seedProblem = loadFrom(initialDataPath_).problem; !seedProblem.empty()) {
        logCannotStart(why, seedProblem);
        return false;
    }
    mv::logError("%s; playing from %s: this run's progress will not be kept", why.c_str(),
                 initialDataPath_.c_str());
    stopKeepingProgress();
    return true;
}

void DataHolder::stopKeepingProgress() {
    keepsProgress_ = false;
    mv::ProgressNotice::show(mv::ProgressNotice::Span::ForThisRun, getStrVal("NotKeptThisRun"));
}

bool DataHolder::seedOrRefuse(const std::string& stateProblem) {
    if (std::string seedProblem = seedFromInitialData(); !seedProblem.empty()) {
        logCannotStart("the state file " + statePath_ + " " + stateProblem, seedProblem);
        return false;
    }
    return true;
}

void DataHolder::logCannotStart(const std::string& why, const std::string& seedProblem) const {
    mv::logError("cannot start: %s, and the initial data %s %s", why.c_str(), initialDataPath_.c_str(),
                 seedProblem.c_str());
}

bool DataHolder::loadState(const std::string& path) {
    std::string problem = loadFrom(path).problem;
    if (!problem.empty()) {
        mv::logError("cannot load the state file %s: it %s", path.c_str(), problem.c_str());
    }
    return problem.empty();
}

StateFile::ReadResult DataHolder::loadFrom(const std::string& path) {
    StateFile::ReadResult result = readChecked(path);
    if (result.status == StateFile::Status::Loaded) {
        adopt(std::move(result.data));
    }
    return result;
}

StateFile::ReadResult DataHolder::readChecked(const std::string& path) {
    StateFile::ReadResult result = StateFile::read(*recordFile_, path);
    if (result.status != StateFile::Status::Loaded) {
        return result;
    }
    if (std::string problem = StateFile::invariantProblem(result.data); !problem.empty()) {
        result.status = StateFile::Status::Damaged;
        result.problem = problem;
    }
    return result;
}

void DataHolder::adopt(StateData&& data) {
    state_ = std::move(data);
    blockCount_ = state_.blockCount();
    grownBy_ = 0;
    dirty_ = false;
}

// The state file receives the resource's bytes unchanged; the state is loaded from the resource itself,
// so that a folder that cannot be written still lets the game run.
std::string DataHolder::seedFromInitialData() {
    if (!mv::Files::exists(initialDataPath_)) {
        return "does not exist";
    }
    // Loaded first: the load refuses a file too large to be the initial data before it is read whole.
    if (std::string problem = loadFrom(initialDataPath_).problem; !problem.empty()) {
        return problem;
    }
    std::optional<std::string> bytes = mv::Files::read(initialDataPath_);
    if (!bytes) {
        return "cannot be read";
    }
    // Not even the first copy reaches the folder (Files has said why): saves would fail the same way.
    if (!mv::Files::writeAtomically(statePath_, *bytes)) {
        mv::logError("cannot write the data folder %s: this run's progress will not be kept",
                     mv::Files::writablePath().c_str());
        stopKeepingProgress();
    }
    return "";
}

bool DataHolder::saveState(const std::string& path) {
    if (!dirty_) {
        return true;
    }
    if (!keepsProgress_) {
        return false;  // said once, when the run began
    }
    if (!writeState(path)) {
        // Once until a save succeeds again: a refusal at every level would say nothing new.
        if (keepsProgress_ && !saveRefusalShown_) {
            saveRefusalShown_ = true;
            mv::ProgressNotice::show(mv::ProgressNotice::Span::ForNow, getStrVal("NotSavedNow"));
        }
        return false;
    }
    dirty_ = false;
    saveRefusalShown_ = false;
    return true;
}

bool DataHolder::writeState(const std::string& path) {
    std::string draft = path + ".part";
    auto randomWord = static_cast<std::int32_t>(mv::Random::next48());
    if (!mv::FileEntry::clearForDraft(draft)) {
        mv::logError("cannot save progress to %s; the next save tries again", path.c_str());
        return false;
    }
    if (!StateFile::write(*recordFile_, draft, state_, randomWord)) {
        int error = errno;
        // A folder that refuses new files (permissions, a read-only disk) refuses every later save too;
        // a full disk may have room again by the next one.
        bool refusesAll = error == EACCES || error == EPERM || error == EROFS;
        mv::logError("cannot save progress to %s: %s; %s", draft.c_str(), std::strerror(error),
                     refusesAll ? "this run's progress will not be kept" : "the next save tries again");
        if (refusesAll) {
            stopKeepingProgress();
        }
        if (mv::Files::exists(draft)) {
            mv::Files::remove(draft);
        }
        return false;
    }
    if (!replaceStateFile(draft, path)) {
        mv::logError("cannot save progress to %s; the next save tries again", path.c_str());
        return false;
    }
    return true;
}

bool DataHolder::saveState() {
    return saveState(statePath_);
}

// The record file streams its blocks into a draft; the engine puts the draft's bytes on disk and only
// then renames them over the previous file. The draft goes first, so that the change made to last
// holds the new file alone (in the browser, one stored transaction).
bool DataHolder::replaceStateFile(const std::string& draft, const std::string& path) {
    std::optional<std::string> bytes = mv::Files::read(draft);
    mv::Files::remove(draft);
    return bytes && mv::Files::writeAtomically(path, *bytes);
}

void DataHolder::clear() {
    state_.blockLocks.clear();
    state_.levels.clear();
}

bool DataHolder::dropStats() {
    std::string problem = wipeToInitialData();
    if (!problem.empty()) {
        mv::logError("cannot wipe the progress: the initial data %s %s; the progress in %s stays as it was",
                     initialDataPath_.c_str(), problem.c_str(), statePath_.c_str());
    }
    return problem.empty();
}

// The tables take the initial data only once the state file has them too, so a failure leaves both
// as they were.
std::string DataHolder::wipeToInitialData() {
    if (!mv::Files::exists(initialDataPath_)) {
        return "does not exist";
    }
    StateFile::ReadResult seed = readChecked(initialDataPath_);
    if (!seed.problem.empty()) {
        return seed.problem;
    }
    // A run that keeps no progress leaves the file on disk alone: it is not this run's to touch.
    if (keepsProgress_) {
        // The engine writes the seed beside the old file and renames it over only once it is on disk.
        std::optional<std::string> bytes = mv::Files::read(initialDataPath_);
        if (!bytes) {
            return "could not be read";
        }
        // Said once, in the store's own line.
        if (std::string failed = mv::Files::writeAtomicallyQuiet(statePath_, *bytes); !failed.empty()) {
            return "could not be copied over " + statePath_ + " (" + failed + ")";
        }
    }
    adopt(std::move(seed.data));
    return "";
}

// [SECTION] Tree

void DataHolder::setTreeAge(int age) {
    if (age != state_.treeAge) {
        state_.treeAge = age;
        grownBy_ = 0;
        dirty_ = true;
    }
}

void DataHolder::growTree(int amount) {
    if (amount == 0) {
        return;
    }
    grownBy_ = amount;
    state_.treeAge += amount;
    dirty_ = true;
    saveState();
}

// [SECTION] Blocks and levels

LevelDescription& DataHolder::record(int block, int level) {
    return state_.levels.at(block).at(static_cast<std::size_t>(level));
}

const LevelDescription& DataHolder::record(int block, int level) const {
    return state_.levels.at(block).at(static_cast<std::size_t>(level));
}

int DataHolder::getLevelCount(int block) const {
    return static_cast<int>(state_.levels.at(block).size());
}

bool DataHolder::isBlockLocked(int block) const {
    return state_.blockLocks.at(static_cast<std::size_t>(block));
}

void DataHolder::setBlockLocked(int block, bool locked) {
    if (isBlockLocked(block) != locked) {
        state_.blockLocks[static_cast<std::size_t>(block)] = locked;
        dirty_ = true;
    }
}

bool DataHolder::isLocked(int block, int level) const {
    return record(block, level).locked;
}

void DataHolder::setLocked(int block, int level, bool locked) {
    LevelDescription& description = record(block, level);
    if (description.locked != locked) {
        description.locked = locked;
        dirty_ = true;
    }
}

int DataHolder::getStars(int block, int level) const {
    return record(block, level).stars;
}

int DataHolder::getStars(int block) const {
    const std::vector<LevelDescription>& levels = state_.levels.at(block);
    return std::accumulate(levels.begin(), levels.end(), 0,
                           [](int sum, const LevelDescription& level) { return sum + level.stars; });
}

void DataHolder::setStars(int block, int level, int stars) {
    LevelDescription& description = record(block, level);
    if (stars > description.stars) {
        description.stars = stars;
        dirty_ = true;
    }
}

void DataHolder::openLevel(int block, int level) {
    setBlockLocked(block, false);
    setLocked(block, level, false);
    saveState();
}

void DataHolder::completed(int block, int level, int stars) {
    setStars(block, level, stars);
    if (level + 1 != getLevelCount(block)) {
        setLocked(block, level + 1, false);
    } else if (block + 1 != getBlockCount()) {
        setBlockLocked(block + 1, false);
        // A next block without levels has nothing more to open.
        if (getLevelCount(block + 1) > 0) {
            setLocked(block + 1, 0, false);
        }
    }
    saveState();
}

LevelDescription* DataHolder::getDescription(int block, int level) {
    return &record(block, level);
}

void DataHolder::initLevel(int block, int level, LevelType type, ClockBodyView view, int hourFrom,
                           int minuteFrom, int hourTo, int minuteTo, int minuteStep) {
    LevelDescription& description = record(block, level);
    description = LevelDescription{.locked = true,
                                   .stars = 0,
                                   .block = block,
                                   .level = level,
                                   .type = type,
                                   .minuteStep = minuteStep,
                                   .hourFrom = hourFrom,
                                   .minuteFrom = minuteFrom,
                                   .hourTo = hourTo,
                                   .minuteTo = minuteTo,
                                   .view = view};
}

// [SECTION] Texts

void DataHolder::initStrings(const std::string& language) {
    strings_.clear();
    language_ = languageFor(language).code;
    for (const TextEntry& entry : textTable()) {
        strings_[entry.key] = textInLanguage(entry.texts, language_, entry.key);
    }
}

std::string DataHolder::getStrVal(const std::string& key) const {
    return strings_.at(key);
}
