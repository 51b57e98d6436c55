// Playing animations: play counts, the order of notifications, stopping at a progress, slot timelines
// and the return to the setup pose.
#include <algorithm>

#include "skeleton_fixtures.h"

namespace {

using namespace skeleton_test;
using mv::skeleton::Armature;
using mv::skeleton::SkeletonEvent;
using Type = mv::skeleton::SkeletonEventType;

// Compact record of notifications: "start", "loop", "complete", or the frame event's name.
std::vector<std::string> names(const std::vector<SkeletonEvent>& events) {
    // Frame events go in under their own name, so an event called "start" or "loop" in a fixture
    // could not be told from the notification itself.
    std::vector<std::string> result;
    for (const SkeletonEvent& event : events) {
        switch (event.type) {
            case Type::Start:
                result.push_back("start");
                break;
            case Type::LoopComplete:
                result.push_back("loop");
                break;
            case Type::Complete:
                result.push_back("complete");
                break;
            case Type::FrameEvent:
                result.push_back(event.event.name);
                break;
        }
    }
    return result;
}

// Strings the results of several advance() calls together, so an expected list fixes the order of
// notifications but not the update in which each arrives. names() copies the strings into a vector
// of its own, which is why they can be moved out here.
std::vector<std::string> run(Armature& armature, int updates, float step) {
    std::vector<std::string> all;
    for (int i = 0; i < updates; ++i) {
        for (std::string& name : names(armature.advance(step))) {
            all.push_back(std::move(name));
        }
    }
    return all;
}

using Names = std::vector<std::string>;

// The armature is built anew for each test, so no play carries over from one test to the next.
// data_ stays at hand for looking up bone indexes, which boneWorld() takes instead of names.
class SkeletonPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = loadSkeleton("playback_ske.json");
        ASSERT_TRUE(data_);
        armature_ = buildArmature(data_);
    }
    int slot(const char* name) const { return armature_.data()->slotIndex(name); }
    const mv::skeleton::SlotState& slotState(const char* name) const { return armature_.slots()[slot(name)]; }

    std::shared_ptr<const mv::skeleton::SkeletonData> data_;
    Armature armature_;
};

