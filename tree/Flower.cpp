// The flower's life by age r since its start: bud (0 to 100), opening (100 to 160), blooming (160 to
// 220), wilting while the fruit swells (220 to 400).
#include "tree/Flower.h"

#include <algorithm>

#include "engine/Assert.h"
#include "tree/Smoothed.h"

namespace {

// The role picks a petal's colours in init(). Everywhere else petals go by index, so the table
// must keep sepals at 0 to 3, white petals at 4 to 6 and coloured ones at 7 to 14.
enum class Role { Sepal, White, Coloured };

// The starting look of one petal. Position and z are applied once in init(), while the rotation
// and the four appearance values are read again later as the bud's shape.
struct PetalSetup {
    Role role;
    mv::Point position;
    float rotation;
    float outerWidth;
    float innerWidth;
    float length;
    float curve;
    int z;
};

// In order of creation; the sepals, drawn last, close over the bud.
constexpr std::array<PetalSetup, Flower::kPetalCount> kPetals{{
    {Role::Sepal, {9.0f, 2.5f}, 53.0f, 8.0f, 24.0f, 60.0f, 5.0f, 100},
    {Role::Sepal, {-9.0f, 2.5f}, -53.0f, 8.0f, 24.0f, 60.0f, -5.0f, 100},
    {Role::Sepal, {3.0f, 0.0f}, 22.0f, 8.0f, 24.0f, 55.0f, 2.1f, 100},
    {Role::Sepal, {-3.0f, 0.0f}, -22.0f, 8.0f, 24.0f, 55.0f, -2.1f, 100},
    {Role::White, {0.0f, 15.0f}, 0.0f, 6.0f, 20.0f, 30.0f, 0.0f, 55},
    {Role::White, {-15.0f, 15.0f}, 15.0f, 6.0f, 20.0f, 30.0f, 0.0f, 45},
    {Role::White, {15.0f, 15.0f}, -15.0f, 6.0f, 20.0f, 30.0f, 0.0f, 45},
    {Role::Coloured, {0.0f, 15.0f}, 0.0f, 10.0f, 10.0f, 30.0f, 0.5f, 30},
    {Role::Coloured, {-20.0f, 15.0f}, 8.0f, 10.0f, 10.0f, 30.0f, 0.0f, 30},
    {Role::Coloured, {20.0f, 15.0f}, -8.0f, 10.0f, 10.0f, 30.0f, 0.5f, 30},
    {Role::Coloured, {0.0f, 15.0f}, 0.0f, 20.0f, 10.0f, 30.0f, -0.5f, 75},
    {Role::Coloured, {-10.0f, 15.0f}, 5.0f, 10.0f, 10.0f, 30.0f, 0.0f, 74},
    {Role::Coloured, {10.0f, 15.0f}, -5.0f, 10.0f, 10.0f, 30.0f, 0.0f, 74},
    {Role::Coloured, {-20.0f, 15.0f}, 10.0f, 10.0f, 10.0f, 30.0f, 0.0f, 73},
    {Role::Coloured, {20.0f, 15.0f}, -10.0f, 10.0f, 10.0f, 30.0f, 0.0f, 73},
}};

// Petals that turn straight while blooming.
constexpr std::array<int, 6> kTurningPetals{8, 9, 11, 12, 13, 14};

// In setBrightness() these colours form pairs of a dark and a bright end: yellow to white for the
// white petals, red to orange and dark red to red for the coloured ones.
constexpr mv::Color4F kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr mv::Color4F kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr mv::Color4F kOrange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr mv::Color4F kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr mv::Color4F kDarkRed{0.3f, 0.0f, 0.0f, 1.0f};

// This z lies between the petal layers: the fruit covers the coloured petals at 30 and the white
// ones at 45, and is covered by the petals at 55 and above.
constexpr int kFruitZ = 50;
// Relative to the flower. DynamicTree::takeFruit() adds the same half turn to the flower's
// rotation, so the two must change together or the egg will flip when it is taken.
constexpr float kFruitRotation = 180.0f;

// Linear progress of r through (start, start + 60].
float progress(int r, int start) {
    // The cast comes before the division because whole numbers would give 0 until the last step.
    // Nothing is clamped, so callers check the range first: with start 160, r = 190 gives 0.5 and
    // r = 220 gives 1.
    return static_cast<float>(r - start) / 60.0f;
}

}  // namespace

Flower* Flower::create() {
    auto* flower = new Flower();
    return mv::Object::adopt(flower, flower->init());
}

