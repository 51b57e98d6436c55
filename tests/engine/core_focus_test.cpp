// The focus: Tab and the arrows along a scene's order, Enter and Space as a finger, the ring shown by
// keys and hidden by a touch, the start and the way back to it, arrows taken by the focused node or the
// nodes around it, switch scanning with its runs, what a screen reader is told, and the ring drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Announcer.h"
#include "engine/Director.h"
#include "engine/Focus.h"
#include "engine/FocusOrder.h"
#include "engine/Pressable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine_test_support.h"

namespace mv {
namespace {

using Log = std::vector<std::string>;

// A 100 x 100 pressable node that logs what the focus does to it: "name:began", "name:ended",
// "name:cancelled", "name:key", "name:up", "name:step0".
class Probe : public Node, public Pressable {
public:
    // The name goes to both the log prefix and the node, so log entries and focused() speak of the
    // same probe. With the anchor in the middle, setPosition places the centre: a probe at (100,
    // 500) covers 50..150 across and 450..550 up, which the ring test counts on.
    static Probe* create(std::string name, Log& log) {
        auto* probe = new Probe(name, log);
        probe->setName(name);
        probe->setContentSize({100.0f, 100.0f});
        probe->setAnchorPoint({0.5f, 0.5f});
        return adopt(probe, true);
    }

    // Tests flip these directly, also after the first frame. With takesArrows set, keyDown claims
    // whatever key it is handed, without looking at which one.
    bool takesArrows = false;
    bool pressable = true;
    // With 0 the probe is simply pressed; above 0, Enter during scanning starts a run through that
    // many phases instead.
    int phases = 0;
    // Goes up by one for each taken key or scan step. The fixture's words() reads it, so a change
    // here is what the announcer has to notice.
    int value = 0;

    [[nodiscard]] bool isPressable() const override { return pressable; }
    void pressBegan() override { note("began"); }
    void pressEnded(bool cancelled) override { note(cancelled ? "cancelled" : "ended"); }
    // The result says whether the key was taken. A refused key is not logged, so an empty log
    // proves that nobody took it.
    bool keyDown(Key, bool shift) override {
        if (takesArrows) {
            note(shift ? "key+shift" : "key");
            ++value;
        }
        return takesArrows;
    }
    void keyUp(Key) override { note("up"); }
    [[nodiscard]] FocusShape focusShape() const override { return FocusShape::around(*this); }
    [[nodiscard]] int scanPhases() const override { return phases; }
    void scanStep(int phase) override {
        note("step" + std::to_string(phase));
        ++value;
    }

private:
    // The log is held by reference and belongs to the fixture, so the vector has to outlive every
    // call that reaches the probe.
    Probe(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void note(const std::string& what) { log_.push_back(name_ + ":" + what); }

    std::string name_;
    Log& log_;
};

class FocusTest : public engine_test::RecordingSceneTest {
protected:
    void SetUp() override {
        RecordingSceneTest::SetUp();
        order_ = FocusOrder::create();
        // A node without a parent is left out, so taking a probe off its parent takes it out of
        // the order while the others keep their places. The rest come in the order they were put
        // into nodes_.
        order_->nodes = [this] {
            std::vector<Node*> shown;
            for (Node* node : nodes_) {
                if (node->getParent()) {
                    shown.push_back(node);
                }
            }
            return shown;
        };
        // Read through the fixture rather than copied, so a test can set start_ after SetUp. Left
        // null, the focus begins on the first node of the order.
        order_->start = [this] { return start_; };
        // The first text is said on arrival and the second when only the value changes: a fresh
        // probe "a" gives "a 0" and "0". A node that is no Probe, such as a button, has an empty
        // value.
        order_->words = [](Node* node) {
            auto* probe = dynamic_cast<Probe*>(node);
            std::string value = probe ? std::to_string(probe->value) : "";
            return FocusWords{node->getName() + " " + value, value};
        };
        scene_->setFocusOrder(order_);
    }
    void TearDown() override { focus().setScanning(false, 1.5f); }

