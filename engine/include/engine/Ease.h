// All the eases: the curves, and the actions that reshape the time of the action they wrap.
#pragma once

#include "engine/EaseBounceOut.h"
#include "engine/EaseCurves.h"
#include "engine/EaseElasticOut.h"
#include "engine/EaseIn.h"
#include "engine/EaseInOut.h"
#include "engine/EaseOut.h"