// Builds the petals in table order, then the hidden fruit. It stops with false at the first part
// that cannot be made.
bool Flower::init() {
    for (int i = 0; i < kPetalCount; ++i) {
        const PetalSetup& setup = kPetals[static_cast<std::size_t>(i)];
        Petal* petal = Petal::create();
        if (!petal) {
            return false;
        }
        switch (setup.role) {
            case Role::Sepal:
                petal->setColors(sepalLeftColor_, sepalRightColor_, PetalColorMode::TwoToneHalves);
                break;
            case Role::White:
                petal->setColors(kWhite, kWhite, PetalColorMode::TwoToneHalves);
                break;
            case Role::Coloured:
                petal->setColors(kOrange, kRed, PetalColorMode::CrossGradient);
                break;
        }
        petal->setPosition(setup.position);
        petal->setRotation(setup.rotation);
        petal->setAppearance(setup.outerWidth, setup.innerWidth, setup.length, setup.curve);
        addChild(petal, setup.z);
        petals_[static_cast<std::size_t>(i)] = petal;
    }
    // All four quarters are switched on, which gives a whole egg; the tree's half shells and
    // pieces switch on only some.
    fruit_ = Egg::create(true, true, true, true);
    if (!fruit_) {
        return false;
    }
    fruit_->setRotation(kFruitRotation);
    fruit_->setPosition(0.0f, 50.0f);
    fruit_->setColors(EggColorMode::CrossGradient, kYellow, kOrange);
    fruit_->setVisible(false);
    addChild(fruit_, kFruitZ);
    return true;
}

// Changes the widths, length and curve only; rotation is handled separately. The index is not
// checked here, unlike in getPetal().
void Flower::shape(int petal, const Appearance& appearance) {
    petals_[static_cast<std::size_t>(petal)]->setAppearance(appearance.outerWidth, appearance.innerWidth,
                                                            appearance.length, appearance.curve);
}

// Entry i belongs to petal i, which works because the sepals come first in the table. Neighbouring
// entries are mirror images, so callers pass each value with both signs.
void Flower::shapeSepals(const std::array<float, 4>& curves, const std::array<float, 4>& turns) {
    for (std::size_t i = 0; i < curves.size(); ++i) {
        petals_[i]->setCurve(curves[i]);
        petals_[i]->setRotation(turns[i]);
    }
}

