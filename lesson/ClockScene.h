// The lesson scene: one level, or free play with a pair of clocks that follow each other. It lays out
// the reference clock and the clocks the child works with, says the task aloud, judges the answers,
// points out what a wrong answer got wrong and shows the right one when the level is lost, awards stars
// and offers the ways on; the background behind it shows the time on the clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "clocks/DigitalClockView.h"
#include "clocks/RandomTime.h"
#include "engine/ColorLayer.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "garden/EggTimer.h"
#include "garden/SceneParts.h"
#include "lesson/AnswerMistake.h"
#include "lesson/Exercise.h"
#include "lesson/LessonLayout.h"
#include "lesson/LessonVoice.h"
#include "lesson/SpeechQueue.h"
#include "state/LevelDescription.h"

namespace mv {
class Scene;
}
class CircleClock;
class Clock;
class DigitalClock;
class DynamicBackground;

class ClockScene : public mv::ColorLayer {
public:
    // Nodes found again by name or tag.
    static constexpr const char* kReferenceName = "etalon";
    static constexpr const char* kClockToSetName = "testclock";
    static constexpr const char* kSpeakerName = "speaker";
    static constexpr const char* kBackName = "back";
    static constexpr const char* kOkName = "ok";
    // Free play's two clocks.
    static constexpr const char* kAnalogName = "analog";
    static constexpr const char* kDigitalName = "digital";
    // A wrongly picked clock, no longer one to choose, while the voice says what it shows before it drops.
    static constexpr const char* kPickedWrongName = "picked_wrong";
    static constexpr int kOkTag = 501;
    static constexpr int kReplayTag = 1001;
    static constexpr int kBackTag = 1002;
    static constexpr int kNextTag = 1003;

    // Drawing orders, back to front.
    static constexpr int kBackgroundZ = SceneParts::kBackgroundOrder;
    static constexpr int kReferenceZ = 900;
    static constexpr int kFreePlayClockZ = 1000;
    static constexpr int kStarOutlineZ = SceneParts::kParticleOrder;
    static constexpr int kEffectZ = SceneParts::kParticleOrder;
    static constexpr int kClockToWorkZ = 3000;
    static constexpr int kOkButtonZ = 4000;
    static constexpr int kStarZ = 4500;
    static constexpr int kScreenButtonZ = SceneParts::kScreenButtonOrder;
    static constexpr int kSparkZ = 6000;

    // A plain scene holding a new lesson; null `description` is free play.
    static mv::Scene* createScene(LevelDescription* description);
    static ClockScene* create(LevelDescription* description);

    // "testclock_%i_%i" with the clock's hour and minute, "s_out_%i" with 1..3 from the left.
    [[nodiscard]] static std::string choiceClockName(int hour, int minute);
    [[nodiscard]] static std::string starOutlineName(int index);

    // [SECTION] Set-up and layout (ClockScene.cpp; back() with the ways on in ClockSceneEnding.cpp)
    void setupAppearance();
    void setupStars(mv::Point centre, float scale);
    void showClockToSet(mv::Node* clock, float delay);
    void hideClockToSet(mv::Node* clock);
    // To the level menu of the level's block, or to the main menu from free play.
    void back(mv::Button* sender, mv::Button::Event event);
    void update(float dt) override;

    // [SECTION] Answers (ClockSceneAnswers.cpp; the ending buttons in ClockSceneEnding.cpp)
    // The analog clock's (or the digital clock's) time with the change in progress, shown by the other
    // clock (when there is one) and the background.
    void circleTimeMoved(int minuteDelta, int hourDelta, bool finished);
    void digitalTimeMoved(int minuteDelta, int hourDelta, bool finished);
    // A minute lesson's clocks, which keep the target's hour.
    void circleMovedCheck(int minuteDelta, int hourDelta, bool finished);
    void digitalMovedCheck(int minuteDelta, int hourDelta, bool finished);
    // Minute first, as a clock's press callback gives them.
    void pressedClock(int minute, int hour);
    void timeChosen();
    void buttonTouch(mv::Button* sender, mv::Button::Event event);
    void showEndingButtons();

    // [SECTION] Voice (ClockSceneVoice.cpp)
    // Says the task with the time to find (free play: its name) as the lesson comes into view.
    void onEnter() override;
    // The speaker button: the task again; in free play the time the clocks show.
    void speakAgain();

    // [SECTION] Effects (ClockSceneEffects.cpp)
    void runStar(mv::Point from, mv::Point to, float delay, float scale, int index);
    void addSparks(mv::Node* star);
    void spark(mv::Point point);
    void blow(mv::Point point);
    void drop(mv::Point point);
    void blowClock(mv::Node* clock);
    void dropClock(mv::Node* clock);