TEST_F(SkeletonPlayback, NotificationsComeInOrderAndCompleteOnce) {
    // A playTimes of -1 leaves the count to the animation: "once" ends after one round, "thrice"
    // after three, and "forever" does not complete.
    struct Case {
        const char* animation;
        int playTimes, updates;
        float step;
        Names expected;
    };
    // A step may be longer than the animation. Two steps of 5 seconds still deliver the events of
    // "once" in order, but two steps of 25 seconds report a single loop of "forever", not one for
    // each round passed. Asking "pose" for five plays still gives one loop and one completion.
    const Case cases[] = {
        {"once", -1, 20, 0.1f, {"start", "begin", "middle", "end", "loop", "complete"}},
        {"once", -1, 2, 5.0f, {"start", "begin", "middle", "end", "loop", "complete"}},
        {"once",
         2,
         30,
         0.1f,
         {"start", "begin", "middle", "end", "loop", "begin", "middle", "end", "loop", "complete"}},
        {"thrice",
         -1,
         10,
         0.5f,
         {"start", "loopStart", "loop", "loopStart", "loop", "loopStart", "loop", "complete"}},
        {"forever", -1, 7, 0.5f, {"start", "loop", "loop", "loop"}},
        {"forever", -1, 2, 25.0f, {"start", "loop"}},
        {"pose", 5, 3, 0.1f, {"start", "loop", "complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " x" + std::to_string(c.playTimes) + " step " +
                     std::to_string(c.step));
        // The cases share one armature, so play() must also clear what the case before left
        // behind, finished or still running.
        ASSERT_TRUE(armature_.play(c.animation, c.playTimes));
        EXPECT_EQ(run(armature_, c.updates, c.step), c.expected);
    }
}

TEST_F(SkeletonPlayback, AFinishedPlayHoldsTheLastPose) {
    ASSERT_TRUE(armature_.play("once"));
    (void)run(armature_, 30, 0.1f);
    EXPECT_TRUE(armature_.player().isCompleted());
    // The arm starts at x 7 and the timeline carries it 10 further. The updates add up to 3
    // seconds, well past the end, and the pose must stay there rather than return to the setup.
    EXPECT_NEAR(armature_.boneWorld(data_->armatures[0].boneIndex("arm")).tx, 7 + 10, kTolerance);
}

TEST_F(SkeletonPlayback, ACompletionCanStartTheNextAnimation) {
    ASSERT_TRUE(armature_.play("once"));
    Names seen;
    for (int i = 0; i < 15; ++i) {
        for (const SkeletonEvent& event : armature_.advance(0.1f)) {
            if (event.type == Type::Complete) {
                seen.push_back("complete " + event.animation);
                // play() is called while the loop still walks the events of this advance, so
                // starting an animation must leave that list intact. The new start is then
                // reported by advance(), not by play() itself.
                ASSERT_TRUE(armature_.play("forever"));
            } else if (event.type == Type::Start) {
                seen.push_back("start " + event.animation);
            }
        }
    }
    EXPECT_EQ(seen, (Names{"start once", "complete once", "start forever"}));
    EXPECT_TRUE(armature_.player().isPlaying());
}

TEST_F(SkeletonPlayback, ProgressZeroAndStopShowsTheFirstFrameSilently) {
    ASSERT_TRUE(armature_.play("once"));
    (void)run(armature_, 6, 0.1f);
    // The seek replaces a play that was 0.6 seconds in, so nothing of that play may show
    // afterwards.
    ASSERT_TRUE(armature_.gotoAndStopByProgress("once", 0));
    EXPECT_FALSE(armature_.player().isPlaying());
    EXPECT_EQ(run(armature_, 10, 0.1f), Names{});
    EXPECT_NEAR(armature_.boneWorld(data_->armatures[0].boneIndex("arm")).tx, 7, kTolerance);
    EXPECT_EQ(slotState("middle").displayIndex, 0) << "keyframe 0 of the display timeline";

    armature_.resume();
    // Neither "start" nor "begin" comes after the resume: the seek already stood on frame 0 and
    // passed over its event without reporting it.
    EXPECT_EQ(run(armature_, 10, 0.1f), (Names{"middle", "end", "loop", "complete"}));
}

// A seek to the very end stops a microsecond short of it, as the format's own runtime does, so the end's
// event is still to come; one past the end goes round again, whatever the play count.
TEST_F(SkeletonPlayback, ASeekToTheEndStopsJustShortOfItAndOnePastItGoesRound) {
    const int arm = data_->armatures[0].boneIndex("arm");
    ASSERT_TRUE(armature_.gotoAndStopByProgress("once", 1));
    EXPECT_NEAR(armature_.boneWorld(arm).tx, 7 + 10, kTolerance);
    EXPECT_FALSE(armature_.player().isCompleted());
    armature_.resume();
    // One short update is enough, since only the last microsecond was left to play.
    EXPECT_EQ(run(armature_, 1, 0.1f), (Names{"end", "loop", "complete"}));
    EXPECT_NEAR(armature_.player().frame(), 10, kTolerance) << "a finished play shows the end itself";

    // Whole rounds drop out and 0.5 remains in both cases: half of 10 frames is frame 5, where the
    // arm has moved 5 of its 10 units.
    for (const float progress : {1.5f, 2.5f}) {
        SCOPED_TRACE(progress);
        ASSERT_TRUE(armature_.gotoAndStopByProgress("once", progress));
        EXPECT_NEAR(armature_.boneWorld(arm).tx, 7 + 5, kTolerance);
        EXPECT_EQ(slotState("middle").displayIndex, -1) << "the display of frame 5";
    }
    ASSERT_TRUE(armature_.gotoAndStopByTime("once", 2));
    EXPECT_NEAR(armature_.boneWorld(arm).tx, 7, kTolerance) << "two lengths in: the start";
}

TEST_F(SkeletonPlayback, SlotTimelinesReplaceTheSetupAndUnanimatedPartsReturnToIt) {
    ASSERT_TRUE(armature_.gotoAndStopByTime("once", 0.5f));
    const mv::skeleton::SlotState& middle = slotState("middle");
    EXPECT_EQ(middle.displayIndex, -1);
    EXPECT_EQ(armature_.display(slot("middle")), nullptr);
    // Halfway from (alpha 0, green 0.5) to a keyframe without a value, which is the identity colour.
    EXPECT_NEAR(middle.color.alphaMultiplier, 0.5f, kTolerance);
    EXPECT_NEAR(middle.color.greenMultiplier, 0.75f, kTolerance);
    EXPECT_NEAR(middle.color.redMultiplier, 1, kTolerance) << "not multiplied with the setup colour";
    EXPECT_EQ(armature_.drawOrder(), (std::vector<int>{1, 2, 0})) << "back moved two places to the front";
    const int front = slot("front");
    // The arm's start of 7, half of its 10 units of movement, and the 3 by which this slot's
    // display is set off from the bone.
    EXPECT_NEAR(armature_.slots()[front].displayWorld.tx, 7 + 5 + 3, kTolerance);

    ASSERT_TRUE(armature_.gotoAndStopByTime("once", 0.8f));
    EXPECT_EQ(slotState("middle").displayIndex, 2);
    // Index 2 is a real position in the list whose entry is empty, so display() gives null here
    // just as it does for index -1.
    EXPECT_EQ(armature_.display(slot("middle")), nullptr) << "an empty entry of the display list";

    ASSERT_TRUE(armature_.play("forever"));
    // There is no advance() between play() and these checks, so play() itself must bring back the
    // setup: display 1, the slot's own colour and the draw order of the list.
    EXPECT_EQ(slotState("middle").displayIndex, 1);
    ASSERT_NE(armature_.display(slot("middle")), nullptr);
    EXPECT_EQ(armature_.display(slot("middle"))->texture, "parts/middleB") << "path before name";
    EXPECT_NEAR(slotState("middle").color.alphaMultiplier, 0.5f, kTolerance);
    EXPECT_NEAR(slotState("middle").color.redMultiplier, 0.2f, kTolerance);
    EXPECT_EQ(armature_.drawOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(armature_.slots()[front].displayWorld.tx, 7 + 3, kTolerance);
}

// 10 frames at 24 per second: 10 / 24 and 20 / 24 as floats times 24 fall just short of 10 and 20.
TEST_F(SkeletonPlayback, ATimeOnALoopBoundaryShowsFrameZero) {
    Armature film = buildArmature(data_, "Film");
    const int stepper = film.data()->boneIndex("stepper");
    for (const int loops : {1, 2}) {
        SCOPED_TRACE(std::to_string(loops) + " loops");
        ASSERT_TRUE(film.play("steps"));
        EXPECT_EQ(names(film.advance(0)), (Names{"start", "first"}));
        // One round or two in a single step must give the same list: the second keyframe, one
        // loop, then frame 0 of the new round. A time left just short of the boundary would show
        // the last keyframe and report no loop.
        EXPECT_EQ(names(film.advance(static_cast<float>(loops) * 10 / 24.0f)),
                  (Names{"second", "loop", "first"}));
        EXPECT_NEAR(film.boneWorld(stepper).tx, 0, kTolerance) << "the first keyframe, not the last";
        EXPECT_NEAR(film.player().frame(), 0, kTolerance);
    }
    ASSERT_TRUE(film.play("steps"));
    (void)film.advance(0);
    EXPECT_EQ(names(film.advance(5 / 24.0f)), Names{"second"}) << "a keyframe reached to the frame";
    EXPECT_NEAR(film.boneWorld(stepper).tx, 50, kTolerance);
}

TEST_F(SkeletonPlayback, AnUnknownNameChangesNothingAndAnEmptyNamePlaysTheDefault) {
    ASSERT_TRUE(armature_.play("once"));
    EXPECT_FALSE(armature_.play("nosuch"));
    EXPECT_FALSE(armature_.gotoAndStopByProgress("nosuch", 0.5f));
    // The failed calls must leave the earlier play in place, not just return false.
    EXPECT_EQ(armature_.player().animation()->name, "once");
    ASSERT_TRUE(armature_.play(""));
    EXPECT_EQ(armature_.player().animation()->name, "forever");
}

// 4.5 exports may hang events on bone and slot keyframes as well as on the animation's own; all fire in
// order of time, the animation's own first within a frame, and name the bone or slot they hang on.
TEST(SkeletonPlaybackOlderData, EventsOnBoneAndSlotKeyframesFireWithTheAnimations) {
    auto data = loadSkeleton("combined_frames_ske.json");
    ASSERT_TRUE(data);
    Armature armature = buildArmature(data);
    ASSERT_TRUE(armature.play("wave"));
    std::vector<SkeletonEvent> heard;
    for (int i = 0; i < 12; ++i) {
        for (SkeletonEvent& event : armature.advance(0.1f)) {
            heard.push_back(std::move(event));
        }
    }
    // The fixture's four events come from the animation, a bone, a slot and the bone again, merged
    // into one sequence between the start and the loop.
    EXPECT_EQ(names(heard), (Names{"start", "hello", "lift", "open", "drop", "loop", "complete"}));
    struct Owner {
        const char *event, *bone, *slot;
    };
    const Owner owners[] = {
        {"hello", "", ""}, {"lift", "arm", ""}, {"open", "", "hand"}, {"drop", "arm", ""}};
    for (const Owner& owner : owners) {
        // The search takes the first event with the name, so each name has to stand for one owner.
        // An animation's own event leaves both bone and slot empty.
        auto found = std::find_if(heard.begin(), heard.end(),
                                  [&](const SkeletonEvent& e) { return e.event.name == owner.event; });
        ASSERT_NE(found, heard.end()) << owner.event;
        EXPECT_EQ(found->event.bone, owner.bone) << owner.event;
        EXPECT_EQ(found->event.slot, owner.slot) << owner.event;
    }
}

}  // namespace
