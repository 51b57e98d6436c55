// The tree's flower: four sepals, three white and eight coloured petals, and a whole egg as its fruit.
// Everything it shows is a function of the tree's age relative to the flower's start age: a growing
// bud, the bloom, the wilt and the swelling fruit.
#pragma once

#include <array>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "scenery/Egg.h"
#include "tree/Petal.h"
#include "tree/WoodPlacement.h"

class Flower : public mv::Node, public WoodPlacement {
public:
    static constexpr int kPetalCount = 15;
    static constexpr int kFirstWhitePetal = 4;
    static constexpr int kFirstColouredPetal = 7;

    static Flower* create();

    // Shapes the flower for a tree age (negative counts as 0); the same age again changes nothing.
    void setAge(int age);
    // Shifts the bloom towards red and cream as it gets darker; the sepals' greens are scaled.
    void setBrightness(float brightness);
    // Hands the fruit over to the caller, who re-parents it; the flower no longer touches it.
    [[nodiscard]] mv::Ref<Egg> detachFruit();

    [[nodiscard]] int getAge() const { return age_; }
    [[nodiscard]] float getBrightness() const { return brightness_; }
    void setFlowerAngle(float angle) { setAngleToWood(angle); }
    [[nodiscard]] float getFlowerAngle() const { return getAngleToWood(); }

    [[nodiscard]] Petal* getPetal(int index) const {
        return petals_.at(static_cast<std::size_t>(index)).get();
    }
    [[nodiscard]] Egg* getFruit() const { return fruit_.get(); }

private:
    Flower() = default;
    bool init() override;

    // The outer width factor, inner width factor, length and curve of one petal.
    struct Appearance {
        float outerWidth;
        float innerWidth;
        float length;
        float curve;
    };
    void shape(int petal, const Appearance& appearance);
    void shapeSepals(const std::array<float, 4>& curves, const std::array<float, 4>& turns);
    void shapeBud(int r);
    void shapeWhiteBloom(float s);
    void shapeColouredBloom(float s, float t);
    // Petals 8, 9 and 11 to 14 turn from their set-up rotation to straight as `s` goes to 1.
    void turnColouredPetals(float s);
    void shapeWilt(int r);
    void placeFruit(float scale, float height);

    float brightness_ = 1.0f;
    int age_ = 0;
    mv::Color4F sepalLeftColor_{0.5f, 1.0f, 0.0f, 1.0f};
    mv::Color4F sepalRightColor_{0.25f, 0.75f, 0.0f, 1.0f};
    std::array<mv::Ref<Petal>, kPetalCount> petals_;
    mv::Ref<Egg> fruit_;
};