    // [SECTION] State, for the ways on and for tests
    [[nodiscard]] LevelDescription* getDescription() const { return description_; }
    [[nodiscard]] const Exercise& getExercise() const { return exercise_; }
    // The time the lesson speaks of: the target, or in free play the time its clocks show.
    [[nodiscard]] LessonVoice::Time spokenTime() const;
    [[nodiscard]] int getTries() const { return tries_; }
    [[nodiscard]] bool isAnsweredRight() const { return answeredRight_; }
    [[nodiscard]] int getTargetHour() const { return targetHour_; }
    [[nodiscard]] float getClockToSetY() const { return clockToSetY_; }
    [[nodiscard]] mv::Size getCellSize() const { return cellSize_; }
    [[nodiscard]] DynamicBackground* getBackground() const { return background_; }
    [[nodiscard]] CircleClock* getCircleClock() const { return circleClock_; }
    [[nodiscard]] DigitalClock* getDigitalClock() const { return digitalClock_; }
    [[nodiscard]] mv::Button* getBackButton() const { return backButton_; }
    [[nodiscard]] mv::Button* getOkButton() const { return okButton_; }
    // Null once the lesson is decided.
    [[nodiscard]] mv::Button* getSpeakerButton() const { return speakerButton_; }

protected:
    ClockScene() = default;
    bool initWithDescription(LevelDescription* description);

private:
    // One of the four clocks to choose from, seen as a node and as a clock, and the half of its size
    // that takes taps.
    struct ChoiceClock {
        mv::Node* node = nullptr;
        Clock* clock = nullptr;
        mv::Size halfSize;
    };

    void addBackButton();
    void addSpeakerButton();
    void addInputHandlers();

    using ReferencePlace = LessonLayout::ReferencePlace;
    using Time = AnswerMistake::Time;

    void layOutPickAnalog();
    void layOutPickDigital();
    void layOutSetAnalog();
    void layOutSetDigital();
    void layOutFreePlay();
    DigitalClock* addDigitalReference(const ReferencePlace& place);
    CircleClock* addCircleReference(const ReferencePlace& place);
    void flyInReference(mv::Node* reference, const ReferencePlace& place);
    [[nodiscard]] CircleClock* makeCircleClock() const;
    [[nodiscard]] DigitalClock* makeDigitalClock(DigitalClockView buttons) const;
    // Draws the target and shows it on the reference clock.
    Time drawTarget();
    // The same, shown on the background too.
    Time drawTargetOnBackground();
    // The clock to set waits below the screen, named, until it comes in with the OK button; it starts at
    // a time drawn after the target, which it hands back. Only its hands or buttons answer touches.
    Time addClockToSet(mv::Node* node, Clock& clock);
    // The star outlines' row, centred, `belowTop` under the top edge.
    void setupStarsBelowTop(float belowTop, float scale);
    // The four clocks in a 2 x 2 grid of cells, one of them, at random, showing the target.
    void addChoiceClocks(ChoiceClock (ClockScene::*make)(float scale) const, float scale);
    [[nodiscard]] ChoiceClock makeCircleChoice(float scale) const;
    [[nodiscard]] ChoiceClock makeDigitalChoice(float scale) const;
    // Half the size of what takes taps on a clock: the face's circle (its square here) or the digital
    // body, at the clock's scale.
    [[nodiscard]] static mv::Size tapHalfSize(const mv::Node* clock);
    void addOkButton();

    // The clock showing slot `slot` of the random times, while it is in the scene.
    [[nodiscard]] ChoiceClock choiceClockAt(int slot) const;
    void setChoiceClocksTouchEnabled(bool enabled);
    // Counts a try at `hour`:`minute` and whether it hit the target; the lesson stops talking.
    void judgeTry(int hour, int minute);
    // Each the time, from now, at which its last star lands.
    float rewardChoice(mv::Node* chosen);
    float rewardSetTime(mv::Node* clock);
    // Shakes the reference clock around its place, then calls `then` (when given).
    void shakeReference(float wait, std::function<void()> then);
    void fadeOutStarOutline(int index, float wait);
    // Also opens the first level of the first block, saving if that changed anything.
    void followTimeOnBackground(int hour, int minute);
    // The time of `moved` with the change in progress, shown by `follower` (when there is one) and the
    // background.
    void followMovedClock(const Clock& moved, Clock* follower, int hourDelta, int minuteDelta);
    void addEndingButton(const char* image, const char* name, int tag, float x, float delay);
    // The OK and speaker buttons leave once the answer decides the level.
    void closeTask();
    // A screen button leaving for `to`, touched no more; `button` becomes null.
    void slideAway(mv::Button*& button, mv::Point to);
    void goNext();
    // Every way out goes through here, once: a second tap during the fade would start another change.
    bool beginLeaving();
    void playSound(const char* file);
    void removeClock(mv::Node* clock);
    // The time a star started after `delay` seconds lands, from now.
    [[nodiscard]] static float starLandsAfter(float delay);

