/*
 * Puts measured figures into the text of the overlay's own node: the frame rate, counted against
 * wall time, and the memory that the Java side reports. The base styles that label when it is
 * created, and the subclasses hand it finished text.
 */
#include "services/tools/overlays.h"

#include <chrono>

#include "core/sys_define.h"
#include "services/sdk/java_bridge.h"

namespace sixkeys {
namespace {

// The game's own clock counts steps, so by it the rate would always be 60.
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

COMPONENT(Overlay, Component);
COMPONENT(Fps_Display, Overlay);
COMPONENT(Ram_Display, Overlay);

void Overlay::OnCreated() {
  const Ref<Text> label = Find<Text>("");
  label->SetSize(static_cast<float>(fontsize));
  label->color = fontcolor;
}

void Fps_Display::OnStarted() { started_ = WallSeconds(); }

void Fps_Display::OnUpdate() {
  if (bOpenFPSDisplay) CountFrame(static_cast<float>(WallSeconds() - started_));
}

void Fps_Display::CountFrame(float now) {
  ++m_FrameUpdate;
  const float elapsed = now - m_LastUpdateShowTime;
  if (elapsed < m_UpdateShowDeltaTime) return;
  // The count goes back to zero here, and the division is by the time that really passed, not by
  // the set interval: 7 frames in 0.125 s show 56.
  Show(fmt::format("FPS：{:g}", std::exchange(m_FrameUpdate, 0) / elapsed));
  m_LastUpdateShowTime = now;
}

// A SceneError raised anywhere in the body ends as -1, so callers need no handler of their own.
int Ram_Display::GetUseMemory() try {
  const Value megabytes =
      Java().CallStatic(BuildSetting("MemoryToolClass"), "GetMemory", {Java().CurrentActivity()});
  return static_cast<int>(megabytes.AsNumber());
} catch (const SceneError&) {
  return -1;
}

}  // namespace sixkeys
