// The demo and benchmark scenes.
#include "tools/demo/DemoScene.h"

#include <cmath>
#include <numbers>

#include "engine/BasicActions.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Ease.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "tools/demo/DemoMesh.h"

namespace demo {

namespace {

using mv::Color4F;
using mv::Point;

// Appends six vertices, two triangles that share the diagonal from low to high. Points and colours
// grow by the same number, which DemoMesh::create insists on.
void addQuad(std::vector<Point>& points, std::vector<Color4F>& colours, Point low, Point high, Color4F bottom,
             Color4F top) {
    points.insert(points.end(), {low, {high.x, low.y}, high, low, high, {low.x, high.y}});
    // Follows the heights of the points above: the first, second and fourth lie on the lower edge,
    // the others on the upper, so the colour blends upwards.
    colours.insert(colours.end(), {bottom, bottom, top, bottom, top, top});
}

// A point anywhere on the screen. Its draws are named because the compiler picks the order of function
// arguments: y first, as gcc took them, so that every build shows the same crowd.
Point randomPoint(mv::Size visible) {
    const float y = mv::Random::uniformReal(0.0f, visible.height);
    const float x = mv::Random::uniformReal(0.0f, visible.width);
    return {x, y};
}

// Builds sky and hill as one mesh of 6 + 48 * 3 = 150 vertices. The sky quad goes in first, so the
// hill's triangles come after it in the list.
mv::Node* createSkyAndHill(mv::Size visible) {
    std::vector<Point> points;
    std::vector<Color4F> colours;
    addQuad(points, colours, {0.0f, 0.0f}, {visible.width, visible.height}, {0.78f, 0.9f, 1.0f, 1.0f},
            {0.25f, 0.5f, 0.9f, 1.0f});
    // The hill: a fan of thin triangles over a half-ellipse.
    const int slices = 48;
    const Color4F grass{0.35f, 0.7f, 0.25f, 1.0f};
    const Color4F darkGrass{0.2f, 0.5f, 0.15f, 1.0f};
    const Point centre{visible.width / 2.0f, 0.0f};
    // Slice i covers the angles from pi * i / 48 to pi * (i + 1) / 48, from the right end of the
    // hill over the top to the left. Slice 0 starts 420 to the right of the centre, and slice 24
    // starts at the top, 170 up. The end of one slice is computed just as the start of the next,
    // so no gap opens between them.
    for (int i = 0; i < slices; ++i) {
        float a0 = std::numbers::pi_v<float> * static_cast<float>(i) / slices;
        float a1 = std::numbers::pi_v<float> * static_cast<float>(i + 1) / slices;
        points.insert(points.end(), {centre, centre + Point(std::cos(a0) * 420.0f, std::sin(a0) * 170.0f),
                                     centre + Point(std::cos(a1) * 420.0f, std::sin(a1) * 170.0f)});
        // In the order of the points: dark at the shared centre, light at both rim corners.
        colours.insert(colours.end(), {darkGrass, grass, grass});
    }
    return DemoMesh::create(std::move(points), std::move(colours));
}

// Hands and cap are children of the face and are placed in its own unscaled coordinates, so they
// follow its position and the final scaling.
mv::Node* createClock(Point at) {
    mv::Sprite* face = mv::Sprite::create("img/clock_bg.png");
    face->setPosition(at);
    mv::Size size = face->getContentSize();
    Point middle{size.width / 2.0f, size.height / 2.0f};
    // The angles run clockwise from twelve and show ten past ten: the hour hand at 10 * 30 + 10 *
    // 0.5 = 305 degrees, the minute hand at 10 * 6 = 60. Change both together, or the hands will
    // disagree.
    for (const auto& [image, degrees] :
         {std::pair{"img/hour_arrow.png", 305.0f}, {"img/minute_arrow.png", 60.0f}}) {
        mv::Sprite* hand = mv::Sprite::create(image);
        hand->setAnchorPoint({0.5f, 0.21f});  // the pivot disc of the hand images
        hand->setPosition(middle);
        hand->setRotation(degrees);
        face->addChild(hand);
    }
    mv::Sprite* centre = mv::Sprite::create("img/center_clock.png");
    centre->setPosition(middle);
    // Order 1 keeps the cap above the hands, which are added with the default order.
    face->addChild(centre, 1);
    face->setScale(0.7f);
    return face;
}

// Drops three stars from 60 above the upper edge to 210 below it. On a 480 by 800 screen they
// stand at x = 140, 240 and 340 and move from y = 860 to 590, each starting a tenth of a second
// after the one before.
void flyInStars(mv::Node& layer, mv::Size visible) {
    for (int i = 0; i < 3; ++i) {
        mv::Sprite* star = mv::Sprite::create("img/star.png");
        star->setColor({255, 235, 26});
        star->setPosition(visible.width / 2.0f + 100.0f * static_cast<float>(i - 1), visible.height + 60.0f);
        // The move's target reuses the star's x, so the position has to be set before the action
        // is built.
        star->runAction(mv::Sequence::create(
            {mv::Wait::create(0.1f * static_cast<float>(i)),
             mv::easeElasticOut(mv::MoveTo::create(1.0f, {star->getPositionX(), visible.height - 210.0f}),
                                0.3f)}));
        layer.addChild(star, 2000);
    }
}

// A touch leaves a fading star where it lands; a tap on the clock fades to the next scene.
void listenForTouches(mv::Node& layer, mv::Node& clock, int round) {
    auto* listener = mv::TouchListener::create();
    listener->setSwallowTouches(true);
    // The layer is captured by reference. The listener is registered on that same layer, so it
    // must not be handed to something that outlives it.
    listener->onBegan = [&layer](const mv::Touch& touch) {
        mv::Sprite* mark = mv::Sprite::create("img/sstar.png");
        mark->setPosition(touch.getLocation());
        // RemoveSelf comes after the fade, so used marks do not pile up on the layer.
        mark->runAction(mv::Sequence::create({mv::FadeOut::create(0.8f), mv::RemoveSelf::create()}));
        layer.addChild(mark, 3000);
        return true;
    };
    // Only the place where the touch ends decides: a finger that lands elsewhere and lifts over
    // the clock also counts as a tap. The clock is captured by reference and must live as long as
    // the listener.
    listener->onEnded = [&clock, round](const mv::Touch& touch) {
        if (clock.getBoundingBox().contains(touch.getLocation())) {
            // The next scene is built from scratch here; the round number is the one thing carried
            // over to it.
            mv::Director::getInstance()->replaceScene(createDemoScene(round + 1), 0.5f);
        }
    };
    layer.addTouchListener(listener);
    auto* keys = mv::KeyListener::create();
    keys->onReleased = [](mv::Key key) {
        if (key == mv::Key::Back) {
            mv::Director::getInstance()->end();
        }
    };
    layer.addKeyListener(keys);
}

}  // namespace

// Builds a whole round with gaps between the layer orders: sky 0, sun 100, clock 500, title 1000,
// flying stars 2000, touch marks 3000. A new element needs an order that fits between its
// neighbours.
mv::Scene* createDemoScene(int round) {
    mv::Scene* scene = mv::Scene::create();
    mv::Layer* layer = mv::Layer::create();
    scene->addChild(layer, 0, "layer");
    mv::Size visible = mv::Director::getInstance()->getVisibleSize();
    layer->addChild(createSkyAndHill(visible), 0, "sky");

    mv::Sprite* sun = mv::Sprite::create("img/sun.png");
    sun->setPosition(visible.width - 80.0f, visible.height - 90.0f);
    sun->setScale(0.6f);
    // One full turn in eight seconds. Each repeat ends at the angle where it began, so the loop
    // shows no jump.
    sun->runAction(mv::RepeatForever::create(mv::RotateBy::create(8.0f, 360.0f)));
    layer->addChild(sun, 100, "sun");

    mv::LabelStyle title;
    title.size = 44.0f;
    title.color = {60, 40, 30};
    // Only round 0 asks the question; each later round shows the other title.
    mv::Label* label = mv::Label::create(round == 0 ? "Который час?" : "Ещё раз!", title);
    label->setPosition(visible.width / 2.0f, visible.height - 120.0f);
    layer->addChild(label, 1000, "title");

    mv::Node* clock = createClock({visible.width / 2.0f, visible.height / 2.0f - 40.0f});
    layer->addChild(clock, 500, "clock");
    flyInStars(*layer, visible);
    listenForTouches(*layer, *clock, round);
    return scene;
}

// Fills the screen with random triangles and then sprites. The mesh needs meshVertices of at least
// 3, since DemoMesh::create gives null for an empty list.
mv::Scene* createCrowdScene(int sprites, int meshVertices) {
    mv::Scene* scene = mv::Scene::create();
    mv::Size visible = mv::Director::getInstance()->getVisibleSize();
    std::vector<Point> points;
    std::vector<Color4F> colours;
    // The fixed seed must come before the first draw. Each triangle uses three numbers (y, x, red)
    // and the sprites draw after them, so another sprite count leaves the mesh as it was, while
    // another triangle count moves the sprites.
    mv::Random::seed(5);
    // Small triangles scattered over the screen, as a tree's leaves and wood are.
    for (int i = 0; i + 2 < meshVertices; i += 3) {
        // Position before colour: swapping these two statements would change the crowd for the
        // same seed.
        Point centre = randomPoint(visible);
        Color4F colour{mv::Random::uniformReal(0.0f, 1.0f), 0.6f, 0.3f, 1.0f};
        for (Point corner : {Point(-6.0f, -4.0f), Point(6.0f, -4.0f), Point(0.0f, 8.0f)}) {
            points.push_back(centre + corner);
            colours.push_back(colour);
        }
    }
    scene->addChild(DemoMesh::create(std::move(points), std::move(colours)));
    for (int i = 0; i < sprites; ++i) {
        mv::Sprite* sprite = mv::Sprite::create("img/star.png");
        sprite->setPosition(randomPoint(visible));
        // Each sprite is turned one degree further than the last, starting over after 359.
        sprite->setRotation(static_cast<float>(i % 360));
        sprite->setScale(0.3f);
        scene->addChild(sprite);
    }
    return scene;
}

}  // namespace demo
