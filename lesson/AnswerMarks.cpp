// The marks on a wrong set time.
#include "lesson/AnswerMarks.h"

#include <initializer_list>

#include "clocks/CircleClock.h"
#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Sprite.h"
#include "lesson/LessonMoves.h"

namespace {

// A soft white dot, stretched over the part it marks and tinted.
constexpr const char* kMarkImage = "img/particle.png";
constexpr mv::Color3B kRightColor{40, 220, 60};
constexpr mv::Color3B kWrongColor{255, 30, 30};
// Behind digits, which are green or red themselves, a pale mark keeps them readable.
constexpr mv::Color3B kRightBehindDigits{190, 255, 190};
constexpr mv::Color3B kWrongBehindDigits{255, 185, 185};
// How far the mark reaches beyond the part across it and along it, in the part's own units: not past a
// hand's tip, where the face's numbers stand.
constexpr float kMarkReachAcross = 16.0f;
constexpr float kMarkReachAlong = 0.0f;

void mark(mv::Node* part, bool right, mv::Color3B color) {
    if (!part) {
        return;
    }
    mv::Sprite* halo = mv::Sprite::create(kMarkImage);
    const mv::Size& size = part->getContentSize();
    const mv::Size& dot = halo->getContentSize();
    halo->setName(right ? AnswerMarks::kRightMarkName : AnswerMarks::kWrongMarkName);
    halo->setColor(color);
    halo->setOpacity(0);
    halo->setPosition(size.width / 2.0f, size.height / 2.0f);
    halo->setScale((size.width + 2.0f * kMarkReachAcross) / dot.width,
                   (size.height + 2.0f * kMarkReachAlong) / dot.height);
    // Behind the part's own drawing, in front of what the clock drew before it.
    part->addChild(halo, -1);
    halo->runAction(right ? LessonMoves::glow() : LessonMoves::blink());
}

void markDigits(mv::Node* clock, std::initializer_list<const char*> names, bool right) {
    for (const char* name : names) {
        mv::Node* digit = clock->getChildByName(name);
        mark(digit, right, right ? kRightBehindDigits : kWrongBehindDigits);
        if (digit && right) {
            // Right digits light up green themselves (the hands keep their colours), and take their own
            // colour again after.
            mv::Color3B own = digit->getColor();
            digit->setColor(kRightColor);
            digit->runAction(LessonMoves::afterMarks([digit, own] { digit->setColor(own); }));
        }
    }
}

}  // namespace

void AnswerMarks::show(mv::Node* clock, const AnswerMistake& mistake, ClockArrows parts) {
    bool hours = parts != ClockArrows::MinuteHand;
    bool minutes = parts != ClockArrows::HourHand;
    if (!dynamic_cast<CircleClock*>(clock)) {
        if (hours) {
            markDigits(clock, {"h_0", "h_1"}, mistake.hourRight);
        }
        if (minutes) {
            markDigits(clock, {"m_0", "m_1"}, mistake.minuteRight);
        }
        return;
    }
    mv::Node* hourHand = clock->getChildByName("HOUR ARROW");
    mv::Node* minuteHand = clock->getChildByName("MINUTE ARROW");
    auto markHand = [](mv::Node* hand, bool right) { mark(hand, right, right ? kRightColor : kWrongColor); };
    if (hours) {
        markHand(hourHand, mistake.hourRight && !mistake.swapped);
    }
    if (minutes) {
        markHand(minuteHand, mistake.minuteRight && !mistake.swapped);
    }
    if (mistake.swapped) {
        hourHand->runAction(LessonMoves::wiggle(hourHand->getRotation()));
    }
}