    Focus& focus() { return driver_.director().getFocus(); }
    // The order of the calls is the focus order, because each probe is appended to nodes_ whatever
    // its position.
    Probe* probe(const std::string& name, Point at) {
        Probe* node = Probe::create(name, log_);
        node->setPosition(at);
        scene_->addChild(node, 0, name);
        nodes_.push_back(node);
        return node;
    }
    // Four probes in a 2 x 2 grid, in reading order: a b / c d.
    void grid() {
        // World y grows upwards, so the row at 500 is the upper one. The frame stepped at the end
        // lets the focus settle on its start before a test looks at it.
        probe("a", {100.0f, 500.0f});
        probe("b", {300.0f, 500.0f});
        probe("c", {100.0f, 300.0f});
        probe("d", {300.0f, 300.0f});
        driver_.step();
    }
    std::string focused() { return focus().current() ? focus().current()->getName() : "none"; }
    // The ring: the frame's one custom command queued by no node.
    [[nodiscard]] const RecordedCommand* ring() const {
        // A custom command queued by a node carries its owner's name, so the empty owner tells the
        // ring apart. The result points into the recorded frame: read it before recording another.
        for (const RecordedCommand& command : frame()) {
            if (command.type == DrawCommand::Type::Custom && command.owner.empty()) {
                return &command;
            }
        }
        return nullptr;
    }

