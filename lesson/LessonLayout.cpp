// The lesson's size formulas.
#include "lesson/LessonLayout.h"

#include <algorithm>

namespace {

// Works out sizes and positions from the screen's measurements alone, keeping no state. The scale
// formulas take a fixed strip off the height and shrink what is left in proportion, capped at 1.
// The ending row's placement tests candidate rectangles with this overlap check, whose strict
// comparisons let rectangles that merely touch pass as apart.
bool overlap(const mv::Rect& a, const mv::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

mv::Point LessonLayout::horizon(mv::Size visible) {
    return {visible.width / 2.0f, std::min(visible.height - visible.width - 20.0f, 180.0f)};
}

float LessonLayout::pickAnalogScale(float height) {
    float room = height - 190.0f;
    return room < 510.0f ? room * 0.88235295f / 450.0f : 1.0f;
}

float LessonLayout::pickDigitalScale(float height) {
    float room = height - 200.0f;
    return room < 500.0f ? room * 0.88f / 440.0f : 1.0f;
}

LessonLayout::SetAnalog LessonLayout::setAnalog(float height) {
    float room = height - 340.0f;
    SetAnalog layout;
    // Both branches give 300 at a room of 400, so nothing jumps there. A height of 640 leaves 300:
    // y 250, scale 0.75.
    layout.clockToSetY = room > 400.0f ? 300.0f : 100.0f + room / 2.0f;
    layout.scale = std::min(room / 400.0f, 1.0f);
    return layout;
}

float LessonLayout::lostRowCentre(float width, float rowY, const mv::Rect& rightClock) {
    float halfPair = (kEndingButtonStep + kEndingButtonSize) / 2.0f;
    bool clockOnTheLeft = rightClock.center().x < width / 2.0f;
    float awaySide = clockOnTheLeft ? 0.75f * width : 0.25f * width;
    float nearSide = clockOnTheLeft ? 0.25f * width : 0.75f * width;
    for (float centre : {width / 2.0f, awaySide, nearSide}) {
        mv::Rect pair{{centre - halfPair, rowY - kEndingButtonSize / 2.0f},
                      {2.0f * halfPair, kEndingButtonSize}};
        if (!overlap(pair, rightClock)) {
            return centre;
        }
    }
    return width / 2.0f;
}
