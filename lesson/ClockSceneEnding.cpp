// The lesson scene's ending and its ways on: the buttons that replace the lesson's own once it is
// decided, and the way to the next level, the garden, the level menu or the main menu.
#include "lesson/ClockScene.h"

#include "garden/SceneFlow.h"
#include "lesson/LessonLayout.h"
#include "lesson/LessonMoves.h"
#include "lesson/LessonProgression.h"
#include "state/DataHolder.h"

void ClockScene::closeTask() {
    float width = visibleSize_.width;
    slideAway(okButton_, {width / 2.0f, -45.0f});
    // The task is done with: nothing is left to say again.
    slideAway(speakerButton_,
              {width - SceneParts::kCornerInset, visibleSize_.height + SceneParts::kCornerInset});
}

void ClockScene::showEndingButtons() {
    float width = visibleSize_.width;
    closeTask();
    slideAway(backButton_, {SceneParts::kCornerInset, visibleSize_.height + SceneParts::kCornerInset});
    // Won: back, replay and next around the middle. Lost: back and replay, clear of the clock that
    // shows the right time where it is left in their row.
    constexpr float kStep = LessonLayout::kEndingButtonStep;
    if (answeredRight_) {
        float middle = width / 2.0f;
        addEndingButton("img/replay.png", "replay", kReplayTag, middle, LessonMoves::kReplayWait);
        addEndingButton("img/back.png", "ending_back", kBackTag, middle - kStep, LessonMoves::kBackWait);
        addEndingButton("img/forward.png", "next", kNextTag, middle + kStep, LessonMoves::kNextWait);
        return;
    }
    float middle = LessonLayout::lostRowCentre(width, LessonMoves::kButtonRow, rightClockRest_);
    addEndingButton("img/replay.png", "replay", kReplayTag, middle + kStep / 2.0f, LessonMoves::kReplayWait);
    addEndingButton("img/back.png", "ending_back", kBackTag, middle - kStep / 2.0f, LessonMoves::kBackWait);
}

void ClockScene::endLostLevel() {
    // The child may have gone back while the right answer was shown: that lesson has no ending.
    if (!leaving_) {
        showEndingButtons();
    }
}

void ClockScene::slideAway(mv::Button*& button, mv::Point to) {
    if (!button) {
        return;
    }
    // Buttons on their way out take no more touches: a second OK would judge the answer again.
    button->setEnabled(false);
    button->stopAllActions();
    button->runAction(LessonMoves::slideOut(to));
    button = nullptr;
}

void ClockScene::addEndingButton(const char* image, const char* name, int tag, float x, float delay) {
    mv::Button* button = mv::Button::create(image);
    button->setTag(tag);
    if (tag == kBackTag) {
        button->setTouchHandler([this](mv::Button* sender, mv::Button::Event event) { back(sender, event); });
    } else {
        button->setTouchHandler(
            [this](mv::Button* sender, mv::Button::Event event) { buttonTouch(sender, event); });
    }
    button->setPosition(x, LessonMoves::kBelowScreen);
    button->runAction(LessonMoves::slideAfter(delay, {x, LessonMoves::kButtonRow}));
    addChild(button, kScreenButtonZ, name);
}

void ClockScene::buttonTouch(mv::Button* sender, mv::Button::Event event) {
    if (event != mv::Button::Event::Ended) {
        return;
    }
    switch (sender->getTag()) {
        case kOkTag:
            // OK stays within the scene, so it must not use up the single leave.
            timeChosen();
            break;
        case kReplayTag:
            if (beginLeaving()) {
                SceneFlow::toLesson(description_);
            }
            break;
        case kNextTag:
            if (beginLeaving()) {
                goNext();
            }
            break;
        default:
            break;
    }
}

void ClockScene::goNext() {
    DataHolder& store = *DataHolder::getInstance();
    // The progression decides from the store, so the stars must already be recorded there.
    LessonProgression::Stop stop = LessonProgression::next(store, description_->block, description_->level);
    if (stop.garden) {
        SceneFlow::toGarden(stop.final, stop.block, stop.level);
    } else {
        SceneFlow::toLesson(store.getDescription(stop.block, stop.level));
    }
}

bool ClockScene::beginLeaving() {
    if (leaving_) {
        return false;
    }
    leaving_ = true;
    silence();
    return true;
}

void ClockScene::back(mv::Button*, mv::Button::Event event) {
    // The event is tested first, so that the start of a touch does not use up the leave. The
    // sender is ignored, which lets the back key pass null.
    if (event != mv::Button::Event::Ended || !beginLeaving()) {
        return;
    }
    if (description_->type != LevelType::FreePlay) {
        SceneFlow::toLevelMenu(description_->block);
    } else {
        SceneFlow::toMainMenu();
    }
}
