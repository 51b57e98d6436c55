// A lesson on the phones and tablets children hold, measured as they see it: the numbers to read, the
// reach of a finger on the hands, the buttons to tap and where the lost screen's buttons stand. Sizes
// are CSS px: each window is the device's size in CSS px, which the browser's device pixels per CSS
// pixel leave as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LessonFixture.h"
#include "clocks/CircleClock.h"
#include "clocks/DigitalClock.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "support/DialPoints.h"

namespace lessontest {
namespace {

using dialtest::around;

struct Device {
    const char* name;
    int width;
    int height;
};
// The narrowest phone first: the goals hold there, with the least room.
constexpr Device kPhone{"360 x 740 phone", 360, 740};
constexpr Device kDevices[] = {
    kPhone,
    {"412 x 915 phone", 412, 915},
    {"390 x 844 phone", 390, 844},
    {"768 x 1024 tablet", 768, 1024},
    {"480 x 800 desktop window", 480, 800},
    {"1280 x 720 landscape window", 1280, 720},
};
constexpr LevelType kKinds[] = {LevelType::TimePickAnalog, LevelType::TimePickDigital,
                                LevelType::TimeSetAnalog, LevelType::TimeSetDigital};

// What a child reads, taps and needs between taps.
constexpr float kLeastNumberCss = 11.0f;
constexpr float kLeastDigitInkCss = 8.0f;
constexpr float kLeastTargetCss = 48.0f;
constexpr float kLeastGapCss = 8.0f;

// The node's content as it stands in the world.
mv::Rect worldBox(const mv::Node* node) {
    const mv::Size& size = node->getContentSize();
    mv::Point a = node->convertToWorldSpace({0.0f, 0.0f});
    mv::Point b = node->convertToWorldSpace({size.width, size.height});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

// The part of a clock a tap lands on: the face's circle (its square here) or the digital body.
mv::Rect tapBox(const mv::Node* clock) {
    float scale = clock->getScale();
    mv::Size half = dynamic_cast<const CircleClock*>(clock)
                        ? mv::Size{CircleClock::kTapRadius * scale, CircleClock::kTapRadius * scale}
                        : mv::Size{DigitalClock::kHalfWidth * scale, DigitalClock::kHalfHeight * scale};
    return {clock->getPosition() - mv::Point(half.width, half.height),
            {2.0f * half.width, 2.0f * half.height}};
}

bool overlap(const mv::Rect& a, const mv::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The clear space between two boxes, 0 when they touch or overlap.
float gapBetween(const mv::Rect& a, const mv::Rect& b) {
    float dx = std::max({0.0f, b.minX() - a.maxX(), a.minX() - b.maxX()});
    float dy = std::max({0.0f, b.minY() - a.maxY(), a.minY() - b.maxY()});
    return std::max(dx, dy);
}

float worldScale(const mv::Node* node) {
    return glm::distance(node->convertToWorldSpace({0.0f, 0.0f}), node->convertToWorldSpace({0.0f, 1.0f}));
}

class PhoneFitTest : public LessonTest {
protected:
    void open(const Device& device, mv::RendererKind renderer = mv::RendererKind::Recording) {
        startDriverInWindow(device.width, device.height, renderer, renderer == mv::RendererKind::Recording);
    }
    // CSS px per design unit: the window is as many pixels as the device has CSS px.
    [[nodiscard]] float css() const { return driver_->director().getViewLayout().pixelsPerUnit(); }

    // A lesson of `type` with the face look `look`, at rest.
    void startLesson(LevelType type, ClockBodyView look) {
        description_ = type == LevelType::FreePlay ? LevelDescription{} : *levelOfType(type);
        description_.view = look;
        start(&description_);
        driver_->advance(kSettled);
    }

    // What a touch may press now, each with its box: the lesson's buttons and the clocks that take taps.
    [[nodiscard]] std::vector<std::pair<std::string, mv::Rect>> tappables() const {
        std::vector<std::pair<std::string, mv::Rect>> found;
        for (mv::Node* child : lesson_->getChildren()) {
            if (auto* button = dynamic_cast<mv::Button*>(child); button && button->isTouchable()) {
                found.emplace_back("button " + std::to_string(button->getTag()), worldBox(button));
            }
            auto* clock = dynamic_cast<Clock*>(child);
            if (!clock || !child->isVisible()) {
                continue;
            }
            auto* circle = dynamic_cast<CircleClock*>(child);
            auto* digital = dynamic_cast<DigitalClock*>(child);
            if ((circle && circle->isTouchEnabled()) || (digital && digital->isTouchEnabled())) {
                found.emplace_back(child->getName(), tapBox(child));
            }
            for (mv::Node* part : child->getChildren()) {
                if (auto* button = dynamic_cast<mv::Button*>(part); button && button->isTouchable()) {
                    found.emplace_back(child->getName() + "/" + part->getName(), worldBox(button));
                }
            }
        }
        return found;
    }

    // What is drawn over `clock` (after it, in the lesson's drawing order) and covers it, by name or tag.
    [[nodiscard]] std::vector<std::string> coveringsOf(const mv::Node* clock) const {
        std::vector<std::string> found;
        const auto& children = lesson_->getChildren();
        auto after = std::find(children.begin(), children.end(), clock);
        if (after == children.end()) {
            found.push_back("nothing: the clock has gone");
            return found;
        }
        for (auto it = after + 1; it != children.end(); ++it) {
            const mv::Node* child = *it;
            if (child->isVisible() && child->getDisplayedOpacity() > 0 &&
                overlap(worldBox(child), tapBox(clock))) {
                found.push_back(child->getName().empty() ? "tag " + std::to_string(child->getTag())
                                                         : child->getName());
            }
        }
        return found;
    }

    void expectFingerSized(const std::string& where) {
        const auto found = tappables();
        EXPECT_GE(found.size(), 2u) << where;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const auto& [name, box] = found[i];
            EXPECT_GE(std::min(box.size.width, box.size.height) * css(), kLeastTargetCss)
                << where << ": " << name;
            for (std::size_t j = i + 1; j < found.size(); ++j) {
                EXPECT_GE(gapBetween(box, found[j].second) * css(), kLeastGapCss)
                    << where << ": between " << name << " and " << found[j].first;
            }
        }
    }

    LevelDescription description_;
};

// Every number on every clock of every exercise and face look, and the digital clocks' digits.
TEST_F(PhoneFitTest, EveryNumberToReadIsAtLeastElevenCssPxHigh) {
    for (const Device& device : kDevices) {
        open(device);
        float least = 1e9f;
        std::string leastWhere;
        for (LevelType type : kKinds) {
            for (const FaceLook& look : faceLooks()) {
                startLesson(type, look.view);
                for (mv::Node* child : lesson_->getChildren()) {
                    if (!dynamic_cast<Clock*>(child) || !child->isVisible()) {
                        continue;
                    }
                    for (mv::Node* part : child->getChildren()) {
                        float high = 0.0f;
                        if (auto* label = dynamic_cast<mv::Label*>(part); label && label->isVisible()) {
                            high = label->getStyle().size * worldScale(label) * css();
                        } else if (part->getName().size() == 3 && part->isVisible()) {  // "h_0" .. "m_1"
                            high = part->getContentSize().height * worldScale(part) * css();
                        } else {
                            continue;
                        }
                        std::string where =
                            std::string(device.name) + ", type " + std::to_string(static_cast<int>(type)) +
                            ", look " + std::to_string(static_cast<int>(look.view)) + ", " + child->getName();
                        EXPECT_GE(high, kLeastNumberCss) << where;
                        if (high < least) {
                            least = high;
                            leastWhere = where;
                        }
                    }
                }
            }
        }
        std::printf("%s: the smallest number a lesson shows is %.2f CSS px (%s)\n", device.name, least,
                    leastWhere.c_str());
    }
}

// Rendered at three device pixels per CSS pixel, as the phone draws it: each minute number of a choice
// clock, with the hands out of the way, has a digit's ink 8 CSS px high or more.
TEST_F(PhoneFitTest, AChoiceClocksMinuteDigitsHaveEightCssPxOfInk) {
    constexpr int kDevicePixels = 3;
    open({"360 x 740 phone at 3x", kPhone.width * kDevicePixels, kPhone.height * kDevicePixels},
         mv::RendererKind::Gles);
    for (ClockBodyView look :
         {ClockBodyView::AllHoursMinuteNumbers, ClockBodyView::QuarterHoursMinuteNumbers}) {
        startLesson(LevelType::TimePickAnalog, look);
        auto* clock = dynamic_cast<CircleClock*>(choiceClocks().front());
        ASSERT_NE(clock, nullptr);
        clock->getChildByName("HOUR ARROW")->setVisible(false);
        clock->getChildByName("MINUTE ARROW")->setVisible(false);
        const mv::Image image = driver_->screenshot();
        ASSERT_FALSE(image.empty());
        float leastInk = 1e9f;
        int measured = 0;
        for (mv::Node* part : clock->getChildren()) {
            auto* label = dynamic_cast<mv::Label*>(part);
            if (!label || !label->isVisible() || glm::length(label->getPosition()) < 150.0f) {
                continue;  // the hour numbers, nearer the centre
            }
            // The number's brown (75, 55, 45) on the cream face, in the picture's pixels from its top.
            const mv::Rect box = worldBox(label);
            const float pixels = css();  // per design unit, here device pixels
            const int left = std::max(0, static_cast<int>(box.minX() * pixels));
            const int right = std::min(image.width, static_cast<int>(box.maxX() * pixels));
            const int high = std::max(0, image.height - static_cast<int>(box.maxY() * pixels));
            const int low = std::min(image.height, image.height - static_cast<int>(box.minY() * pixels));
            int top = image.height;
            int bottom = -1;
            for (int y = high; y < low; ++y) {
                for (int x = left; x < right; ++x) {
                    mv::Color4B c = image.at(x, y);
                    if (c.r + c.g + c.b < 360 && c.r >= c.b && c.r - c.b < 60) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            float ink = static_cast<float>(std::max(0, bottom - top + 1)) / kDevicePixels;
            EXPECT_GE(ink, kLeastDigitInkCss)
                << "\"" << label->getString() << "\", look " << static_cast<int>(look);
            leastInk = std::min(leastInk, ink);
            ++measured;
        }
        EXPECT_GE(measured, 4);
        std::printf("look %d: %d minute numbers, the least ink %.2f CSS px\n", static_cast<int>(look),
                    measured, leastInk);
    }
}

// Real touches on the clock to set: a finger down, a quarter of an hour's turn about the centre, up.
class GrabZoneTest : public PhoneFitTest {
protected:
    void SetUp() override {
        PhoneFitTest::SetUp();
        open(kPhone);
        startLesson(LevelType::TimeSetAnalog, ClockBodyView::AllHoursMinuteNumbers);
        dial_ = lesson_->getCircleClock();
        ASSERT_NE(dial_, nullptr);
    }

    // The point `beside` CSS px clockwise (negative: anticlockwise) of the line at `degrees`, `radius`
    // face units from the centre.
    [[nodiscard]] mv::Point beside(float degrees, float radius, float besideCss) const {
        mv::Point onLine = around(dial_->getPosition(), degrees, radius * dial_->getScale());
        auto radians = static_cast<float>(mv::degreesToRadians(degrees));
        return onLine + mv::Point(std::cos(radians), -std::sin(radians)) * (besideCss / css());
    }

    // Drags from `from` through 90 degrees about the centre; the time afterwards, and how far the
    // grabbed hand had turned after the first degree.
    Time drag(mv::Point from, float& firstStep) {
        mv::Point centre = dial_->getPosition();
        mv::Point offset = from - centre;
        auto startDegrees = static_cast<float>(mv::radiansToDegrees(std::atan2(offset.x, offset.y)));
        float distance = glm::length(offset);
        float hour = rotation("HOUR ARROW");
        float minute = rotation("MINUTE ARROW");
        driver_->touchDown(from);
        driver_->touchMove(around(centre, startDegrees + 1.0f, distance));
        firstStep =
            std::max(std::fabs(rotation("HOUR ARROW") - hour), std::fabs(rotation("MINUTE ARROW") - minute));
        for (int degrees = 10; degrees <= 90; degrees += 10) {
            driver_->touchMove(around(centre, startDegrees + static_cast<float>(degrees), distance));
        }
        driver_->touchUp(around(centre, startDegrees + 90.0f, distance));
        driver_->step();
        return timeOf(dial_);
    }

    [[nodiscard]] float rotation(const char* hand) const {
        return dial_->getChildByName(hand)->getRotation();
    }

    CircleClock* dial_ = nullptr;
};

TEST_F(GrabZoneTest, AFingerTakesTheNearerHandOnItOrBesideIt) {
    // 3:00: the minute hand up, the hour hand at 3. A quarter turn takes the minute hand to 3:15, the hour
    // hand to 6:00 (the hour hand 90 degrees past 3 is 6 o'clock).
    struct Case {
        const char* what;
        Time start;
        float degrees, radius, besideCss;
        Time after;
    };
    const Case cases[] = {
        {"on the minute hand", {3, 0}, 0, 120, 0, {3, 15}},
        {"20 px clockwise of the minute hand", {3, 0}, 0, 120, 20, {3, 15}},
        {"20 px anticlockwise of the minute hand", {3, 0}, 0, 120, -20, {3, 15}},
        {"20 px beside the minute hand near the rim", {3, 0}, 0, 175, -20, {3, 15}},
        {"20 px beside the minute hand near the centre", {3, 0}, 0, 45, 20, {3, 15}},
        {"on the hour hand", {3, 0}, 90, 70, 0, {6, 0}},
        {"20 px clockwise of the hour hand", {3, 0}, 90, 70, 20, {6, 0}},
        {"20 px anticlockwise of the hour hand", {3, 0}, 90, 70, -20, {6, 0}},
        {"20 px beside the hour hand's tip", {3, 0}, 90, 99, 20, {6, 0}},
        {"the nearer of two hands 30 degrees apart", {1, 0}, 22, 70, 0, {4, 0}},
        {"a tie: both hands at 12, the minute hand wins", {12, 0}, 0, 70, 0, {12, 15}},
        {"at the very centre", {3, 0}, 0, 0, 0, {3, 0}},
        {"outside the face", {3, 0}, 0, 210, 0, {3, 0}},
        {"far from both hands", {3, 0}, 225, 120, 0, {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dial_->setTime(c.start.hour, c.start.minute);
        float firstStep = 0.0f;
        EXPECT_EQ(drag(beside(c.degrees, c.radius, c.besideCss), firstStep), c.after);
        EXPECT_LE(firstStep, 1.5f) << "the hand follows the finger from where it stood, without a jump";
    }
}

// Each exercise at rest, and each ending, on the narrowest phone.
TEST_F(PhoneFitTest, EveryButtonIsAFingerWideWithRoomBetween) {
    open(kPhone);
    for (LevelType type : {LevelType::TimePickAnalog, LevelType::TimePickDigital, LevelType::TimeSetAnalog,
                           LevelType::TimeSetDigital, LevelType::FreePlay}) {
        for (int ending = 0; ending < 3; ++ending) {
            if (type == LevelType::FreePlay && ending > 0) {
                continue;
            }
            startLesson(type, ClockBodyView::AllHoursMinuteNumbers);
            if (ending == 1) {
                answerRight();
            }
            for (int i = 0; ending == 2 && i < 3; ++i) {
                answerWrong();
            }
            driver_->advance(ending == 2 ? kLostEnded : kSettled);
            expectFingerSized("type " + std::to_string(static_cast<int>(type)) +
                              (ending == 0   ? ", at rest"
                               : ending == 1 ? ", won"
                                             : ", lost"));
        }
    }
}

TEST_F(PhoneFitTest, ATouchBetweenTwoButtonsPressesNeither) {
    open(kPhone);
    startLesson(LevelType::TimeSetDigital, ClockBodyView::AllHoursMinuteNumbers);
    mv::Node* dial = node(ClockScene::kClockToSetName);
    ASSERT_NE(dial, nullptr);
    const Time before = timeOf(dynamic_cast<Clock*>(dial));
    auto middle = [](const mv::Rect& a, const mv::Rect& b) { return (a.center() + b.center()) * 0.5f; };
    const mv::Rect plus = worldBox(dial->getChildByName("h_plus"));
    const mv::Rect minus = worldBox(dial->getChildByName("h_minus"));
    const mv::Rect minuteMinus = worldBox(dial->getChildByName("m_minus"));
    const mv::Rect ok = worldBox(lesson_->getOkButton());
    tap(middle(plus, minus));
    tap({minuteMinus.center().x, (minuteMinus.minY() + ok.maxY()) / 2.0f});
    EXPECT_EQ(timeOf(dynamic_cast<Clock*>(dial)), before);
    EXPECT_EQ(lesson_->getTries(), 0) << "OK was not pressed";
}

// Three wrong answers in every exercise and screen shape, with the right clock starting in each of its
// places: from the last answer on, while the right answer is shown and once the ending row has come,
// nothing drawn over the clock that shows the right time covers it, and the back and replay buttons
// stand clear of it on the screen.
TEST_F(PhoneFitTest, NothingCoversTheRightClockOfALostLevel) {
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Device& device : kDevices) {
        open(device);
        for (LevelType type : kKinds) {
            const Exercise exercise = Exercise::of(type);
            const bool picks =
                exercise.kind == ExerciseKind::PickAnalog || exercise.kind == ExerciseKind::PickDigital;
            const std::size_t placesWanted = picks ? 4 : 1;
            std::set<std::pair<int, int>> places;
            for (std::uint32_t seed = 1; seed <= 60 && places.size() < placesWanted; ++seed) {
                mv::Random::seed(seed);
                mv::Random::seed48(seed);
                startLesson(type, ClockBodyView::AllHoursMinuteNumbers);
                // The choice showing the target, or the clock to set, which turns to it.
                mv::Node* right = picks ? choiceClock(true) : node(ClockScene::kClockToSetName);
                ASSERT_NE(right, nullptr);
                places.insert(
                    {static_cast<int>(right->getPositionX()), static_cast<int>(right->getPositionY())});
                answerWrong();
                answerWrong();
                answerWrongNow();
                ASSERT_EQ(lesson_->getTries(), 3);
                const std::string where = std::string(device.name) + ", type " +
                                          std::to_string(static_cast<int>(type)) + ", seed " +
                                          std::to_string(seed);
                for (float at = 0.0f; at < kLostEnded; at += kFrame) {
                    for (const std::string& cover : coveringsOf(right)) {
                        ADD_FAILURE() << where << ": " << cover << " over the right clock " << at
                                      << " s after the last answer";
                    }
                    driver_->step();
                }
                for (int tag : {ClockScene::kBackTag, ClockScene::kReplayTag}) {
                    mv::Node* button = lesson_->getChildByTag(tag);
                    ASSERT_NE(button, nullptr) << where;
                    EXPECT_FALSE(overlap(worldBox(button), tapBox(right)))
                        << where << ": button " << tag << " over the right clock at " << right->getPositionX()
                        << ", " << right->getPositionY();
                    EXPECT_GE(worldBox(button).minX(), 0.0f);
                    EXPECT_LE(worldBox(button).maxX(), 480.0f);
                    EXPECT_GE(worldBox(button).minY(), 0.0f) << where << ": the ending row has not arrived";
                }
            }
            EXPECT_EQ(places.size(), placesWanted) << device.name << ", type " << static_cast<int>(type)
                                                   << ": the right clock in each of its places";
        }
    }
}

}  // namespace
}  // namespace lessontest
