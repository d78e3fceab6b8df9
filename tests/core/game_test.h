// The real start scene, with stand-ins for the screens, chapters and services of the later folders.
#pragma once

#include <gmock/gmock.h>

#include "core/game_manage.h"
#include "core/roles.h"
#include "engine/device/scripted_device.h"
#include "engine/engine.h"

namespace sixkeys {

// Takes every role, and notes what it is asked.
class StandIn : public Component,
                public ChapterDirector,
                public TransitionScreen,
                public HomeScreen,
                public MessageScreen,
                public ReconnectDialog,
                public PublisherServices {
 public:
  // "Chapter9", "Chapter2 step 1", "gate Chapter51", "chat 3".
  static inline List<std::string> shown;
  // "name=description"
  static inline List<std::string> events;
  // Of the video that is playing.
  static inline Callback<bool> end_video;

  std::string name;
  FIELDS(name);

  void OnCreated() override;
  void NotifyOpenUI() override { shown.push_back(name); }
  void NotifyOpenStep(int step) override { shown.push_back(fmt::format("{} step {}", name, step)); }
  void Init(int, bool, std::string gated) override {
    if (!gated.empty()) shown.push_back("gate " + gated);
  }
  void InitStageData(int stage, bool) override { shown.push_back(fmt::format("chat {}", stage)); }
  void Init(Action) override { shown.push_back("reconnect"); }
  void SetSummerFlaming() override {}
  void UpdateMessageTips(bool) override {}
  void ShowPetalAndCardiacValue() override {}
  void OpenPetEnterButton() override {}
  void OpenPetGuide() override {}
  void Click_But_Chapter() override {}
  void Click_But_CardiacValue() override {}
  void Click_but_CheckIn() override {}
  void OpenChouJiang() override {}
  void OpenAD(bool, Callback<bool> callback, Action showBegin) override {
    end_video = callback;
    showBegin();
  }
  void Logevent(std::string id, Map<std::string, std::string> labels) override {
    events.push_back(id + "=" + labels.At(id));
  }
  void QuitGame() override {}
  void StartLockScreenService(std::string) override {}
};

class GameTest : public testing::Test {
 protected:
  GameTest();
  void TearDown() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

  // Up to the start screen, and on through its button.
  void Launch();
  void Enter();
  // A save of a player who has finished chapter `completed`, as the next launch finds it.
  void SaveAfterChapter(int completed);
  void EnterAfterChapter(int completed);
  void Pass(float seconds);

  static std::string PathOf(std::string_view file);
  static Value Saved(std::string_view file);
  static Ref<Node> Spinner() { return FindNode("WaitLoading(Clone)"); }

  World world_;
};

}  // namespace sixkeys
