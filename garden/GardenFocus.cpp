// The garden's and the journal's focus orders and their words.
#include "garden/GardenFocus.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/FocusOrder.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "garden/GrowScene.h"
#include "garden/ScanningOption.h"
#include "garden/Statistics.h"
#include "state/DataHolder.h"
#include "state/FilledText.h"

namespace {

std::string said(const std::string& key, const TextPlaces& places = {}) {
    DataHolder* data = DataHolder::getInstance();
    return filledText(data->getStrVal(key), places, data->getLanguage());
}

// The second string stays empty because these controls have no setting to say again; optionWords()
// fills it.
mv::FocusWords plain(const std::string& key) {
    return {said(key), ""};
}

void addIfThere(std::vector<mv::Node*>& nodes, mv::Node* node) {
    if (node) {
        nodes.push_back(node);
    }
}

// The forward button counts once it has slid up: a finger cannot reach it below the screen.
mv::Node* arrivedNext(const GrowScene& garden) {
    // Null on the closing screen, where setFinal() hides the button, and also while the wait and
    // slide started by setNext() are still running.
    mv::Node* next = garden.getChildByName("next");
    return next && next->isVisible() && next->getNumberOfRunningActions() == 0 ? next : nullptr;
}

// The presence of the cancel button is itself the sign that the question is open; no separate flag
// is kept here.
bool asking(const Statistics& journal) {
    return journal.getChildByTag(Statistics::kCancelTag) != nullptr;
}

// A missing option and a hidden one both give null, so the callers leave out its switch and step
// in either case.
ScanningOption* scanningOf(const Statistics& journal) {
    auto* option = dynamic_cast<ScanningOption*>(journal.getChildByName("scanning"));
    return option && option->isVisible() ? option : nullptr;
}

std::string stepWords(float seconds) {
    char key[32];
    // %g drops trailing zeros and rounds to six digits, which hides float error: 1.0 gives
    // "Focus.Step1" and 0.7 gives "Focus.Step0.7". A new step length needs a text under exactly
    // that key.
    std::snprintf(key, sizeof key, "Focus.Step%g", static_cast<double>(seconds));
    return said(key);
}

std::string switchWords(bool on) {
    return said(on ? "Focus.On" : "Focus.Off");
}

// An option held to change: its name with its setting, said again whole when the setting changes.
mv::FocusWords optionWords(const std::string& key, const std::string& setting) {
    // The text is nested twice: the setting is put into the option's own phrase, and that phrase
    // into the hint on holding.
    std::string value = said(key, {.what = setting});
    return {said("Focus.HoldToChange", {.what = value}), value};
}

mv::FocusWords journalWords(const Statistics& journal, mv::Node* node) {
    // The settings are read at each call, so the words follow a change made while the journal is
    // open.
    const SettingsData& settings = Settings::instance().data();
    if (node == journal.getVoiceSwitch()) {
        return optionWords("Focus.Voice", switchWords(settings.voice));
    }
    if (ScanningOption* option = scanningOf(journal)) {
        if (node == option->getSwitch()) {
            return optionWords("Focus.Scanning", switchWords(settings.scanning));
        }
        if (node == option->getStep()) {
            return optionWords("Focus.ScanStep", stepWords(settings.scanStep));
        }
    }
    if (node == journal.getChildByName("drop")) {
        return plain("Focus.Wipe");
    }
    if (node == journal.getChildByTag(Statistics::kCancelTag)) {
        // The question comes with the first of its answers.
        return {DataHolder::getInstance()->getStrVal("ConfirmWipe") + " " + said("Focus.Cancel"), ""};
    }
    if (node == journal.getChildByTag(Statistics::kConfirmTag)) {
        return plain("Focus.ConfirmWipe");
    }
    // Any node not matched above is announced as back, so a control added to journal()'s list
    // needs its own branch here.
    return plain("Focus.Back");
}

}  // namespace

// The functions keep a plain pointer to the scene and look its children up at each call. That lets
// the forward button join the list once it has arrived, but the order must not be asked after the
// scene is gone.
mv::FocusOrder* GardenFocus::garden(GrowScene& garden) {
    mv::FocusOrder* order = mv::FocusOrder::create();
    GrowScene* shown = &garden;
    order->nodes = [shown] {
        std::vector<mv::Node*> nodes;
        addIfThere(nodes, arrivedNext(*shown));
        addIfThere(nodes, shown->getChildByName("back"));
        return nodes;
    };
    // Null until the button has arrived, though back can already be reached through the list.
    order->start = [shown] { return arrivedNext(*shown); };
    order->words = [shown](mv::Node* node) {
        return plain(node == shown->getChildByName("next") ? "Focus.GardenNext" : "Focus.Back");
    };
    order->intro = [shown] {
        auto* title = dynamic_cast<mv::Label*>(shown->getChildByName("title"));
        // Empty between lessons, because setNext() hides the title.
        return title && title->isVisible() ? title->getString() : std::string();
    };
    return order;
}

mv::FocusOrder* GardenFocus::journal(Statistics& journal) {
    mv::FocusOrder* order = mv::FocusOrder::create();
    Statistics* shown = &journal;
    order->nodes = [shown] {
        std::vector<mv::Node*> nodes;
        // While the question is open, the wipe button and the scanning options drop out of the
        // list. The voice stays reachable, and back comes last in both cases.
        if (asking(*shown)) {
            addIfThere(nodes, shown->getChildByTag(Statistics::kCancelTag));
            addIfThere(nodes, shown->getChildByTag(Statistics::kConfirmTag));
            addIfThere(nodes, shown->getVoiceSwitch());
        } else {
            addIfThere(nodes, shown->getVoiceSwitch());
            if (ScanningOption* option = scanningOf(*shown)) {
                nodes.push_back(option->getSwitch());
                nodes.push_back(option->getStep());
            }
            // The wipe button sliding away (or back) is no way on.
            auto* wipe = dynamic_cast<mv::Button*>(shown->getChildByName("drop"));
            if (wipe && wipe->isEnabled()) {
                nodes.push_back(wipe);
            }
        }
        addIfThere(nodes, shown->getChildByName("back"));
        return nodes;
    };
    // The question's safe answer first; else the first option.
    order->start = [shown] {
        // Cancel comes before OK, so a press made by habit does not wipe anything.
        return asking(*shown) ? shown->getChildByTag(Statistics::kCancelTag) : nullptr;
    };
    order->words = [shown](mv::Node* node) { return journalWords(*shown, node); };
    return order;
}
