// Kills a process at random moments while it saves, and lets it meet a full disk and a read-only folder. Each
// time the file must hold all of an archive that was written, and none older than the last one seen.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "core/records.h"
#include "core/saves/save_file.h"
#include "core/sys_define.h"
#include "engine/base/random.h"
#include "engine/device/files.h"

namespace sixkeys {
namespace {

constexpr int kKills = 500;
constexpr uid_t kNobody = 65534;

// Large enough to take several blocks, and different all through from one number to the next.
std::string Archive(int number) {
  GameSaveData archive = GameSaveData::FirstRun();
  archive.EnterGameNum = number;
  archive.ReceivedLevels.assign(5000, number);
  return ToJson(archive);
}

int StoredNumber(const std::string& file) {
  const std::string text = ReadFile(file).value();
  const int number = FromJson<GameSaveData>(text).EnterGameNum;
  if (!text.starts_with(Archive(number))) throw std::runtime_error("the file is a mixture of two saves");
  return number;
}

template <class Work>
pid_t InChild(Work work) {
  const pid_t child = fork();
  if (child == 0) _exit(work());
  return child;
}

int KillWhileSaving(const std::string& file) {
  RandomSource random(1);
  int last = 0;
  for (int kills = 0; kills < kKills; ++kills) {
    const pid_t child = InChild([&]() -> int {
      for (int number = last + 1;; ++number) OpertionJson::SaveJson(file, Archive(number));
    });
    usleep(random.Integer(0, 40000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (StoredNumber(file) < last) throw std::runtime_error("an older save came back");
    last = StoredNumber(file);
  }
  return last;
}

template <class Hinder>
void ExpectRefusal(const std::string& file, Hinder hinder) {
  const int before = StoredNumber(file);
  int status = 0;
  waitpid(InChild([&] { return !hinder() || OpertionJson::SaveJson(file, Archive(before + 1)); }), &status,
          0);
  if (status != 0 || StoredNumber(file) != before)
    throw std::runtime_error("a hindered save was not refused cleanly");
}

void Run() {
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/" + SysDefine::GameArchiveName;
  OpertionJson::SaveJson(file, Archive(0));
  const int saves = KillWhileSaving(file);
  if (saves == 0) throw std::runtime_error("no save ever finished");
  ExpectRefusal(file, [] {
    const rlimit room{4096, 4096};
    return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &room) == 0;
  });
  chmod(folder.path().c_str(), 0555);
  ExpectRefusal(file, [] { return geteuid() != 0 || setuid(kNobody) == 0; });
  chmod(folder.path().c_str(), 0700);
  fmt::print("{} kills during {} saves: nothing lost\n", kKills, saves);
}

}  // namespace
}  // namespace sixkeys

int main() try { sixkeys::Run(); } catch (const std::exception& error) {
  fmt::print(stderr, "kill_saves: {}\n", error.what());
  return 1;
}