    // After a wrong answer (ClockSceneMistakes.cpp). A wrong choice stays in view while the voice says
    // what it shows, then drops; the follow-up of its tap is returned. A wrong set time's right part
    // glows, its wrong part blinks, the short hand wiggles where the hands were swapped; then it drops to
    // be mended. On the last try the right answer is shown before the ending: the right choice comes to
    // the middle, growing and pulsing; the clock to set turns (or counts) to the right time and lights
    // up.
    std::function<void()> rejectChoice(mv::Node* tapped, int hour, int minute);
    void dropPickedWrong();
    void rejectSetTime(mv::Node* clock, const AnswerMistake& mistake);
    // Keeping the time the child set, to be mended from there.
    void takeBackSetTime(mv::Node* clock);
    void showRightChoice();
    void showRightTime(mv::Node* clock);
    // The tap rectangle of `clock` at `place`, which the lost level's buttons keep clear of.
    void keepClearForEnding(mv::Node* clock, mv::Point place);
    // The lost level's ending, unless the child has left meanwhile.
    void endLostLevel();
    [[nodiscard]] AnswerMistake::Time targetTime() const;

    void say(const LessonVoice::Line& line);
    // Praise once the last star's note has rung; after a wrong answer, once its sound has rung (or
    // `wait` after the phrase before), "try again", or on the last try the right answer, which the lost
    // level shows meanwhile: the level is over. Each is dropped when the child answers, asks again or
    // leaves before.
    void praiseOnceLanded(float lastStarLands);
    void sayAfterWrong(float wait = LessonVoice::kSoundRings);
    // What was wrong, once the wrong answer's sound has rung, then what `sayAfterWrong` says; `done` once
    // the first phrase is over.
    void explainMistake(const LessonVoice::Line& line, std::function<void()> done);
    // Whether a phrase would be heard at all: the voice on, with recordings in the language, a sound
    // device there.
    [[nodiscard]] bool voiceHeard() const;
    // Cuts what the lesson says and what it was about to say.
    void silence();

    LevelDescription* description_ = nullptr;
    // Free play's own record, every field zero.
    LevelDescription freePlay_;
    Exercise exercise_;
    // Children of this layer, which keeps them for its whole life.
    DynamicBackground* background_ = nullptr;
    // The analog and the digital clock that the scene updates each frame, in whichever role the exercise
    // gives them. circleClock_: the reference clock in exercises 1 and 3, the clock to set in 2, free
    // play's analog clock. digitalClock_: the reference clock in exercise 0, the clock to set in 3, free
    // play's digital clock. Null where the exercise has no such clock (the choice clocks are found by
    // name), and once the clock has gone.
    CircleClock* circleClock_ = nullptr;
    DigitalClock* digitalClock_ = nullptr;
    // The reference clock in every exercise, as a node to move and as a clock to set.
    mv::Node* reference_ = nullptr;
    Clock* referenceClock_ = nullptr;
    mv::Button* backButton_ = nullptr;
    mv::Button* okButton_ = nullptr;
    mv::Button* speakerButton_ = nullptr;
    // The last wrong choice, while it waits in view for its phrase; a child of this layer.
    mv::Node* pickedWrong_ = nullptr;

    int tries_ = 0;
    int targetHour_ = 0;
    // The times are shared by every lesson; a lesson or free play made while this one waited behind a
    // fade would leave it theirs.
    RandomTime::Drawn drawn_;
    bool answeredRight_ = false;
    bool leaving_ = false;
    float clockToSetY_ = 0.0f;
    mv::Size cellSize_;
    mv::Size visibleSize_;
    mv::Point referencePlace_{0.0f, 0.0f};
    // Where the choice clock showing the target comes to rest; empty in the exercises without choices.
    mv::Rect rightClockRest_;
    EggTimer eggTimer_;
    SpeechQueue speech_;
    // The images of the effects and the ending, decoded while the lesson is built, not when they show.
    std::vector<mv::Ref<mv::Texture>> preloaded_;
};
