#include "core/screens/opening.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

namespace sixkeys {

namespace {

Ref<Node> Create(const Template& screen, const Ref<Node>& parent) {
  if (!screen || !screen.Exists()) {
    LogError("the screen '{}' is not shipped", screen.path());
    return {};
  }
  const Ref<Node> opened = Instantiate(screen, parent);
  if (!opened) return {};
  opened->SetActive(true);
  // It comes up where a finger has most likely just tapped, and the second tap of a quick double tap would
  // work whatever of it lies there, or close it unread.
  HoldTapsIn(opened);
  return opened;
}

}  // namespace

// The control whose tap opened it mostly stays where it was, and a quick double tap would open it twice.
Ref<Node> OpenScreen(const Template& screen, const Ref<Node>& parent) {
  const Ref<Node> opened = Create(screen, parent);
  if (opened) TapOpened();
  return opened;
}

Ref<Node> OpenOnLayer(Layer layer, const Template& screen, const Ref<Node>& parent) {
  const Ref<Node> opened = OpenScreen(screen, parent);
  if (!opened) return {};
  const Ref<Canvas> canvas = opened->GetOrAdd<Canvas>();
  canvas->own_order = true;
  canvas->sort_order = static_cast<int>(layer);
  return opened;
}

Ref<Node> PrepareHidden(const Template& screen, const Ref<Node>& parent) {
  const Ref<Node> wings = Node::Create("Wings", parent);
  wings->SetActive(false);
  const Ref<Node> prepared = Create(screen, wings);
  if (prepared) {
    prepared->name = screen.path().substr(screen.path().rfind('/') + 1);
    prepared->SetActive(false);
    prepared->SetParent(parent);
  }
  DestroyNow(wings);
  return prepared;
}

void CloseScreen(Ref<Node>& screen) {
  const Ref<Node> closing = std::exchange(screen, {});
  if (closing) closing->SetActive(false);
  Destroy(closing);
}

}  // namespace sixkeys
