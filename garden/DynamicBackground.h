// The landscape behind every scene: sky and earth along a bowed horizon, a sun and a moon circling it,
// and the player's tree on the horizon. Everything follows one time of day; growth and egg requests go
// on to the tree.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "scenery/DynamicEarth.h"
#include "scenery/DynamicSky.h"
#include "tree/DynamicTree.h"

class DynamicBackground : public mv::Node {
public:
    // Drawing orders among the background's children: the earth covers the tree's foot and the sun or
    // moon below the horizon.
    static constexpr int kSkyZ = 0;
    static constexpr int kSunZ = 50;
    static constexpr int kMoonZ = 50;
    static constexpr int kTreeZ = 75;
    static constexpr int kEarthZ = 100;
    // How far the tree's foot stands below the horizon point.
    static constexpr float kTreeDrop = 25.0f;
    // The radius of the sun's and the moon's orbit around the horizon point.
    static constexpr float kOrbitRadius = 200.0f;

    // The tree starts at the store's age less the growth the garden has still to show.
    static DynamicBackground* create(mv::Point point);

    // The time is normalised: minutes carry into hours, hours wrap to 0..24, and 24:00 stays 24:00
    // while 24:05 becomes 0:05.
    void setTime(int hour, int minute);
    void add(int hours, int minutes);
    void justifyTime();
    // Recolours sky, earth, sun, moon and tree for the stored time.
    void updateAppearance();

    void grow(int amount);
    void setTreeAge(int age);
    // Steps the cracking egg's mosaic; the scenes call it every 0.1 s.
    void updateEgg();

    [[nodiscard]] int getHour() const { return hour_; }
    [[nodiscard]] int getMinute() const { return minute_; }
    [[nodiscard]] const mv::Point& getHorizonPoint() const { return horizon_; }
    // The brightness last passed to the tree: 1 by day, lower at dusk and night.
    [[nodiscard]] float getTreeBrightness() const { return treeBrightness_; }
    [[nodiscard]] DynamicSky* getSky() const { return sky_; }
    [[nodiscard]] DynamicEarth* getEarth() const { return earth_; }
    [[nodiscard]] mv::Sprite* getSun() const { return sun_; }
    [[nodiscard]] mv::Sprite* getMoon() const { return moon_; }
    [[nodiscard]] DynamicTree* getTree() const { return tree_; }

private:
    DynamicBackground() = default;
    bool initWithHorizon(mv::Point point);

    int hour_ = 0;
    int minute_ = 0;
    mv::Point horizon_{0.0f, 0.0f};
    float treeBrightness_ = 1.0f;
    // Children: the scene graph keeps them.
    DynamicSky* sky_ = nullptr;
    mv::Sprite* sun_ = nullptr;
    mv::Sprite* moon_ = nullptr;
    DynamicEarth* earth_ = nullptr;
    DynamicTree* tree_ = nullptr;
};
