// Which scene a chapter lives in, and who leads it there.
#pragma once

#include "core/roles.h"
#include "core/sys_define.h"
#include "engine/scene/world.h"

namespace sixkeys {

// Up to here the game manager leads a chapter step by step.
inline constexpr int kLastSteppedChapter = 8;

inline std::string SceneOfChapter(int chapter) {
  return chapter == SysDefine::UnfinishedChapter ? "Chapter_Unfinished" : fmt::format("Chapter{}", chapter);
}

// Empty while the chapter is not loaded.
Ref<ChapterDirector> DirectorOf(int chapter);

}  // namespace sixkeys
