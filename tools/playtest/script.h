// The commands of playtest; docs/playtest.md lists them.
#pragma once

#include <filesystem>

#include "playtest/session.h"
#include "playtest/target.h"
#include "playtest/words.h"

namespace sixkeys::playtest {

// Carries out written commands against a Session that it borrows, so the session must outlive it.
// The handlers share one signature, taking the command's words by reference and returning nothing,
// which lets a Command pair a name and a When with a pointer to one of them. The folder, the
// include depth and the answer are members, so they outlast a single handler's call.
class Script {
 public:
  // `include` looks in `folder`.
  Script(Session& session, std::filesystem::path folder) : session_(session), folder_(std::move(folder)) {}

  // Runs one command and gives its answer, null for most. Throws when it fails.
  Value Run(Words words);

 private:
  enum class When { kAnyTime, kBeforeLaunch, kLaunched };
  struct Command {
    std::string_view name;
    When when;
    void (Script::*run)(Words&);
  };

  void Save(Words& words);
  void SavePicture(Words& words);
  void Progress(Words& words);
  void ChooseScene(Words& words);
  void Overlay(Words& words);
  void ChooseScreen(Words& words);
  void SetClock(Words& words);
  void SetAd(Words& words);
  void SetNetwork(Words& words);
  void SetPhone(Words& words);
  void Relaunch(Words& words);
  void Include(Words& words);
  void Repeat(Words& words);
  void Check(Words& words);

  void Start(Words& words);
  void Open(Words& words);
  void Call(Words& words);
  void TapTarget(Words& words);
  void TapTwice(Words& words);
  // The finger is a template argument because Command::run has no room for a second parameter:
  // Press<0> and Press<1> are separate functions of the plain handler type.
  template <int kFinger>
  void Press(Words& words);
  template <int kFinger>
  void Move(Words& words);
  template <int kFinger>
  void Release(Words& words);
  void DragTarget(Words& words);
  void ScrollTarget(Words& words);
  void RubTarget(Words& words);
  void Type(Words& words);
  void Key(Words& words);
  void Wait(Words& words);
  void Until(Words& words);
  void ReadOn(Words& words);
  void Walk(Words& words);
  void PlayMonkey(Words& words);
  void Shot(Words& words);
  void Tree(Words& words);
  void Stats(Words& words);

  void WriteSave(const std::string& file, const std::string& text);

  Session& session_;
  std::filesystem::path folder_;
  int include_depth_ = 0;
  // A handler returns void, so what Run gives back has to be left here.
  Value answer_;
};

}  // namespace sixkeys::playtest
