// Scenes built on the engine alone: the demo (sky and hill meshes, a clock of sprites, a Russian
// label, stars that fly in, a touch that leaves a star and a tap on the clock that fades to a new
// scene) and the benchmark's crowd of sprites over a large mesh.
#pragma once

#include "engine/Scene.h"

namespace demo {

// `round` counts the scenes shown so far; each fade to the next one adds one.
mv::Scene* createDemoScene(int round = 0);

// `sprites` sprites of one texture, spread over the screen and turned, over a mesh of small triangles
// with `meshVertices` vertices (rounded down to a multiple of three).
mv::Scene* createCrowdScene(int sprites, int meshVertices);

}  // namespace demo
