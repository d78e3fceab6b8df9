#include "core/screens/canvas_setup.h"

#include "core/game_manage.h"
#include "engine/device/device.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace sixkeys {
namespace {

// Wider than 9 to 16.
bool IsWide(Vec2 screen) { return screen.y / screen.x < 1.775f; }

// On a wide screen the layout keeps to a 9 to 16 band of its height.
float WideFactor(Vec2 screen) { return screen.y * 0.5625f / kDesignScreen.x; }

}  // namespace

Ref<Node> CavasScalerContrller::RootCanvasOf(std::string_view scene) {
  if (!IsSceneLoaded(scene)) return {};
  for (const Ref<Node>& root : SceneRoots(scene))
    if (root->Get<CavasScalerContrller>()) return root;
  return {};
}

void CavasScalerContrller::OnCreated() {
  if (!Canvas_main) Canvas_main = Get<Canvas>();
  GetCur_scaleFactor();
}

void CavasScalerContrller::OnUpdate() {
  // A canvas that was turned sideways has a layout of its own, which its scaler fits. Any other keeps the
  // shrink of a wide screen whenever the screen turns, or the scaler goes back to its own size: a chapter's
  // canvas that stayed upright under the dog's sideways hall would otherwise come back too large, its foot
  // below the screen.
  const Ref<CanvasScaler> scaler = Get<CanvasScaler>();
  const bool sideways = scaler && scaler->reference.x > scaler->reference.y;
  if (!sideways && IsWide(ScreenSize()) && Canvas_main->scale_factor() != WideFactor(ScreenSize())) {
    GetCur_scaleFactor();
  } else {
    UpdateCur_scaleFactor();
  }
}

void CavasScalerContrller::GetCur_scaleFactor() {
  if (IsWide(ScreenSize())) Canvas_main->SetScaleFactor(WideFactor(ScreenSize()));
  UpdateCur_scaleFactor();
}

void CavasScalerContrller::UpdateCur_scaleFactor() {
  if (GameManage::Instance) Game().Cur_scaleFactor = Canvas_main->scale_factor();
}
COMPONENT(CavasScalerContrller, Component);

void CanvasMainSetting::OnCreated() { all_.push_back(instance = this); }

void CanvasMainSetting::OnDestroyed() {
  std::erase_if(all_, [this](const Ref<CanvasMainSetting>& one) { return !one || one.get() == this; });
  instance = all_.empty() ? nullptr : all_.back();
}

void CanvasMainSetting::SetCanvasRenderModeToScreenSpaceCamera() {
  SetCanvasRenderModeToScreenSpaceCamera(Get<Canvas>(), camera ? camera : Camera::Main());
}

void CanvasMainSetting::SetCanvasRenderModeToScreenSpaceOverlay() {
  SetCanvasRenderModeToScreenSpaceOverlay(Get<Canvas>(), camera ? camera : Camera::Main());
}

void CanvasMainSetting::SetCanvasRenderModeToScreenSpaceCamera(const Ref<Canvas>& canvas,
                                                               const Ref<Camera>& camera) {
  canvas->mode = RenderMode::Camera;
  canvas->camera = camera;
  if (camera) camera->depth = 1;
}

void CanvasMainSetting::SetCanvasRenderModeToScreenSpaceOverlay(const Ref<Canvas>& canvas,
                                                                const Ref<Camera>& camera) {
  canvas->mode = RenderMode::Overlay;
  canvas->camera = nullptr;
  if (camera) camera->depth = -1;
}
COMPONENT(CanvasMainSetting, Component);

Orientation LandscapeOrientation() {
  return TheDevice().platform() == Platform::kAndroid ? Orientation::LandscapeLeft
                                                      : Orientation::LandscapeRight;
}

Ref<ScreenSwitchHorizontalVertical> ScreenSwitchHorizontalVertical::Instance() {
  if (!instance) instance = Node::Create("ScreenSwitch")->Add<ScreenSwitchHorizontalVertical>();
  return instance;
}

void ScreenSwitchHorizontalVertical::SwitchHorizontal_Start(Ref<CanvasScaler> canvasScaler) {
  const Vec2 upright = ScreenSize();
  RequestOrientation(LandscapeOrientation());
  if (!IsWide(upright) && upright.y > kDesignScreen.y) {
    canvasScaler->reference = {upright.y, upright.x};
    canvasScaler->match = upright.x / kDesignScreen.x;
    return;
  }
  canvasScaler->reference = {kDesignScreen.y, kDesignScreen.x};
  if (!IsWide(upright)) canvasScaler->match = 1;
}

void ScreenSwitchHorizontalVertical::SwitchVertial_Start(Ref<CanvasScaler> canvasScaler) {
  RequestOrientation(Orientation::Portrait);
  canvasScaler->reference = kDesignScreen;
  canvasScaler->match = 0;
  Start([canvasScaler]() -> Routine {
    co_await NextFrame();  // The screen has its upright size only then.
    if (!canvasScaler) co_return;
    if (const auto fitter = canvasScaler->Get<CavasScalerContrller>()) fitter->GetCur_scaleFactor();
  });
}
COMPONENT(ScreenSwitchHorizontalVertical, Component);

}  // namespace sixkeys
