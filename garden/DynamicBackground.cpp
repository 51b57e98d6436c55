// The time of day as one turn of the sun and moon around the horizon point, and the table of phases that
// colours sky, earth, sun, moon and tree from night through dawn, day and dusk.
#include "garden/DynamicBackground.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/Math.h"
#include "state/DataHolder.h"

namespace {

// The three sky colours and the three earth colours of one key moment of the day.
struct ColorSet {
    std::array<mv::Color4F, 3> sky;
    std::array<mv::Color4F, 3> earth;
};

constexpr ColorSet kDay{{{{0.6f, 1.0f, 1.0f, 1.0f}, {0.6f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.0f}}},
                        {{{0.6f, 1.0f, 0.0f, 1.0f}, {0.2f, 1.0f, 0.0f, 1.0f}, {0.2f, 0.5f, 0.0f, 1.0f}}}};
constexpr ColorSet kDusk{{{{0.8f, 0.1f, 0.5f, 1.0f}, {0.0f, 0.4f, 0.8f, 1.0f}, {0.0f, 0.2f, 0.8f, 1.0f}}},
                         {{{0.3f, 0.5f, 0.0f, 1.0f}, {0.1f, 0.5f, 0.0f, 1.0f}, {0.2f, 0.5f, 0.0f, 1.0f}}}};
constexpr ColorSet kNight{{{{0.0f, 0.3f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.25f, 1.0f}}},
                          {{{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.2f, 0.0f, 1.0f}}}};
constexpr ColorSet kDawn{{{{1.0f, 0.6f, 0.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.2f, 1.0f, 1.0f}}},
                         {{{0.3f, 0.5f, 0.0f, 1.0f}, {0.1f, 0.5f, 0.0f, 1.0f}, {0.2f, 0.5f, 0.0f, 1.0f}}}};

constexpr mv::Color3B kSunYellow{255, 255, 0};
constexpr mv::Color3B kSunRise{255, 155, 0};
constexpr mv::Color3B kSunSet{255, 26, 128};

// The sun's orbit angle: a quarter degree a minute, from straight below the horizon point at midnight.
constexpr float kOrbitDegreesPerMinute = 0.25f;
// Phase boundaries as orbit angles in degrees; each transition lasts 20.
constexpr float kNightEnd = 75.0f;
constexpr float kDawnMiddle = 95.0f;
constexpr float kDayStart = 115.0f;
constexpr float kDayEnd = 248.0f;
constexpr float kDuskMiddle = 268.0f;
constexpr float kNightStart = 288.0f;
constexpr float kTransition = 20.0f;
constexpr float kDuskBrightness = 0.65f;

ColorSet lerp(const ColorSet& from, const ColorSet& to, float t) {
    ColorSet result;
    for (std::size_t i = 0; i < 3; ++i) {
        result.sky[i] = mv::lerp(from.sky[i], to.sky[i], t);
        result.earth[i] = mv::lerp(from.earth[i], to.earth[i], t);
    }
    return result;
}

// lerp(from, to, elapsed / transition), truncated, multiplied through by the transition so that
// whole-number results stay whole: even in double precision the plain form lands just below some of them
// (6:04) and truncates a step short.
std::uint8_t lerpOpacity(double from, double to, double elapsed) {
    const double transition = kTransition;
    return static_cast<std::uint8_t>((from * (transition - elapsed) + to * elapsed) / transition);
}

// What one moment of the day looks like; the sun keeps its tint through the night.
struct Appearance {
    ColorSet colors;
    std::optional<mv::Color3B> sunTint;
    std::uint8_t moonOpacity;
    float treeBrightness;
};

Appearance appearanceAt(float orbitDegrees) {
    if (orbitDegrees >= kNightStart || orbitDegrees <= kNightEnd) {
        return {kNight, std::nullopt, 255, 0.0f};
    }
    if (orbitDegrees <= kDawnMiddle) {
        const float t = (orbitDegrees - kNightEnd) / kTransition;
        return {lerp(kNight, kDawn, t), kSunRise, lerpOpacity(255.0, 0.0, orbitDegrees - kNightEnd),
                kDuskBrightness * t};
    }
    if (orbitDegrees < kDayStart) {
        const float t = (orbitDegrees - kDawnMiddle) / kTransition;
        return {lerp(kDawn, kDay, t), mv::lerp(kSunRise, kSunYellow, t), 0,
                kDuskBrightness + (1.0f - kDuskBrightness) * t};
    }
    if (orbitDegrees <= kDayEnd) {
        return {kDay, kSunYellow, 0, 1.0f};
    }
    if (orbitDegrees <= kDuskMiddle) {
        const float t = (orbitDegrees - kDayEnd) / kTransition;
        return {lerp(kDay, kDusk, t), mv::lerp(kSunYellow, kSunSet, t), 0,
                kDuskBrightness + (1.0f - kDuskBrightness) * (1.0f - t)};
    }
    const float t = (orbitDegrees - kDuskMiddle) / kTransition;
    return {lerp(kDusk, kNight, t), kSunSet, lerpOpacity(0.0, 255.0, orbitDegrees - kDuskMiddle),
            kDuskBrightness * (1.0f - t)};
}

}  // namespace

