// A small hook for browser tests, like the headless driver's node lookup: `Module.mirvaldex.node(path)`,
// `.tagged(tag)` and `.showing(text)` describe a node of the running scene with its box in page coordinates,
// so that a test can touch it through real touch events; `.redrawEveryFrame(true)` draws still scenes too,
// for measuring their frames; `.stats()` tells the running scene's layer (its type
// and children), the frame count, when the first frame was drawn and how long
// the recent ones took, whether a phrase is being spoken, and the last frame's drawing figures;
// `.image(file)` the texture id that sprites showing that image file report; `.speak(clips)` speaks the
// clips as one phrase, as the game's voice does.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "platform/web/FrameTimes.h"

namespace mv {

namespace {

// A world point as a fraction of the canvas, from its top-left corner, as touches are reported.
nlohmann::json onCanvas(Point world) {
    Point normalised = Director::getInstance()->getViewLayout().toNormalised(world);
    return {{"x", normalised.x}, {"y", normalised.y}};
}

// Which image a sprite shows, told apart by the shared texture of each image file.
std::uintptr_t textureId(const Texture* texture) {
    return reinterpret_cast<std::uintptr_t>(texture);
}

nlohmann::json describe(const Node& node) {
    const Size& size = node.getContentSize();
    Point corners[] = {node.convertToWorldSpace({0.0f, 0.0f}), node.convertToWorldSpace({size.width, 0.0f}),
                       node.convertToWorldSpace({0.0f, size.height}),
                       node.convertToWorldSpace({size.width, size.height})};
    Point low = corners[0];
    Point high = corners[0];
    for (const Point& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.getChildren()) {
        children.push_back(child->getName());
    }
    nlohmann::json description = {
        {"name", node.getName()},
        {"tag", node.getTag()},
        {"visible", node.isVisibleInTree()},
        {"rotation", node.getRotation()},
        {"opacity", node.getOpacity()},
        {"centre", onCanvas(node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}))},
        {"topLeft", onCanvas({low.x, high.y})},
        {"bottomRight", onCanvas({high.x, low.y})},
        {"children", children},
    };
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        description["text"] = label->getString();
    }
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        description["texture"] = textureId(sprite->getTexture());
    }
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
        description["bright"] = button->isBright();
    }
    return description;
}

// Depth first in drawing order, as the headless driver's name lookup.
template <typename Matches>
const Node* findFirst(const Node& root, const Matches& matches) {
    for (const Node* child : root.getChildren()) {
        if (matches(*child)) {
            return child;
        }
        if (const Node* found = findFirst(*child, matches)) {
            return found;
        }
    }
    return nullptr;
}

const char* answer(const Node* node) {
    static std::string text;
    text = node ? describe(*node).dump() : "null";
    return text.c_str();
}

}  // namespace

}  // namespace mv

extern "C" {

// The node at a name path of the running scene ("etalon/HOUR ARROW") as JSON; "null" when missing.
EMSCRIPTEN_KEEPALIVE const char* mirvaldex_node(const char* path) {
    mv::Scene* scene = mv::Director::getInstance()->getRunningScene();
    return mv::answer(scene ? scene->findByPath(path) : nullptr);
}

// The first node of the running scene with that tag, as JSON; "null" when none.
EMSCRIPTEN_KEEPALIVE const char* mirvaldex_tagged(int tag) {
    mv::Scene* scene = mv::Director::getInstance()->getRunningScene();
    auto tagged = [tag](const mv::Node& node) { return node.getTag() == tag; };
    return mv::answer(scene ? mv::findFirst(*scene, tagged) : nullptr);
}

// The first label of the running scene that shows `text` (a button's title, say), as JSON.
EMSCRIPTEN_KEEPALIVE const char* mirvaldex_text(const char* text) {
    mv::Scene* scene = mv::Director::getInstance()->getRunningScene();
    auto showing = [text](const mv::Node& node) {
        const auto* label = dynamic_cast<const mv::Label*>(&node);
        return label && label->getString() == text;
    };
    return mv::answer(scene ? mv::findFirst(*scene, showing) : nullptr);
}

// The texture id of an image file ("img/d_7.png"), to compare with what sprites report.
EMSCRIPTEN_KEEPALIVE const char* mirvaldex_image(const char* file) {
    static std::string text;
    text = nlohmann::json{{"texture", mv::textureId(mv::TextureCache::instance().get(file))}}.dump();
    return text.c_str();
}

// Speaks the clips named one a line ("voice/en/end-great.mp3") as one phrase; whether it will be heard.
EMSCRIPTEN_KEEPALIVE const char* mirvaldex_speak(const char* clips) {
    std::vector<std::string> names;
    std::istringstream lines(clips);
    for (std::string line; std::getline(lines, line);) {
        names.push_back(line);
    }
    static std::string text;
    text = nlohmann::json{{"heard", mv::Audio::instance().playPhrase(names)}}.dump();
    return text.c_str();
}

// Draws every frame even when the scene is still, so that a frame's cost can be measured there.
EMSCRIPTEN_KEEPALIVE const char* mirvaldex_redraw_every_frame(int redraw) {
    mv::Director::getInstance()->setRedrawEveryFrame(redraw != 0);
    return "null";
}

EMSCRIPTEN_KEEPALIVE const char* mirvaldex_stats() {
    mv::Director* director = mv::Director::getInstance();
    mv::RenderStats stats = director->getRenderer() ? director->getRenderer()->stats() : mv::RenderStats{};
    mv::Scene* scene = director->getRunningScene();
    // The scene's layer says which screen it is ("8MainMenu", "10ClockScene").
    const mv::Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    static std::string text;
    text = nlohmann::json{{"scene", reinterpret_cast<std::uintptr_t>(scene)},
                          {"layerType", layer ? typeid(*layer).name() : ""},
                          {"layer", layer ? mv::describe(*layer) : nlohmann::json()},
                          {"frames", director->getFrameCount()},
                          {"firstFrameAt", mv::web::firstFrameAt()},
                          {"frameMilliseconds", mv::web::recentFrameTimes()},
                          {"inTransition", director->isInTransition()},
                          {"speaking", mv::Audio::instance().isPhrasePlaying()},
                          {"resting", director->isResting()},
                          {"commands", stats.commands},
                          {"drawCalls", stats.drawCalls},
                          {"quads", stats.quads},
                          {"customVertices", stats.customVertices}}
               .dump();
    return text.c_str();
}

}  // extern "C"