// Turns the tree's age into r and hands it to shapeBud() and then shapeWilt(). Past r = 220 both
// take part, but on different petals: up to 280 the first holds the coloured bloom while the
// second shrinks the white petals.
void Flower::setAge(int age) {
    age = std::max(age, 0);
    if (age == age_) {
        return;
    }
    // Stored before the check for a flower that has not started, so a repeated early age also
    // returns at once.
    age_ = age;
    const int r = age - getFromAge();
    if (r < 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (r <= 100) {
        // Grows from a tenth to full size: r = 0 gives 0.1, r = 50 gives 0.55 and r = 100 gives 1.
        setScale(0.1f + 0.9f * static_cast<float>(r) / 100.0f);
    }
    shapeBud(r);
    // The fruit waits hidden at the size and height from which shapeWilt() starts to swell it, so
    // it does not jump when it appears. After detachFruit() there is no fruit and both branches
    // are skipped.
    if (fruit_ && r <= 220) {
        fruit_->setVisible(false);
        placeFruit(0.1f, 60.0f);
    } else if (fruit_) {
        fruit_->setVisible(true);
    }
    shapeWilt(r);
}

// Covers the sepals at all stages and the other petals until the wilt takes over. At exactly r =
// 100 no branch applies, and the petals keep the shape they already have.
void Flower::shapeBud(int r) {
    if (r < 100) {
        shapeSepals({5.0f, -5.0f, 2.1f, -2.1f}, {53.0f, -53.0f, 22.0f, -22.0f});
        for (int i = kFirstWhitePetal; i < kPetalCount; ++i) {
            const PetalSetup& setup = kPetals[static_cast<std::size_t>(i)];
            shape(i, {setup.outerWidth, setup.innerWidth, setup.length, setup.curve});
        }
        turnColouredPetals(0.0f);
    } else if (r > 100 && r <= 160) {
        const float t = progress(r, 100);
        // Curves and turns change linearly and in mirrored pairs; the first sepal's curve goes
        // from 5 to 4, where the next stage picks it up.
        shapeSepals({5.0f - t, t - 5.0f, 2.1f - 0.5f * t, 0.5f * t - 2.1f},
                    {53.0f - 2.0f * t, 2.0f * t - 53.0f, 22.0f - 1.5f * t, 1.5f * t - 22.0f});
        for (int i = kFirstWhitePetal; i < kFirstColouredPetal; ++i) {
            shape(i, {6.0f, 20.0f, 30.0f + 30.0f * t, 0.0f});
        }
    } else if (r > 160 && r <= 220) {
        const float t = progress(r, 160);
        const float s = smoothed(t);
        shapeSepals({4.0f - 7.0f * t, 7.0f * t - 4.0f, 1.6f - 3.5f * t, 3.5f * t - 1.6f},
                    {49.0f - 25.0f * t, 25.0f * t - 49.0f, 20.5f - 18.75f * t, 18.75f * t - 20.5f});
        shapeWhiteBloom(s);
        shapeColouredBloom(s, t);
        turnColouredPetals(s);
    } else if (r > 220) {
        // These are the end values of the blooming stage, for example 4 - 7 = -3 and 49 - 25 = 24.
        // The sepals hold them from here on.
        shapeSepals({-3.0f, 3.0f, -1.9f, 1.9f}, {24.0f, -24.0f, 1.75f, -1.75f});
        if (r <= 280) {
            // Both arguments at 1 give the full bloom, written again so that a tree jumping
            // straight to this stage gets it too.
            shapeColouredBloom(1.0f, 1.0f);
        }
    }
}

// Starts from the length of 60 reached during opening. At s = 1 the middle petal is 110 long and
// the outer two 100, the lengths from which shapeWilt() begins.
void Flower::shapeWhiteBloom(float s) {
    shape(4, {6.0f - 4.0f * s, 20.0f - 10.0f * s, 60.0f + 50.0f * s, 0.0f});
    shape(5, {6.0f - 4.0f * s, 20.0f - 10.0f * s, 60.0f + 40.0f * s, 3.0f * s});
    shape(6, {6.0f - 4.0f * s, 20.0f - 10.0f * s, 60.0f + 40.0f * s, -3.0f * s});
}

// The eased s drives outer width, length and curve, while the linear t drives the inner width
// where it changes. The values at 1 are the starting values of the second wilting stage, so edit
// both together: petal 7 ends 60 wide and 85 long.
void Flower::shapeColouredBloom(float s, float t) {
    shape(7, {10.0f + 50.0f * s, 10.0f + 10.0f * t, 30.0f + 55.0f * s, 0.5f});
    shape(8, {10.0f + 30.0f * s, 10.0f, 30.0f + 45.0f * s, 2.6f * s});
    shape(9, {10.0f + 30.0f * s, 10.0f, 30.0f + 45.0f * s, 0.5f - 2.6f * s});
    shape(10, {10.0f + 60.0f * s, 10.0f + 20.0f * t, 30.0f + 25.0f * s, -0.5f});
    shape(11, {10.0f + 25.0f * s, 10.0f + 5.0f * t, 30.0f + 45.0f * s, 4.0f * s});
    shape(12, {10.0f + 25.0f * s, 10.0f + 5.0f * t, 30.0f + 45.0f * s, -4.0f * s});
    shape(13, {10.0f + 20.0f * s, 10.0f + 5.0f * t, 30.0f + 60.0f * s, 5.5f * s});
    shape(14, {10.0f + 20.0f * s, 10.0f + 5.0f * t, 30.0f + 60.0f * s, -5.5f * s});
}

void Flower::turnColouredPetals(float s) {
    for (int i : kTurningPetals) {
        const auto index = static_cast<std::size_t>(i);
        // Computed from the table and not from the current rotation, so repeated calls do not add
        // up: a set-up turn of 8 degrees is 4 at s = 0.5.
        petals_[index]->setRotation(kPetals[index].rotation * (1.0f - s));
    }
}

// Shrinks the petals in two steps, white first and coloured after r = 280, while the fruit grows
// and moves outwards. Each step starts where the last one ended; the fruit's scale runs 0.1, 0.6,
// 0.8, 1.
void Flower::shapeWilt(int r) {
    if (r > 220 && r <= 280) {
        const float t = progress(r, 220);
        shape(4, {2.0f, 10.0f, 110.0f - 80.0f * t, 0.0f});
        shape(5, {2.0f, 10.0f, 100.0f - 70.0f * t, 3.0f - 2.0f * t});
        shape(6, {2.0f, 10.0f, 100.0f - 70.0f * t, 2.0f * t - 3.0f});
        placeFruit(0.1f + 0.5f * t, 60.0f + 30.0f * t);
    } else if (r > 280 && r <= 340) {
        const float t = progress(r, 280);
        shape(4, {2.0f, 10.0f, 30.0f - 20.0f * t, 0.0f});
        shape(5, {2.0f, 10.0f, 30.0f - 20.0f * t, 1.0f - t});
        shape(6, {2.0f, 10.0f, 30.0f - 20.0f * t, t - 1.0f});
        shape(7, {60.0f - 30.0f * t, 20.0f - 10.0f * t, 85.0f - 75.0f * t, 0.5f});
        shape(8, {40.0f - 20.0f * t, 10.0f - 5.0f * t, 75.0f - 65.0f * t, 2.6f});
        shape(9, {40.0f - 20.0f * t, 10.0f - 5.0f * t, 75.0f - 65.0f * t, -2.1f});
        shape(10, {70.0f - 35.0f * t, 30.0f - 15.0f * t, 55.0f - 45.0f * t, -0.5f});
        shape(11, {35.0f - 15.0f * t, 15.0f - 7.5f * t, 75.0f - 65.0f * t, 4.0f - 2.0f * t});
        shape(12, {35.0f - 15.0f * t, 15.0f - 7.5f * t, 75.0f - 65.0f * t, 2.0f * t - 4.0f});
        shape(13, {30.0f - 12.0f * t, 15.0f - 7.5f * t, 90.0f - 80.0f * t, 5.5f - 2.5f * t});
        shape(14, {30.0f - 12.0f * t, 15.0f - 7.5f * t, 90.0f - 80.0f * t, 2.5f * t - 5.5f});
        placeFruit(0.6f + 0.2f * t, 90.0f + 20.0f * t);
    } else if (r > 340) {
        // The withered shapes equal the previous stage at t = 1, such as 85 - 75 = 10 for the
        // length of petal 7.
        for (int i = kFirstWhitePetal; i < kFirstColouredPetal; ++i) {
            shape(i, {2.0f, 10.0f, 10.0f, 0.0f});
        }
        shape(7, {30.0f, 10.0f, 10.0f, 0.5f});
        shape(8, {20.0f, 5.0f, 10.0f, 2.6f});
        shape(9, {20.0f, 5.0f, 10.0f, -2.1f});
        shape(10, {35.0f, 15.0f, 10.0f, -0.5f});
        shape(11, {20.0f, 7.5f, 10.0f, 2.0f});
        shape(12, {20.0f, 7.5f, 10.0f, -2.0f});
        shape(13, {18.0f, 7.5f, 10.0f, 3.0f});
        shape(14, {18.0f, 7.5f, 10.0f, -3.0f});
        if (r <= 400) {
            const float t = progress(r, 340);
            // At r = 400 the fruit reaches full scale at height 135. The tree's kFruitInFlower
            // repeats that height to find where the drop starts, so the two must agree.
            placeFruit(0.8f + 0.2f * t, 110.0f + 25.0f * t);
        }
    }
}

void Flower::placeFruit(float scale, float height) {
    if (fruit_) {
        fruit_->setScale(scale);
        fruit_->setPosition(0.0f, height);
    }
}

// A new flower counts as fully bright, matching the colours set in init(), so passing 1 first
// changes nothing. Colours depend on brightness alone, not on age.
void Flower::setBrightness(float brightness) {
    if (brightness == brightness_) {
        return;
    }
    brightness_ = brightness;
    for (int i = 0; i < kFirstWhitePetal; ++i) {
        getPetal(i)->setBrightness(brightness);
    }
    // Halfway, at 0.5, this gives a pale yellow with a blue part of 0.5.
    const mv::Color4F cream = mv::lerp(kYellow, kWhite, brightness);
    for (int i = kFirstWhitePetal; i < kFirstColouredPetal; ++i) {
        getPetal(i)->setColors(cream, cream, PetalColorMode::TwoToneHalves);
    }
    const mv::Color4F outer = mv::lerp(kRed, kOrange, brightness);
    const mv::Color4F inner = mv::lerp(kDarkRed, kRed, brightness);
    for (int i = kFirstColouredPetal; i < kPetalCount; ++i) {
        getPetal(i)->setColors(outer, inner, PetalColorMode::CrossGradient);
    }
    if (fruit_) {
        fruit_->setColors(EggColorMode::CrossGradient, mv::lerp(kOrange, kYellow, brightness),
                          mv::lerp(kDarkRed, kOrange, brightness));
    }
}

mv::Ref<Egg> Flower::detachFruit() {
    MV_ASSERT(fruit_, "the flower's fruit is taken only once");
    // The local reference holds the egg while the flower lets go of it as a child. The emptied
    // member is what later calls to setAge(), placeFruit() and setBrightness() test before
    // touching the fruit.
    mv::Ref<Egg> fruit = std::move(fruit_);
    fruit_.reset();
    removeChild(fruit);
    return fruit;
}
