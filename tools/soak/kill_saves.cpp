// kill_saves [SEED]: kills a process at random moments, which SEED picks, while it saves, and lets it meet a
// full disk and a read-only folder. Each time the file must hold all of an archive that was written, and none
// older than the last one seen. The game's own saves go in the background, the record of what was given
// before the purse: killed among those, neither file may be damaged or go back, nor the purse be ahead.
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

void KillAtRandom(RandomSource& random, pid_t child) {
  usleep(random.Integer(0, 40000));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

int KillWhileSaving(RandomSource& random, const std::string& file) {
  int last = 0;
  for (int kills = 0; kills < kKills; ++kills) {
    KillAtRandom(random, InChild([&]() -> int {
                   for (int number = last + 1;; ++number) OpertionJson::SaveJson(file, Archive(number));
                 }));
    if (StoredNumber(file) < last) throw std::runtime_error("an older save came back");
    last = StoredNumber(file);
  }
  return last;
}

// As the game saves after a grant: the archive, then the purse, both in the background, now and then waiting
// for the writes to end, as a game that quits does.
int KillWhileSavingLater(RandomSource& random, const std::string& archive, const std::string& purse) {
  constexpr int kPairsBetweenWaits = 3;
  int last = 0, last_given = 0;
  for (int kills = 0; kills < kKills; ++kills) {
    KillAtRandom(random, InChild([&]() -> int {
                   for (int number = last + 1;; ++number) {
                     WriteFileLater(archive, Archive(number) + "\n");
                     WriteFileLater(purse, Archive(number) + "\n");
                     if (number % kPairsBetweenWaits == 0) FinishWrites();
                   }
                 }));
    const int given = StoredNumber(archive), paid = StoredNumber(purse);
    if (paid < last || given < last_given) throw std::runtime_error("an older save came back");
    if (paid > given) throw std::runtime_error("a purse was saved before the record of what paid it");
    last = paid, last_given = given;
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

void Run(int seed) {
  RandomSource random(seed);
  const TemporaryFolder folder;
  const std::string file = folder.path() + "/" + SysDefine::GameArchiveName;
  const std::string purse = folder.path() + "/" + SysDefine::EncryptedDataName;
  OpertionJson::SaveJson(file, Archive(0));
  OpertionJson::SaveJson(purse, Archive(0));
  const int saves = KillWhileSaving(random, file);
  if (saves == 0) throw std::runtime_error("no save ever finished");
  OpertionJson::SaveJson(file, Archive(0));
  const int later = KillWhileSavingLater(random, file, purse);
  if (later == 0) throw std::runtime_error("no save in the background ever finished");
  ExpectRefusal(file, [] {
    const rlimit room{4096, 4096};
    return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &room) == 0;
  });
  chmod(folder.path().c_str(), 0555);
  ExpectRefusal(file, [] { return geteuid() != 0 || setuid(kNobody) == 0; });
  chmod(folder.path().c_str(), 0700);
  fmt::print("{} kills during {} saves, and {} during {} in the background: nothing lost\n", kKills, saves,
             kKills, later);
}

}  // namespace
}  // namespace sixkeys

int main(int count, char** arguments) try {
  sixkeys::Run(count > 1 ? std::stoi(arguments[1]) : 1);
} catch (const std::exception& error) {
  fmt::print(stderr, "kill_saves: {}\n", error.what());
  return 1;
}
