// The level menu: buttons on a winding path, their locks and stars, the back button.
#include "app/LevelMenu.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/MenuFocus.h"
#include "app/MenuPictures.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "garden/DynamicBackground.h"
#include "garden/SceneFlow.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"
#include "state/LessonBlocks.h"
#include "state/Voice.h"

namespace {

// Orders inside the scroll view's inner area.
constexpr int kButtonOrder = 100;
// Stars are drawn over the buttons, and the lock over both.
constexpr int kStarOrder = 101;
constexpr int kLockOrder = 102;
// The path swings out by these amounts, two levels each, alternating sides level by level.
constexpr std::array<float, 4> kSwing{50.0f, 50.0f, 80.0f, 80.0f};
// Star k of a level sits at this offset from its button, so the three arc below the number.
constexpr std::array<mv::Point, LevelMenu::kStarsPerLevel> kStarOffsets{
    mv::Point(-40.0f, -35.0f), mv::Point(0.0f, -45.0f), mv::Point(40.0f, -35.0f)};

// The sky of each block: morning, noon, evening; any other block shows noon.
struct BlockTime {
    int hour;
    int minute;
};
constexpr std::array<BlockTime, kBlockCount> kBlockTimes{BlockTime{6, 20}, BlockTime{12, 0},
                                                         BlockTime{17, 40}};

// Levels count from 0 here and stars from 1, so the second star of the fifth level is "s_4_2".
std::string starName(int level, int star) {
    return "s_" + std::to_string(level) + "_" + std::to_string(star);
}

}  // namespace

mv::Scene* LevelMenu::createScene(int block) {
    return SceneParts::sceneHolding(create(block), "menu");
}

LevelMenu* LevelMenu::create(int block) {
    auto* menu = new LevelMenu(block);
    return adopt(menu, menu->init());
}

// Even levels stand right of the centre and odd ones left, while the swing changes every two
// levels. At width 320, levels 0 to 3 stand at x 210, 110, 240 and 80, and at y 90, 180, 270 and
// 360.
mv::Point LevelMenu::levelPosition(int level, float width) {
    float side = level % 2 == 0 ? 1.0f : -1.0f;
    float swing = kSwing[static_cast<std::size_t>(level) % kSwing.size()];
    return {width / 2.0f + side * swing, kRowStep + kRowStep * static_cast<float>(level)};
}

bool LevelMenu::init() {
    if (!Layer::init()) {
        return false;
    }
    mv::Size visible = mv::Director::getInstance()->getVisibleSize();
    // The count must be known before addLevels, which sizes the scroll area and marks_ by it.
    levelCount_ = DataHolder::getInstance()->getLevelCount(block_);
    addBackground(visible);
    // Giving up here keeps update() from running on a null background, since it is scheduled only
    // further down.
    if (!background_) {
        return false;
    }
    addLevels(visible);
    addTitlePicture(visible);
    SceneParts::addBackButton(this, visible, [] { SceneFlow::toMainMenu(); });
    SceneParts::onBackKey(this, [] { SceneFlow::toMainMenu(); });
    setFocusOrder(MenuFocus::levelMenu(*this));
    scheduleUpdate();
    return true;
}

void LevelMenu::addBackground(mv::Size visible) {
    // The horizon drops on squat screens and is capped on tall ones: 320 x 480 gives 140, while
    // 320 x 568 would give 228 and so gets 180.
    float horizon = std::min(visible.height - visible.width - 20.0f, 180.0f);
    background_ = SceneParts::addBackground(this, mv::Point(visible.width / 2.0f, horizon));
    if (!background_) {
        return;
    }
    // The block number comes unchecked from the caller, so it is tested before it indexes the
    // table.
    BlockTime time = block_ >= 0 && block_ < static_cast<int>(kBlockTimes.size())
                         ? kBlockTimes[static_cast<std::size_t>(block_)]
                         : BlockTime{12, 0};
    background_->setTime(time.hour, time.minute);
}