DynamicBackground* DynamicBackground::create(mv::Point point) {
    auto* background = new DynamicBackground();
    return adopt(background, background->initWithHorizon(point));
}

bool DynamicBackground::initWithHorizon(mv::Point point) {
    horizon_ = point;
    sky_ = DynamicSky::create(point);
    sun_ = mv::Sprite::create("img/sun.png");
    moon_ = mv::Sprite::create("img/moon.png");
    earth_ = DynamicEarth::create(point);
    tree_ = DynamicTree::create();
    if (!sky_ || !sun_ || !moon_ || !earth_ || !tree_) {
        return false;
    }
    addChild(sky_, kSkyZ);
    sun_->setColor(kSunYellow);
    addChild(sun_, kSunZ);
    addChild(moon_, kMoonZ);
    addChild(earth_, kEarthZ);

    tree_->setPosition(point.x, point.y - kTreeDrop);
    // The garden shows the growth still pending; everywhere else there is none.
    const DataHolder& store = *DataHolder::getInstance();
    tree_->setAge(store.getTreeAge() - store.growedBy());
    if (tree_->getAge() < DynamicTree::kHatchAge && store.getTreeAge() >= DynamicTree::kHatchAge) {
        tree_->prepareHatching();
    }
    addChild(tree_, kTreeZ);

    setTime(0, 0);
    return true;
}

void DynamicBackground::setTime(int hour, int minute) {
    hour_ = hour;
    minute_ = minute;
    justifyTime();
    updateAppearance();
}

void DynamicBackground::add(int hours, int minutes) {
    hour_ += hours;
    minute_ += minutes;
    justifyTime();
    updateAppearance();
}

void DynamicBackground::justifyTime() {
    if (minute_ < 0 || minute_ > 59) {
        hour_ += minute_ / 60;
        minute_ %= 60;
        if (minute_ < 0) {
            hour_ -= 1;
            minute_ += 60;
        }
    }
    if (hour_ < 0 || hour_ > 24) {
        hour_ %= 24;
        if (hour_ < 0) {
            hour_ += 24;
        }
    } else if (hour_ == 24 && minute_ > 0) {
        // 24:00 is the end of the day and stays; any minute past it starts the next one.
        hour_ = 0;
    }
}

void DynamicBackground::updateAppearance() {
    const float orbitDegrees = static_cast<float>(minute_ + hour_ * 60) * kOrbitDegreesPerMinute;
    const float radians = static_cast<float>(mv::degreesToRadians(orbitDegrees));
    const mv::Point orbit{kOrbitRadius * std::sin(radians), kOrbitRadius * std::cos(radians)};
    sun_->setPosition(horizon_ - orbit);
    moon_->setPosition(horizon_ + orbit);

    const Appearance look = appearanceAt(orbitDegrees);
    sky_->setColors(look.colors.sky[0], look.colors.sky[1], look.colors.sky[2]);
    earth_->setColors(look.colors.earth[0], look.colors.earth[1], look.colors.earth[2]);
    if (look.sunTint) {
        sun_->setColor(*look.sunTint);
    }
    moon_->setOpacity(look.moonOpacity);
    treeBrightness_ = look.treeBrightness;
    tree_->setBrightness(look.treeBrightness);
}

void DynamicBackground::grow(int amount) {
    tree_->grow(amount);
}

void DynamicBackground::setTreeAge(int age) {
    tree_->setAge(age);
}

void DynamicBackground::updateEgg() {
    tree_->updateEgg();
}
