// GameTools: the small timed effects that pages use. docs/story_tools.md has an overview.
#pragma once

#include "story/tools/affection_queries.h"
#include "story/tools/fades.h"
#include "story/tools/loading.h"
#include "story/tools/motion.h"
#include "story/tools/pointer_drag.h"
#include "story/tools/stored_flags.h"
#include "story/tools/tween_presets.h"
#include "story/tools/typewriters.h"
