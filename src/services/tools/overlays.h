// Figures for testers, drawn over the game. A scene gets them by using the template Services/Overlays.
#pragma once

#include "engine/ui/text.h"

namespace sixkeys {

// It writes into the text of its own node.
class Overlay : public Component {
 protected:
  void OnCreated() override;
  void Show(std::string text) { Find<Text>("")->SetText(std::move(text)); }

 private:
  int fontsize = 40;
  Color fontcolor = Color::Hex(0x000000);
  FIELDS(fontsize, fontcolor);
};

class Fps_Display : public Overlay {
 public:
  // `now` is in seconds since the overlay started.
  void CountFrame(float now);

 private:
  void OnStarted() override;
  void OnUpdate() override;

  double started_ = 0;
  float m_LastUpdateShowTime = 0, m_UpdateShowDeltaTime = 0.1f;
  int m_FrameUpdate = 0;
  bool bOpenFPSDisplay = true;
  FIELDS(m_UpdateShowDeltaTime, bOpenFPSDisplay);
};

class Ram_Display : public Overlay {
 public:
  // In megabytes; -1 when the phone cannot say.
  static int GetUseMemory();

 private:
  void Refresh() { Show(fmt::format("已占用内存：{}MB", GetUseMemory())); }
  METHODS(Refresh);
};

}  // namespace sixkeys
