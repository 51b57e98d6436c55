// All the single actions: wait, moves, scale, turns, fades, a function call, a progress handed to a
// function, and removal.
#pragma once

#include "engine/CallFunc.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Tween.h"
#include "engine/Wait.h"
