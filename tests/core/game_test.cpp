#include "core/game_test.h"

#include "core/game_data_controller.h"
#include "engine/assets/content.h"
#include "engine/time_passes.h"

namespace sixkeys {
namespace {

void LayStandInsOverContent() {
  // Static, so the folder outlasts the single test and is laid only once for as long as it stays
  // among the sources.
  static const TemporaryFolder folder;
  if (Content().sources.Contains(folder.path())) return;
  // In front, so that these files are found before the real ones of the same name.
  Content().sources.insert(Content().sources.begin(), folder.path());
  const auto write = [](std::string_view file, std::string_view yaml) {
    WriteFile(fmt::format("{}/{}.yaml", folder.path(), file), yaml);
  };
  for (const char* screen : {"Homepage/HomePage", "Homepage/BeginUI", "Homepage/MessageUI", "Homepage/ChatUI",
                             "Homepage/ShareUI", "Homepage/ChapterTransitionPage", "Tips/NetworkError"})
    write(fmt::format("templates/{}", screen), "script: StandIn");
  write("templates/Services/Services", "StandIn: services");
  for (const char* chapter : {"1", "2", "3", "4", "6", "9", "10", "31", "51", "54", "_Unfinished"})
    write(fmt::format("scenes/Chapter{}", chapter),
          fmt::format("/Canvas: {{use: kit/RootCanvas, StandIn: Chapter{}}}", chapter));
  write("scenes/Chapter20", "/Canvas: {use: kit/RootCanvas}");
}

}  // namespace

COMPONENT(StandIn, Component);

void StandIn::OnCreated() {
  if (name == "services") PublisherServices::Current = this;
}

GameTest::GameTest() {
  LayStandInsOverContent();
  StandIn::shown = StandIn::events = {};
  GameDataController::InitLoginInfo({});
  SetNow({2030, 3, 5, 12});
}

void GameTest::Launch() {
  LoadSceneNow(kMainScene);
  Pass(0.1f);
}

void GameTest::Enter() {
  // A test may have launched already, and a second launch would reload the scene.
  if (!GameManage::Instance) Launch();
  FindNode("Login(Clone)")->Send("LoginGame");
  Pass(1);
}

// With 3 completed, the current chapter is 4.
void GameTest::SaveAfterChapter(int completed) {
  GameSaveData archive = GameSaveData::FirstRun();
  archive.comChapter = completed;
  archive.curChapter = completed + 1;
  WriteFile(PathOf("GameArchive.json"), ToJson(archive));
}

void GameTest::EnterAfterChapter(int completed) {
  SaveAfterChapter(completed);
  Enter();
}

void GameTest::Pass(float seconds) { StepSeconds(world_, seconds); }

std::string GameTest::PathOf(std::string_view file) {
  return fmt::format("{}/{}", TheDevice().DataFolder(), file);
}

// A missing file reads as a null value.
Value GameTest::Saved(std::string_view file) { return ParseJson(ReadFile(PathOf(file)).value_or("null")); }

}  // namespace sixkeys