void LevelMenu::addLevels(mv::Size visible) {
    // The top button stands at kRowStep times the count, and one more step is left above it: ten
    // levels give 990, with the last button at 900. A short path still gets an area as tall as the
    // view.
    float innerHeight = std::max(visible.height, kRowStep * static_cast<float>(levelCount_) + kRowStep);
    scroll_ = mv::ScrollView::create(visible, mv::Size{visible.width, innerHeight});
    scroll_->setBounceEnabled(true);
    scroll_->setInertiaScrollEnabled(true);
    mv::Node* inner = scroll_->getInnerContainer();
    // Sized once before the loop, so the reference taken to each entry stays valid while its nodes
    // are filled in.
    marks_.resize(static_cast<std::size_t>(levelCount_));
    for (int level = 0; level < levelCount_; ++level) {
        LevelMarks& marks = marks_[static_cast<std::size_t>(level)];
        marks.button = createLevelButton(level);
        mv::Point position = levelPosition(level, visible.width);
        marks.button->setPosition(position);
        inner->addChild(marks.button, kButtonOrder);

        marks.lock = mv::Sprite::create("img/lock.png");
        marks.lock->setPosition(position + mv::Point(0.0f, 14.0f));
        inner->addChild(marks.lock, kLockOrder, SceneParts::indexedName("l_", level));

        // Stars count from 1, as in their names and in setStars, so the arrays are read at star -
        // 1.
        for (int star = 1; star <= kStarsPerLevel; ++star) {
            mv::Sprite* sprite = mv::Sprite::create("img/sstar.png");
            sprite->setPosition(position + kStarOffsets[static_cast<std::size_t>(star - 1)]);
            inner->addChild(sprite, kStarOrder, starName(level, star));
            marks.stars[static_cast<std::size_t>(star - 1)] = sprite;
        }
    }
    // Level 0 has the lowest place in the area, so the menu opens at the start of the path.
    scroll_->jumpToBottom();
    addChild(scroll_, SceneParts::kLabelOrder, "scroll");

    // setLocked and setStars work through marks_, so they can be called only once the nodes above
    // are stored there. An open level shows its stars, a locked one its lock alone.
    DataHolder* data = DataHolder::getInstance();
    for (int level = 0; level < levelCount_; ++level) {
        bool locked = data->isLocked(block_, level);
        setLocked(level, locked);
        setStars(level, !locked, data->getStars(block_, level));
    }
}

void LevelMenu::addTitlePicture(mv::Size visible) {
    // A block without a picture gives null, and the corner then stays empty.
    const char* file = MenuPictures::ofBlock(block_);
    if (!file) {
        return;
    }
    // Across from the back button: the path of levels never swings out so far, so the two corners
    // stay clear of it as it scrolls.
    mv::Sprite* picture = mv::Sprite::create(file);
    picture->setScale(kTitlePictureScale);
    picture->setPosition(visible.width - SceneParts::kCornerInset, visible.height - SceneParts::kCornerInset);
    addChild(picture, SceneParts::kLabelOrder, "picture");
}

mv::Button* LevelMenu::createLevelButton(int level) {
    mv::ButtonStyle style;
    style.normalImage = "img/lvl_button.png";
    // The player sees levels from 1, while the tag and the name below keep the number from 0.
    style.title = std::to_string(level + 1);
    style.titleStyle.font = SceneParts::kFont;
    style.titleStyle.size = 40.0f;
    style.titleStyle.color = SceneParts::kTitleBlue;
    mv::Button* button = mv::Button::create(style);
    // The tag is how touchEvent and the focus words get the level back from a button; the name is
    // how MenuFocus finds the button. Both must keep the same number.
    button->setTag(level);
    button->setName(SceneParts::indexedName("b_", level));
    button->setTouchHandler(
        [this](mv::Button* sender, mv::Button::Event event) { touchEvent(sender, event); });
    return button;
}

// The button's brightness is more than its look: touchEvent and the focus order both take a bright
// button for an open level. A level outside the menu makes at() throw instead of touching another
// entry.
void LevelMenu::setLocked(int level, bool locked) {
    const LevelMarks& marks = marks_.at(static_cast<std::size_t>(level));
    marks.lock->setVisible(locked);
    marks.button->setBright(!locked);
}

void LevelMenu::setStars(int level, bool show, int stars) {
    const LevelMarks& marks = marks_.at(static_cast<std::size_t>(level));
    for (int star = 1; star <= kStarsPerLevel; ++star) {
        mv::Sprite* sprite = marks.stars[static_cast<std::size_t>(star - 1)];
        sprite->setVisible(show);
        // Hidden stars keep their last image, so a level that opens needs a call with show set and
        // its star count. With 2 stars, the first two are filled and the third is drawn out; with
        // 0, all three are out.
        if (show) {
            sprite->setTexture(stars >= star ? "img/sstar.png" : "img/sstar_out.png");
        }
    }
}

void LevelMenu::touchEvent(mv::Button* sender, mv::Button::Event event) {
    // Only a finished touch on an open level counts. The sender's tag and this menu's block
    // together pick the lesson's description.
    if (event == mv::Button::Event::Ended && sender->isBright()) {
        SceneFlow::toLesson(DataHolder::getInstance()->getDescription(block_, sender->getTag()));
    }
}

void LevelMenu::onEnter() {
    Layer::onEnter();
    // A block outside the table has no name to say, and the menu then opens silently.
    if (block_ >= 0 && block_ < kBlockCount) {
        Voice::instance().say(kBlockNameKeys[static_cast<std::size_t>(block_)]);
    }
}

void LevelMenu::update(float dt) {
    // The background is used without a check because init() fails before scheduling updates when
    // there is none.
    eggTimer_.update(dt, *background_);
}
