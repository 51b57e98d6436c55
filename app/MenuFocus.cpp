// The menus' focus orders and their words.
#include "app/MenuFocus.h"

#include <string>
#include <vector>

#include "app/LevelMenu.h"
#include "app/MainMenu.h"
#include "engine/FocusOrder.h"
#include "engine/ui/Button.h"
#include "garden/SceneParts.h"
#include "state/DataHolder.h"
#include "state/FilledText.h"
#include "state/LessonBlocks.h"

namespace {

// The cast gives null for a null node as well as for one that is not a button, so callers can pass
// a name lookup straight in and test one result for missing, wrong kind and locked.
mv::Button* openButton(mv::Node* node) {
    auto* button = dynamic_cast<mv::Button*>(node);
    return button && button->isBright() ? button : nullptr;
}

std::string said(const std::string& key, const TextPlaces& places = {}) {
    DataHolder* data = DataHolder::getInstance();
    return filledText(data->getStrVal(key), places, data->getLanguage());
}

// The level buttons are children of the scroll view's inner area, so a search among the menu's own
// children would not find them.
mv::Button* levelButton(const LevelMenu& menu, int level) {
    return openButton(
        menu.getScrollView()->getInnerContainer()->getChildByName(SceneParts::indexedName("b_", level)));
}

}  // namespace

mv::FocusOrder* MenuFocus::mainMenu(MainMenu& menu, mv::Button* freePlay, mv::Button* journal) {
    mv::FocusOrder* order = mv::FocusOrder::create();
    MainMenu* shown = &menu;
    // The list is built afresh at each call, so a block locked or opened since then is left out or
    // included. The menu and the two buttons are held as plain pointers, so the order must not be
    // asked once they are gone.
    order->nodes = [shown, freePlay, journal] {
        std::vector<mv::Node*> nodes{freePlay};
        for (int block = 0; block < kBlockCount; ++block) {
            if (mv::Button* button =
                    openButton(shown->getChildByName(SceneParts::indexedName("b_", block)))) {
                nodes.push_back(button);
            }
        }
        nodes.push_back(journal);
        return nodes;
    };
    order->words = [freePlay, journal](mv::Node* node) {
        // Any node other than these two is taken for a block button, and its tag indexes the name
        // keys, so only nodes from the list above belong here.
        const char* key = node == freePlay  ? MainMenu::kFreePlayTextKey
                          : node == journal ? MainMenu::kJournalTextKey
                                            : kBlockNameKeys[static_cast<std::size_t>(node->getTag())];
        return mv::FocusWords{spokenSentence(key, DataHolder::getInstance()->getLanguage()), ""};
    };
    return order;
}

mv::FocusOrder* MenuFocus::levelMenu(LevelMenu& menu) {
    mv::FocusOrder* order = mv::FocusOrder::create();
    LevelMenu* shown = &menu;
    order->nodes = [shown] {
        std::vector<mv::Node*> nodes;
        const int count = DataHolder::getInstance()->getLevelCount(shown->getBlock());
        for (int level = 0; level < count; ++level) {
            if (mv::Button* button = levelButton(*shown, level)) {
                nodes.push_back(button);
            }
        }
        if (mv::Node* back = shown->getChildByName("back")) {
            nodes.push_back(back);
        }
        return nodes;
    };
    // The search goes from the highest level down and stops at the first open one: with levels 0
    // to 4 open out of ten, it gives level 4. With none open it gives null.
    order->start = [shown]() -> mv::Node* {
        for (int level = DataHolder::getInstance()->getLevelCount(shown->getBlock()) - 1; level >= 0;
             --level) {
            if (mv::Button* button = levelButton(*shown, level)) {
                return button;
            }
        }
        return nullptr;
    };
    order->words = [shown](mv::Node* node) {
        // The back button is sorted out first, because the code below reads the node's tag as a
        // level number.
        if (node == shown->getChildByName("back")) {
            return mv::FocusWords{said("Focus.Back"), ""};
        }
        const int level = node->getTag();
        const int stars = DataHolder::getInstance()->getStars(shown->getBlock(), level);
        // The inner text is looked up by star count and then put into the outer one: level 3 with
        // 2 stars uses "Focus.Stars2" as what and "4" as the number, counted from 1 like the
        // button's title.
        return mv::FocusWords{said("Focus.Level", {.number = std::to_string(level + 1),
                                                   .what = said("Focus.Stars" + std::to_string(stars))}),
                              ""};
    };
    return order;
}
