// Everything of the engine that a page needs.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
