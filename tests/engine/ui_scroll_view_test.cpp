// The scroll view in a scene: where it starts, what it clips, taps versus drags on a button inside it,
// and the bounce back after a pull past its end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace mv {
namespace {

using Event = Button::Event;
using Events = std::vector<Event>;

// A list as the level menu has it: a 480 x 400 window at (0, 100) onto an inner area 1170 high, with a
// button near its bottom (inner y 90) and one far up (inner y 900).
class ScrollViewTest : public ::testing::Test {
protected:
    // The resource root is set before the buttons are made because they name an image file, and
    // scroll_ is assigned before addButton runs because addButton puts its button into that view's
    // inner container.
    void SetUp() override {
        setLogQuiet(true);
        Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        ASSERT_TRUE(driver_.ok());
        Scene* scene = Scene::create();
        scroll_ = ScrollView::create({480.0f, 400.0f}, {480.0f, 1170.0f});
        scroll_->setPosition(Point(0.0f, 100.0f));
        scroll_->jumpToBottom();
        low_ = addButton(90.0f, lowEvents_);
        high_ = addButton(900.0f, highEvents_);
        scene->addChild(scroll_, 1000);
        driver_.show(scene);
    }

    // The handler keeps a reference to `events`, so the vector passed in must outlast the button's
    // reports; SetUp passes the fixture's own members. One entry is appended per report, so a test
    // can compare the whole sequence, order included.
    Button* addButton(float y, Events& events) {
        Button* button = Button::create("img/lvl_button.png");
        button->setPosition(Point(240.0f, y));
        button->setTouchHandler([&events](Button*, Event event) { events.push_back(event); });
        scroll_->getInnerContainer()->addChild(button, 100);
        return button;
    }

    // Where a point of the inner area is on screen now.
    [[nodiscard]] Point onScreen(Point inner) const {
        // The inner container moves as the list scrolls, so a result is out of date after a scroll
        // and must be asked for again. At offset 0, inner y 90 is at 100 + 90 = 190 on screen; at
        // offset -770, inner y 1170 is at 100 + 1170 - 770 = 500.
        return scroll_->getInnerContainer()->convertToWorldSpace(inner);
    }

