// Opening screens whose templates belong to other folders, and may not be shipped.
#pragma once

#include "engine/assets/template.h"

namespace sixkeys {

// What must be seen over the main canvas and the chapters, whichever of them it is a child of.
enum class Layer { kTransition = 50, kDialog = 100, kSpinner = 200 };

// These log an error and give an empty handle when the template is not there. What is opened takes no taps
// for a moment.
Ref<Node> OpenScreen(const Template& screen, const Ref<Node>& parent);
Ref<Node> OpenOnLayer(Layer layer, const Template& screen, const Ref<Node>& parent);
// Nothing in it is created until it is first shown.
Ref<Node> PrepareHidden(const Template& screen, const Ref<Node>& parent);
// Hides and destroys it, if there is one.
void CloseScreen(Ref<Node>& screen);

// Empty for an empty screen. A screen that lacks the role is a scene error.
template <class T>
Ref<T> RoleOf(const Ref<Node>& screen, SourceLine line = SourceLine::current()) {
  if (!screen) return {};
  const Ref<T> role = screen->GetInChildren<T>(true);
  if (!role) Fail(screen->Path() + " has no component for its role", line);
  return role;
}

}  // namespace sixkeys
