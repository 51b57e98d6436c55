// The main menu: title, cloud buttons with their pictures, locks, and the way to free play, the blocks
// and the journal.
#include "app/MainMenu.h"

#include "app/MenuFocus.h"
#include "app/MenuPictures.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/GreyLook.h"
#include "garden/DynamicBackground.h"
#include "garden/SceneFlow.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"

namespace {

// The buttons stand with the title; each lock just in front of its button.
constexpr int kButtonOrder = SceneParts::kLabelOrder;
constexpr int kLockOrder = kButtonOrder + 1;
// A picture lies on its cloud, drawn before the word (the two never meet).
constexpr int kPictureOrder = 0;
// Each cloud's picture has this same name, so it must be looked up from its own button, as
// setLocked does.
constexpr const char* kPictureName = "picture";

// The text key of a row's word: free play, the blocks' names, the journal.
const char* rowTextKey(int row) {
    if (row == 0) {
        return MainMenu::kFreePlayTextKey;
    }
    if (row == MenuLayout::kRows - 1) {
        return MainMenu::kJournalTextKey;
    }
    return kBlockNameKeys[static_cast<std::size_t>(row - MenuLayout::kFirstBlockRow)];
}

}  // namespace

mv::Scene* MainMenu::createScene() {
    return SceneParts::sceneHolding(create(), "menu");
}

MainMenu* MainMenu::create() {
    auto* menu = new MainMenu();
    return adopt(menu, menu->init());
}

bool MainMenu::init() {
    mv::Size visible = mv::Director::getInstance()->getVisibleSize();
    if (!initWithColor(SceneParts::kOpaqueBlack, visible)) {
        return false;
    }
    background_ = SceneParts::addBackground(this, mv::Point(visible.width / 2.0f, 60.0f));
    // The lines below and update() use the background without a check, so the menu is not built
    // without it.
    if (!background_) {
        return false;
    }

    DataHolder* data = DataHolder::getInstance();
    mv::Label* title = SceneParts::skyLabel(data->getStrVal("Mirvaldex"), 60.0f);
    title->setPosition(visible.width / 2.0f, visible.height - 100.0f);
    addChild(title, kButtonOrder);

    // The order matters: addLocks finds the buttons by the names given in placeButtons, and
    // setLocked then finds both lock and button by name without checking for null.
    placeButtons(visible.width, visible.height);
    addLocks();
    background_->setTime(12, 0);
    for (int block = 0; block < kBlockCount; ++block) {
        setLocked(block, data->isBlockLocked(block));
    }

    SceneParts::onBackKey(this, [] { SceneFlow::endGame(); });
    // This must follow placeButtons, since the two button pointers are handed over by value and
    // would still be null before it.
    setFocusOrder(MenuFocus::mainMenu(*this, freePlayButton_, journalButton_));
    scheduleUpdate();
    return true;
}

void MainMenu::placeButtons(float width, float height) {
    MenuLayout layout = MenuLayout::forVisibleSize(width, height);
    DataHolder* data = DataHolder::getInstance();
    for (int row = 0; row < MenuLayout::kRows; ++row) {
        mv::Button* button = createButton(data->getStrVal(rowTextKey(row)));
        addPicture(button, row);
        // The picture and the word are children of the cloud, so this one scale shrinks them along
        // with it on a short screen.
        button->setScale(layout.scale);
        button->setPosition(layout.positions[row]);
        // Row 0 gives -1 and the journal's row gives 3, so both fall outside the range, and only
        // block buttons get a block's tag and a "b_" name.
        int block = row - MenuLayout::kFirstBlockRow;
        if (block >= 0 && block < kBlockCount) {
            button->setTag(block);
            button->setName(SceneParts::indexedName("b_", block));
        }
        if (row == 0) {
            freePlayButton_ = button;
            button->setName("play");
        } else if (row == MenuLayout::kRows - 1) {
            journalButton_ = button;
            button->setName("statistics");
        }
    }
}

mv::Button* MainMenu::createButton(const std::string& text) {
    mv::ButtonStyle style;
    style.normalImage = "img/cloud.png";
    style.title = text;
    style.titleStyle.font = SceneParts::kFont;
    style.titleStyle.size = 36.0f;
    style.titleStyle.color = SceneParts::kTitleBlue;
    mv::Button* button = mv::Button::create(style);
    // Only the height is set here; addPicture moves the word sideways once its width is known.
    button->getTitleLabel()->setPositionY(50.0f);
    button->setTouchHandler(
        [this](mv::Button* sender, mv::Button::Event event) { touchEvent(sender, event); });
    addChild(button, kButtonOrder);
    return button;
}

void MainMenu::addPicture(mv::Button* cloud, int row) {
    mv::Sprite* picture = mv::Sprite::create(MenuPictures::kRows[static_cast<std::size_t>(row)]);
    picture->setPosition(MenuLayout::kPicturePlace);
    cloud->addChild(picture, kPictureOrder, kPictureName);
    mv::Label* word = cloud->getTitleLabel();
    // The word's room runs from x 57 to 230, which is 173 units. A word 100 wide stays centred at
    // 120, one 150 wide moves to 132, and one 200 wide is centred in the room at 143.5 and scaled
    // to 0.865.
    MenuLayout::WordPlace place = MenuLayout::wordBesidePicture(word->getContentSize().width);
    word->setPositionX(place.x);
    word->setScale(place.scale);
}

void MainMenu::addLocks() {
    for (int block = 0; block < kBlockCount; ++block) {
        mv::Node* button = getChildByName(SceneParts::indexedName("b_", block));
        mv::Sprite* lock = mv::Sprite::create("img/lock.png");
        // The lock is a child of the menu, not of the cloud, so its place is worked out from the
        // button's, which must already be set.
        lock->setPosition(button->getPosition() + mv::Point(0.0f, 8.0f));
        addChild(lock, kLockOrder, SceneParts::indexedName("l_", block));
    }
}

// The block must be one of those that placeButtons and addLocks made, as neither lookup is
// checked. Brightness also decides whether touchEvent and the focus order take the block as open.
void MainMenu::setLocked(int block, bool locked) {
    getChildByName(SceneParts::indexedName("l_", block))->setVisible(locked);
    auto* button = static_cast<mv::Button*>(getChildByName(SceneParts::indexedName("b_", block)));
    button->setBright(!locked);
    // Each call starts from the cached colour picture, not from what the sprite shows now, so
    // locking twice does not grey a grey picture, and unlocking brings the colours back.
    mv::Texture* picture = mv::TextureCache::instance().get(MenuPictures::ofBlock(block));
    static_cast<mv::Sprite*>(button->getChildByName(kPictureName))
        ->setTexture(locked ? mv::greyTexture(*picture) : picture);
}

void MainMenu::touchEvent(mv::Button* sender, mv::Button::Event event) {
    // A grey block button never reports an ended touch, so a locked block cannot be entered.
    if (event != mv::Button::Event::Ended || !sender->isBright()) {
        return;
    }
    // Free play has no level description, so null is passed. The two named buttons are compared
    // first because only block buttons carry a block number in their tag.
    if (sender == freePlayButton_) {
        SceneFlow::toLesson(nullptr);
    } else if (sender == journalButton_) {
        SceneFlow::toJournal();
    } else {
        SceneFlow::toLevelMenu(sender->getTag());
    }
}

void MainMenu::update(float dt) {
    eggTimer_.update(dt, *background_);
}