    HeadlessDriver driver_{{RendererKind::Recording}};
    ScrollView* scroll_ = nullptr;
    Button* low_ = nullptr;
    Button* high_ = nullptr;
    Events lowEvents_;
    Events highEvents_;
};

TEST_F(ScrollViewTest, StartsAtTheBottomOrTopAsAsked) {
    EXPECT_FLOAT_EQ(scroll_->getScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(onScreen({240.0f, 90.0f}).y, 190.0f);
    scroll_->jumpToTop();
    EXPECT_FLOAT_EQ(scroll_->getScrollOffset(), 400.0f - 1170.0f);
    EXPECT_FLOAT_EQ(onScreen({240.0f, 1170.0f}).y, 500.0f);  // the top of the inner area at the window top
}

TEST_F(ScrollViewTest, ClipsItsContentToTheWindow) {
    driver_.step();
    const std::vector<RecordedCommand>& frame = driver_.recording()->frame();
    ASSERT_GE(frame.size(), 4u);
    EXPECT_EQ(frame.front().type, DrawCommand::Type::ClipBegin);
    EXPECT_FLOAT_EQ(frame.front().clip.minX(), 0.0f);
    EXPECT_FLOAT_EQ(frame.front().clip.minY(), 100.0f);
    EXPECT_FLOAT_EQ(frame.front().clip.maxX(), 480.0f);
    EXPECT_FLOAT_EQ(frame.front().clip.maxY(), 500.0f);
    EXPECT_EQ(frame.back().type, DrawCommand::Type::ClipEnd);
    // A second clip nested inside the outer pair fails here too. The bound is written i + 1 <
    // size() because size() - 1 would wrap round on an empty frame.
    for (std::size_t i = 1; i + 1 < frame.size(); ++i) {
        EXPECT_EQ(frame[i].type, DrawCommand::Type::Quads);
    }
}

TEST_F(ScrollViewTest, ATapPressesTheButtonAndScrollsNothing) {
    const Point button = onScreen({240.0f, 90.0f});
    driver_.touchDown(button);
    // Vertically two units short of kDragThreshold, the move still belongs to a tap: the button
    // hears Moved and Ended, not Cancelled. The steps after the lift would show a late scroll.
    driver_.touchMove(button + Point(3.0f, ScrollView::kDragThreshold - 2.0f));  // a shaky finger
    driver_.touchUp(button + Point(3.0f, ScrollView::kDragThreshold - 2.0f));
    driver_.step(30);
    EXPECT_EQ(lowEvents_, (Events{Event::Began, Event::Moved, Event::Ended}));
    EXPECT_FLOAT_EQ(scroll_->getScrollOffset(), 0.0f);
}

TEST_F(ScrollViewTest, ADragFromAButtonScrollsAndCancelsIt) {
    const Point button = onScreen({240.0f, 90.0f});
    driver_.touchDown(button);
    driver_.step();
    driver_.touchMove(button + Point(0.0f, -60.0f));
    driver_.step();
    // The finger goes from y 190 to 130 to 70, and 70 is below the window's bottom edge at 100, so
    // the drag has to carry on outside the window. The bound of -100 lets up to 20 of the 120
    // units go missing.
    driver_.touchMove(button + Point(0.0f, -120.0f));
    driver_.step();
    EXPECT_EQ(lowEvents_, (Events{Event::Began, Event::Cancelled}));
    EXPECT_TRUE(scroll_->isDragging());
    const float dragged = scroll_->getScrollOffset();
    EXPECT_LT(dragged, -100.0f);  // the content follows the finger down, toward the top of the list
    driver_.touchUp(button + Point(0.0f, -120.0f));
    driver_.step();
    EXPECT_EQ(lowEvents_, (Events{Event::Began, Event::Cancelled}));
    EXPECT_FALSE(scroll_->isDragging());
    driver_.step(10);
    EXPECT_LT(scroll_->getScrollOffset(), dragged);  // it glides on
}

TEST_F(ScrollViewTest, ADragOnEmptySpaceScrollsToo) {
    const Point empty(60.0f, 300.0f);
    driver_.touchDown(empty);
    driver_.touchMove(empty + Point(0.0f, -30.0f));
    driver_.touchMove(empty + Point(0.0f, -80.0f));
    driver_.touchUp(empty + Point(0.0f, -80.0f));
    EXPECT_LT(scroll_->getScrollOffset(), -40.0f);
}

TEST_F(ScrollViewTest, AStillPalmLeavesTapsToTheButtonsButADraggingFingerKeepsTheList) {
    const Point palm(20.0f, 110.0f);  // resting on the list's bottom edge
    const Point button = onScreen({240.0f, 90.0f});
    driver_.touchDown(palm, 1);
    driver_.tap(button, 2);
    EXPECT_EQ(lowEvents_, (Events{Event::Began, Event::Ended}));
    driver_.touchMove(palm + Point(0.0f, 5.0f), 1);
    driver_.touchUp(palm + Point(0.0f, 5.0f), 1);

    const Point empty(60.0f, 300.0f);
    driver_.touchDown(empty, 1);
    driver_.touchMove(empty + Point(0.0f, -40.0f), 1);
    ASSERT_TRUE(scroll_->isDragging());
    const float dragged = scroll_->getScrollOffset();
    // The first finger's drag has moved the button, so its place is worked out anew instead of
    // reusing `button`.
    driver_.touchDown(onScreen({240.0f, 90.0f}), 2);
    driver_.touchMove(onScreen({240.0f, 90.0f}) + Point(0.0f, 60.0f), 2);
    driver_.touchUp(onScreen({240.0f, 90.0f}), 2);
    EXPECT_EQ(lowEvents_, (Events{Event::Began, Event::Ended})) << "the second finger pressed nothing";
    EXPECT_FLOAT_EQ(scroll_->getScrollOffset(), dragged) << "nor moved the list";
    driver_.touchUp(empty + Point(0.0f, -40.0f), 1);
}

TEST_F(ScrollViewTest, AFingerComingDownStopsAGlide) {
    const Point empty(60.0f, 450.0f);
    driver_.touchDown(empty);
    for (int i = 1; i <= 5; ++i) {
        // A step after each move spreads the drag over frames, so it has a speed of about 25 units
        // a frame when the finger lifts at y 325.
        driver_.touchMove(empty + Point(0.0f, -25.0f * static_cast<float>(i)));
        driver_.step();
    }
    driver_.touchUp(empty + Point(0.0f, -125.0f));
    driver_.step(5);
    driver_.touchDown(empty);
    const float caught = scroll_->getScrollOffset();
    driver_.step(20);
    EXPECT_FLOAT_EQ(scroll_->getScrollOffset(), caught);
    driver_.touchUp(empty);
}

TEST_F(ScrollViewTest, PulledPastTheBottomItBouncesBack) {
    const Point empty(60.0f, 300.0f);
    driver_.touchDown(empty);
    for (int i = 1; i <= 8; ++i) {
        driver_.touchMove(empty + Point(0.0f, 15.0f * static_cast<float>(i)));
        driver_.step();
    }
    driver_.touchUp(empty + Point(0.0f, 120.0f));
    // The bound is loose on purpose: the finger travels 120 units, and the list may follow by much
    // less once it is past its end.
    EXPECT_GT(scroll_->getScrollOffset(), 20.0f);  // pulled up past the bottom end
    driver_.advance(1.5f);
    EXPECT_FLOAT_EQ(scroll_->getScrollOffset(), 0.0f);
}

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheWindowCannotBePressed) {
    // At offset 0, inner y 450 is at screen y 550, over the window's top edge at 500. The second
    // half taps the same button at 100 + 1000 - 770 = 330, which shows that the earlier silence
    // came from the window and not from the button.
    high_->setPosition(Point(240.0f, 450.0f));
    const Point above = onScreen({240.0f, 450.0f});
    ASSERT_GT(above.y, 500.0f);  // above the window, still on the screen
    driver_.tap(above);
    EXPECT_EQ(highEvents_, Events{});

    scroll_->jumpToTop();
    high_->setPosition(Point(240.0f, 1000.0f));
    const Point inside = onScreen({240.0f, 1000.0f});
    ASSERT_LT(inside.y, 500.0f);
    driver_.tap(inside);
    EXPECT_EQ(highEvents_, (Events{Event::Began, Event::Ended}));
}

}  // namespace
}  // namespace mv
