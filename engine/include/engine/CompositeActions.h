// All the actions made of actions: one after another, all at once, repeated.
#pragma once

#include "engine/Parallel.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
