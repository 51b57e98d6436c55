// The lesson's sizes, which shrink on screens shorter than the design height so that the reference
// clock, the star outlines and the clocks to work with all fit between the top and bottom edges.
#pragma once

#include "engine/Math.h"

class LessonLayout {
public:
    // Where the digital clock to set rests: its minus buttons keep 8 CSS px clear of the OK button on a
    // phone 360 CSS px across.
    static constexpr float kSetDigitalRestY = 175.0f;

    // The background's horizon: centred, and no higher than 180.
    [[nodiscard]] static mv::Point horizon(mv::Size visible);
    // The scale of the analog choice clocks' grid, 1 from a height of 700 up.
    [[nodiscard]] static float pickAnalogScale(float height);
    // The scale of the digital choice clocks' grid and of the digital clock to set, 1 from 700 up.
    [[nodiscard]] static float pickDigitalScale(float height);

    // The ending buttons: their images' width, and the step from one to the next, centre to centre.
    static constexpr float kEndingButtonSize = 80.0f;
    static constexpr float kEndingButtonStep = 100.0f;
    // The middle of the lost screen's pair of buttons in their row at `rowY`: the middle of the screen,
    // or, where the pair would cover the clock left showing the right time, the middle of the half
    // away from it (or else of the other half).
    [[nodiscard]] static float lostRowCentre(float width, float rowY, const mv::Rect& rightClock);

    struct SetAnalog {
        float clockToSetY = 0.0f;
        float scale = 1.0f;
    };
    [[nodiscard]] static SetAnalog setAnalog(float height);
};