    Log log_;
    std::vector<Node*> nodes_;
    Node* start_ = nullptr;
    FocusOrder* order_ = nullptr;
};

TEST_F(FocusTest, TabReachesEveryNodeOnceInOrderAndShiftTabGoesBack) {
    grid();
    EXPECT_EQ(focused(), "a") << "starts on the first";
    EXPECT_FALSE(focus().isRingShown());
    driver_.typeKey(Key::Tab);
    EXPECT_TRUE(focus().isRingShown());
    EXPECT_EQ(focused(), "a") << "the first key only shows the ring";
    Log visited;
    // The ring is already on "a", so four Tabs visit b, c, d and wrap round to a. Shift and Tab
    // then wrap the other way, from a to d.
    for (int i = 0; i < 4; ++i) {
        driver_.typeKey(Key::Tab);
        visited.push_back(focused());
    }
    EXPECT_EQ(visited, (Log{"b", "c", "d", "a"}));
    driver_.typeKey(Key::Tab, true);
    EXPECT_EQ(focused(), "d");
    EXPECT_TRUE(log_.empty()) << "moving presses nothing";
}

TEST_F(FocusTest, EnterAndSpacePressDownAndUpAndATouchCancelsAndHidesTheRing) {
    grid();
    driver_.typeKey(Key::Enter);
    EXPECT_TRUE(log_.empty()) << "the key that shows the ring presses nothing";
    // Press and release are sent apart here to show that "began" comes with the key going down and
    // "ended" only with its release.
    driver_.pressKey(Key::Enter);
    EXPECT_EQ(log_, (Log{"a:began"}));
    driver_.releaseKey(Key::Enter);
    driver_.typeKey(Key::Space);
    EXPECT_EQ(log_, (Log{"a:began", "a:ended", "a:began", "a:ended"}));

    log_.clear();
    driver_.pressKey(Key::Space);
    // This point lies on no probe: the nearest, "b", ends at 350 across and 550 up. So the cancel
    // comes from any touch at all, not from one that hits the held node.
    driver_.touchDown({400.0f, 700.0f});
    EXPECT_EQ(log_, (Log{"a:began", "a:cancelled"}));
    EXPECT_FALSE(focus().isRingShown());
    driver_.touchUp({400.0f, 700.0f});
    // The press was already cancelled, so this release must add nothing. That is why the log still
    // holds two entries at the end.
    driver_.releaseKey(Key::Space);
    driver_.typeKey(Key::Tab);
    EXPECT_EQ(focused(), "a") << "after a touch the next key shows the ring again, and only that";
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(FocusTest, ANodeThatCannotBePressedNowKeepsTheFocusButIsNotPressed) {
    grid();
    // Changed after the focus has settled on "a", so the test shows that the node is asked when
    // the key comes. The order does not filter by isPressable, which is why the focus stays.
    dynamic_cast<Probe*>(nodes_[0])->pressable = false;
    driver_.typeKey(Key::Tab);
    driver_.typeKey(Key::Enter);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(focused(), "a");
}

TEST_F(FocusTest, ItStartsOnTheStartAndGoesBackThereWhenItsNodeLeavesTheOrder) {
    probe("a", {100.0f, 500.0f});
    Probe* b = probe("b", {300.0f, 500.0f});
    Probe* c = probe("c", {100.0f, 300.0f});
    // Set before the first frame, so the focus begins on "b" although "a" comes first in the
    // order.
    start_ = b;
    driver_.step();
    EXPECT_EQ(focused(), "b");
    // The first Tab only shows the ring on "b"; the second moves on to "c".
    driver_.typeKey(Key::Tab);
    driver_.typeKey(Key::Tab);
    EXPECT_EQ(focused(), "c");
    c->removeFromParent();
    driver_.step();
    EXPECT_EQ(focused(), "b");
    // start_ still names "b", but the order no longer lists it, so the focus has to fall back to
    // the first node left.
    b->removeFromParent();
    driver_.step();
    EXPECT_EQ(focused(), "a") << "a start that has gone: the first";
    nodes_[0]->removeFromParent();
    driver_.step();
    EXPECT_EQ(focus().current(), nullptr);
    // With an empty order there is nothing to move to or press, and both keys must pass without
    // effect.
    driver_.typeKey(Key::Tab);
    driver_.typeKey(Key::Enter);
    EXPECT_TRUE(log_.empty());
}

TEST_F(FocusTest, ArrowsGoToTheNearestNodeThatWayAndNoneLeavesItWhereItIs) {
    grid();
    driver_.typeKey(Key::Tab);
    struct Move {
        Key arrow;
        const char* to;
    };
    // Unlike Tab, arrows do not wrap. The second Right finds nothing beyond "b", and from "a"
    // neither the second Up nor the Left finds a node, so the focus stays each time.
    const Move moves[] = {{Key::Right, "b"}, {Key::Right, "b"}, {Key::Down, "d"}, {Key::Left, "c"},
                          {Key::Up, "a"},    {Key::Up, "a"},    {Key::Left, "a"}};
    for (const Move& move : moves) {
        driver_.typeKey(move.arrow);
        EXPECT_EQ(focused(), move.to);
    }
}

TEST_F(FocusTest, TheFocusedNodeOrOneAroundItTakesTheArrowsAndHearsTheirRelease) {
    // "around" is left out of nodes_, so it can never hold the focus itself. It gets the arrow
    // only as the parent of "inside", which is offered the key first and refuses it without
    // logging.
    Probe* around = Probe::create("around", log_);
    around->takesArrows = true;
    scene_->addChild(around);
    Probe* inside = Probe::create("inside", log_);
    inside->setPosition({100.0f, 100.0f});
    around->addChild(inside);
    nodes_.push_back(inside);
    probe("other", {300.0f, 300.0f});
    driver_.step();
    driver_.typeKey(Key::Tab);
    driver_.pressKey(Key::Up, true);
    driver_.releaseKey(Key::Up);
    EXPECT_EQ(focused(), "inside");
    EXPECT_EQ(log_, (Log{"around:key+shift", "around:up"}));

    log_.clear();
    around->takesArrows = false;
    // typeKey sends the press and the release. The empty log shows that a node which refused the
    // press does not hear the release either.
    driver_.typeKey(Key::Right);
    EXPECT_EQ(focused(), "other") << "an arrow nobody takes moves the focus";
    EXPECT_TRUE(log_.empty());
}

TEST_F(FocusTest, ArrivalAndChangedValuesAreSaidAsTheFrameEnds) {
    grid();
    Announcer& said = Announcer::instance();
    EXPECT_EQ(said.last(), "a 0") << "the start is said as the scene starts";
    // Showing the ring says "a 0" again and the second Tab says "b 0". Both fall in one frame, so
    // they are joined with a full stop and a space into one text.
    driver_.typeKey(Key::Tab);
    driver_.typeKey(Key::Tab);
    driver_.step();
    EXPECT_EQ(said.last(), "a 0. b 0") << "what one frame says comes as one text";
    dynamic_cast<Probe*>(nodes_[1])->takesArrows = true;
    // Counting from here separates the new value from what was said before. "b" takes Up, its
    // value goes from 0 to 1, and three more frames must not say it again.
    std::uint64_t before = said.count();
    driver_.typeKey(Key::Up);
    driver_.step();
    EXPECT_EQ(said.last(), "1") << "a key that changes the value: the new value alone";
    driver_.step(3);
    EXPECT_EQ(said.count(), before + 1) << "said once";
}

TEST_F(FocusTest, AButtonPressedByKeyReportsAsAFingerAndNotWhileGrey) {
    std::vector<Button::Event> events;
    Button* button = Button::create(engine_test::solidImage("focus-button", 80, 80, {200, 100, 50, 255}));
    button->setPosition({240.0f, 400.0f});
    button->setTouchHandler([&events](Button*, Button::Event event) { events.push_back(event); });
    scene_->addChild(button);
    nodes_.push_back(button);
    driver_.step();
    // Uses up the key that only shows the ring, so the Enter after it is a real press.
    driver_.typeKey(Key::Tab);
    driver_.pressKey(Key::Enter);
    EXPECT_TRUE(button->isHighlighted());
    driver_.releaseKey(Key::Enter);
    EXPECT_EQ(events, (std::vector<Button::Event>{Button::Event::Began, Button::Event::Ended}));
    // The greyed button stays in the order and keeps the focus, but the typed Enter must add
    // neither event, so the count stays at two.
    button->setBright(false);
    driver_.typeKey(Key::Enter);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(FocusTest, ScanningStepsByItselfAndAPressGivesAWholeStepAgain) {
    grid();
    focus().setScanning(true, 1.5f);
    EXPECT_TRUE(focus().isRingShown());
    driver_.advance(1.5f);
    EXPECT_EQ(focused(), "b");
    // One second of the 1.5 on "b" is used up before the press. After the release, 1.4 seconds are
    // not enough and 0.1 more are, so the wait starts again in full; carrying on with the 0.5 left
    // would have moved it much sooner.
    driver_.advance(1.0f);
    driver_.pressKey(Key::Space);
    driver_.advance(3.0f);
    EXPECT_EQ(focused(), "b") << "a held switch holds the scan";
    driver_.releaseKey(Key::Space);
    driver_.advance(1.4f);
    EXPECT_EQ(focused(), "b");
    driver_.advance(0.1f);
    EXPECT_EQ(focused(), "c");
    EXPECT_EQ(log_, (Log{"b:began", "b:ended"}));
    driver_.touchDown({400.0f, 700.0f});
    driver_.touchUp({400.0f, 700.0f});
    EXPECT_TRUE(focus().isRingShown()) << "scanning keeps its ring";
    driver_.advance(1.5f);
    EXPECT_EQ(focused(), "d");
}

TEST_F(FocusTest, AScanRunStepsItsPhasesAndThePressAfterTheLastEndsIt) {
    grid();
    Probe* a = dynamic_cast<Probe*>(nodes_[0]);
    // Enter starts the run at phase 0, and two seconds give two steps of it. The next Enter goes
    // to phase 1, which gets one step in one second, and the third ends the run: scanPhase() is -1
    // while none is going on.
    a->phases = 2;
    focus().setScanning(true, 1.0f);
    driver_.typeKey(Key::Enter);
    EXPECT_EQ(focus().scanPhase(), 0);
    driver_.advance(2.0f);
    driver_.typeKey(Key::Enter);
    EXPECT_EQ(focus().scanPhase(), 1);
    driver_.advance(1.0f);
    driver_.typeKey(Key::Enter);
    EXPECT_EQ(focus().scanPhase(), -1);
    EXPECT_EQ(log_, (Log{"a:step0", "a:step0", "a:step1"})) << "a run is no press";
    EXPECT_EQ(focused(), "a");
    driver_.advance(1.0f);
    EXPECT_EQ(focused(), "b") << "the scan goes on";
}

TEST_F(FocusTest, TheRingIsDrawnAroundTheFocusOnlyWhileShown) {
    grid();
    // The ring is looked up in the recorded frame, so a frame has to be drawn after each change
    // before it can be checked.
    driver_.step();
    EXPECT_EQ(ring(), nullptr);
    driver_.typeKey(Key::Tab);
    driver_.step();
    const RecordedCommand* drawn = ring();
    ASSERT_NE(drawn, nullptr);
    ASSERT_GT(drawn->vertexCount, 0u);
    // The probe's box is 50..150 across, 450..550 up: the ring lies outside it, within its reach.
    const auto* floats = reinterpret_cast<const float*>(drawn->vertices.data());
    // Both start far beyond any vertex, so the first one read replaces them.
    float lowest = 1e9f;
    float highest = -1e9f;
    // A vertex takes seven floats and its y is the second, hence i * 7 + 1. The expected limits
    // are 450 - 13 = 437 and 550 + 13 = 563.
    for (std::size_t i = 0; i < drawn->vertexCount; ++i) {
        lowest = std::min(lowest, floats[i * 7 + 1]);
        highest = std::max(highest, floats[i * 7 + 1]);
    }
    EXPECT_NEAR(lowest, 450.0f - 13.0f, 0.01f);
    EXPECT_NEAR(highest, 550.0f + 13.0f, 0.01f);
    driver_.tap({400.0f, 700.0f});
    driver_.step();
    EXPECT_EQ(ring(), nullptr);
}

TEST_F(FocusTest, ANodeInAScrollViewIsScrolledIntoView) {
    ScrollView* scroll = ScrollView::create({480.0f, 400.0f}, {480.0f, 1200.0f});
    // The view is 400 high over 1200 of content. From the bottom "low" is in sight and "high",
    // whose centre is at 1100, is far above.
    scroll->jumpToBottom();
    scene_->addChild(scroll);
    Probe* low = Probe::create("low", log_);
    low->setPosition({240.0f, 100.0f});
    Probe* high = Probe::create("high", log_);
    high->setPosition({240.0f, 1100.0f});
    scroll->getInnerContainer()->addChild(low);
    scroll->getInnerContainer()->addChild(high);
    // Set directly, as probe() would have added them to the scene instead of the scrolled
    // container.
    nodes_ = {low, high};
    driver_.step();
    driver_.typeKey(Key::Tab);
    driver_.typeKey(Key::Tab);
    ASSERT_EQ(focused(), "high");
    // (0, 100) is the probe's own top edge, taken through the world into the view's space, where
    // 0..400 is visible. It lies at 1150 in the content, so the two limits below mean a scroll of
    // at least 750 and less than 850.
    float top = scroll->convertToNodeSpace(high->convertToWorldSpace({0.0f, 100.0f})).y;
    EXPECT_LE(top, 400.0f) << "its box, ring and margin within the view";
    EXPECT_GT(top, 300.0f) << "scrolled no further than needed";
}

TEST_F(FocusTest, KeysDoNothingDuringASceneChangeAndTheNextSceneStartsAfresh) {
    grid();
    driver_.typeKey(Key::Tab);
    driver_.typeKey(Key::Tab);
    Scene* next = Scene::create();
    FocusOrder* order = FocusOrder::create();
    Probe* only = Probe::create("only", log_);
    next->addChild(only);
    order->nodes = [only] { return std::vector<Node*>{only}; };
    // Said ahead of the first node's words in the same text, which gives "the next scene. only".
    order->intro = [] { return std::string("the next scene"); };
    order->words = [](Node* node) { return FocusWords{node->getName(), ""}; };
    next->setFocusOrder(order);
    driver_.director().replaceScene(next, 0.5f);
    driver_.step();
    // The 0.5 second change is still running, so neither the old scene's "b" nor the new scene's
    // "only" may be pressed. The 0.6 seconds that follow carry it past its end.
    driver_.typeKey(Key::Enter);
    EXPECT_TRUE(log_.empty());
    driver_.advance(0.6f);
    EXPECT_EQ(focused(), "only");
    EXPECT_EQ(Announcer::instance().last(), "the next scene. only");
}

}  // namespace
}  // namespace mv
