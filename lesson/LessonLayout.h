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

    // Where a reference clock rests, below the top edge, its scale, and how much higher it starts; its
    // run-up ends kReferenceApproach above its place.
    struct ReferencePlace {
        float scale;
        float restBelowTop;
        float startAbove;
    };
    // A digital reference above analog clocks; an analog one above the digital clocks to choose from, or
    // above the digital clock to set.
    static constexpr ReferencePlace kDigitalReference{0.8f, 90.0f, 170.0f};
    static constexpr ReferencePlace kAnalogReferenceOverChoices{0.75f, 200.0f, 400.0f};
    static constexpr ReferencePlace kAnalogReferenceOverClockToSet{0.7f, 170.0f, 370.0f};
    static constexpr float kReferenceApproach = 50.0f;
    // The star outlines' row, below the top edge, under each of those reference clocks.
    static constexpr float kStarsUnderDigitalReference = 190.0f;
    static constexpr float kStarsUnderAnalogReferenceOverChoices = 400.0f;
    static constexpr float kStarsUnderAnalogReferenceOverClockToSet = 360.0f;

    // The choice clocks' grid at scale 1: its cells, two columns of two, and the clocks' scale in them.
    // A right choice comes to the middle: of the analog grid, or this high for the digital one.
    static constexpr mv::Size kAnalogChoiceCell{240.0f, 240.0f};
    static constexpr float kAnalogChoiceScale = 0.5f;
    static constexpr mv::Size kDigitalChoiceCell{240.0f, 110.0f};
    static constexpr float kDigitalChoiceScale = 0.6f;
    static constexpr float kDigitalChoicesMiddle = 160.0f;
    static constexpr float kLeftColumnX = 120.0f;
    static constexpr float kRightColumnX = 360.0f;
    // A choice clock starts this far outside its column and runs up to this far short of it.
    static constexpr float kChoiceStartOutside = 240.0f;
    static constexpr float kChoiceApproach = 24.0f;

    // Free play's analog clock stands this far below the top edge, its digital clock this high.
    static constexpr float kFreePlayAnalogBelowTop = 240.0f;
    static constexpr float kFreePlayDigitalY = 90.0f;

    struct SetAnalog {
        float clockToSetY = 0.0f;
        float scale = 1.0f;
    };
    [[nodiscard]] static SetAnalog setAnalog(float height);
};
