// The game's speed in a real window. The script `run` gives it a display, and calls it in three ways:
//   window_bench launch           ends as soon as the start screen has been shown
//   window_bench strip SCRIPT     plays as far as the first comic strip, scrolls it, and lets it lie
//   window_bench play SCRIPT...   plays them all twice: memory, logic and page turns
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <thread>

#include "core/sys_define.h"
#include "engine/audio/audio_output.h"
#include "engine/device/files.h"
#include "engine/device/window.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "peak_memory.h"
#include "playtest/script.h"

namespace sixkeys {
namespace {

using playtest::Screen;
using Stopwatch = std::chrono::steady_clock;

constexpr double kFrameMilliseconds = 1000.0 / kStepsPerSecond;

double MillisecondsSince(Stopwatch::time_point start) {
  return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

// The time this thread has had a processor, and has waited for one, in milliseconds. The rest of a stretch it
// slept: on a lock, or a file, or another thread.
struct ThreadTime {
  double ran = 0, queued = 0;
  ThreadTime operator-(const ThreadTime& earlier) const {
    return {ran - earlier.ran, queued - earlier.queued};
  }
};
ThreadTime ThisThreadsTime() {
  // The kernel's own count of time on a processor is brought up to date only when the thread is switched.
  timespec ran{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ran);
  std::ifstream in("/proc/thread-self/schedstat");
  double ran_nanoseconds = 0, queued_nanoseconds = 0;
  in >> ran_nanoseconds >> queued_nanoseconds;
  return {ran.tv_sec * 1e3 + ran.tv_nsec / 1e6, queued_nanoseconds / 1e6};
}

double Percentile(std::vector<double> values, int percent) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[(values.size() - 1) * percent / 100];
}

// One window for any number of games, one after another.
class Stage {
 public:
  Stage() {
    const World for_the_screen_size;
    window_.emplace(device_, WindowOptions{.title = "bench"});
  }
  DesktopWindow& window() { return *window_; }

  // `after_step` is given each step's milliseconds.
  void Play(const std::string& file, const std::function<void(double)>& after_step) {
    session_.reset();
    session_.emplace(playtest::Options{});
    session_->after_launch = [] { SetAudioOutput(OpenAudioOutput()); };
    session_->after_step = after_step;
    playtest::Script(*session_, {}).Run(playtest::Words(fmt::format("include \"{}\"", file)));
  }

 private:
  TemporaryFolder data_;
  DesktopDevice device_{data_.path(), false};
  std::optional<DesktopWindow> window_;
  std::optional<playtest::Session> session_;
};

[[noreturn]] void Launch() {
  std::optional<TemporaryFolder> data(std::in_place);
  const auto device = std::make_shared<DesktopDevice>(data->path(), false);
  World world;
  SetDevice(device);
  DesktopWindow window(*device, {"bench", Picture::Named("ui/app_icon"), false, kStartGround, kWindowMargin});
  SetAudioOutput(OpenAudioOutput());
  if (!LoadSceneNow(kMainScene)) throw std::runtime_error("the start scene cannot be loaded");
  do window.RunFrame();
  while (!Screen().page());
  // The page's first frame is drawn on another thread, and counts once it shows.
  while (!window.ShowWithoutStepping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  data.reset();
  std::_Exit(0);
}

// Thrown out of the script, which has done its job.
struct FoundStrip {
  Ref<ScrollView> view;
};

void StopAtStrip(double) {
  const Ref<Node> page = Screen().page();
  if (!page) return;
  for (const Ref<ScrollView>& view : page->GetAllInChildren<ScrollView>())
    if (view->content && ScreenRectOf(view->content).size().y > 2 * ScreenSize().y) throw FoundStrip{view};
}

// In real time. `each_frame` is given the seconds gone by.
void RunFor(DesktopWindow& window, int seconds, const char* label,
            const std::function<void(float)>& each_frame) {
  const long frames = CurrentRenderStats().frames_drawn;
  const std::clock_t processor = std::clock();
  const auto start = Stopwatch::now();
  for (double gone; (gone = MillisecondsSince(start) / 1000) < seconds; window.RunFrame()) each_frame(gone);
  if (label)
    fmt::print("{}: {:.1f} frames drawn a second, {:.1f}% of one core\n", label,
               static_cast<double>(CurrentRenderStats().frames_drawn - frames) / seconds,
               100.0 * (std::clock() - processor) / CLOCKS_PER_SEC / seconds);
}

void Strip(const std::string& file) {
  constexpr int kSeconds = 5;
  Stage stage;
  try {
    stage.Play(file, StopAtStrip);
    throw std::runtime_error(fmt::format("{} shows no strip", file));
  } catch (const FoundStrip& strip) {
    const auto leave_alone = [](float) {};
    RunFor(stage.window(), 2, nullptr, leave_alone);
    RunFor(stage.window(), kSeconds, "Scrolling a strip (goal: 60 frames)",
           [&](float gone) { strip.view->SetVerticalPosition(1 - 0.8f * gone / kSeconds); });
    RunFor(stage.window(), 2, nullptr, leave_alone);
    RunFor(stage.window(), kSeconds, "A still page (goal: 3%)", leave_alone);
  }
}

// Plays faster than life, drawing every page turn and a few frames a game second. The decoders so have less
// time to work ahead than a reader gives them.
class Pass {
 public:
  Pass(Stage& stage, std::span<const std::string> files) : window_(stage.window()) {
    ForgetPeakMemory();
    for (const std::string& file : files) {
      file_ = std::filesystem::path(file).stem().string();
      launching_ = true;
      stage.Play(file, [this](double logic) { AfterStep(logic); });
    }
    resident_at_end_ = ResidentMebibytes();
  }

  void Print(std::string_view name) const {
    std::vector<double> all;
    std::pair<double, std::string> worst;
    int over = 0;
    for (const auto& [page, steps] : logic_) {
      all.insert(all.end(), steps.begin(), steps.end());
      if (steps.size() <= 100) continue;
      worst = std::max(worst, {Percentile(steps, 99), page});
      over += Percentile(steps, 99) >= 1;
    }
    fmt::print(
        "{} pass, {} frames on {} pages\n  peak memory: {} MiB (reached on {}); at the end {:.1f} MiB\n",
        name, all.size(), logic_.size(), PeakMebibytes(), peak_page_, resident_at_end_);
    fmt::print(
        "  logic, 99th percentile (goal: 1 ms): {:.2f} ms; {} pages miss it, most of all {} ({:.2f} ms)\n",
        Percentile(all, 99), over, worst.second, worst.first);
    fmt::print("  longest step within a page: {:.1f} ms ({})\n", longest_step_.first, longest_step_.second);
    fmt::print(
        "  {} page turns hold the main thread (goal: {:.1f} ms): median {:.1f} ms, nine in ten {:.1f} ms, "
        "longest {:.1f} ms ({}; of its {:.1f} ms in the window, {:.1f} on a processor and {:.1f} waiting for "
        "one)\n",
        turns_.size(), kFrameMilliseconds, Percentile(turns_, 50), Percentile(turns_, 90), longest_turn_.held,
        longest_turn_.page, longest_turn_.shown, longest_turn_.time.ran, longest_turn_.time.queued);
    fmt::print("  until the new page shows: median {:.1f} ms, longest {:.1f} ms ({})\n",
               Percentile(delays_, 50), longest_delay_.first, longest_delay_.second);
  }

 private:
  // A turn counts with its longest frame: those after the first prepare the next page.
  static constexpr int kStepsOfATurn = 3, kStepsPerDrawing = 20;

  void AfterStep(double logic) {
    // A capture takes real time, which a reader's steps would give it.
    while (CurrentRenderStats().captures_being_read > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Ref<Node> page = Screen().page();
    const std::string name = page ? page->name : "no page";
    const bool launch_step = std::exchange(launching_, false);
    if (std::exchange(page_, page) != page) {
      steps_on_page_ = 0;
      turns_.push_back(0);
      launch_turn_ = launch_step;
      turned_from_ = std::exchange(page_name_, name);
    }
    const bool turning = ++steps_on_page_ <= kStepsOfATurn && !turns_.empty();
    if (!turning) logic_[name].push_back(logic);
    if (!turning) longest_step_ = std::max(longest_step_, {logic, name});
    if (!turning && steps_on_page_ % kStepsPerDrawing != 0) return;
    const auto start = Stopwatch::now();
    const auto [shown, time] = Show();
    const double held = logic + shown, delay = logic + MillisecondsSince(start);
    // Read only with a drawing, and outside what is timed: the page shown when the peak last rose.
    if (const int peak = PeakMebibytes(); peak > peak_)
      std::tie(peak_, peak_page_) = std::pair(peak, fmt::format("{} in {}", name, file_));
    if (!turning) return;
    turns_.back() = std::max(turns_.back(), held);
    if (held > longest_turn_.held)
      longest_turn_ = {held, launch_turn_ ? fmt::format("{}, as the game launches", name) : name, shown,
                       time};
    if (steps_on_page_ != 1) return;
    delays_.push_back(delay);
    if (delay > longest_delay_.first)
      longest_delay_ = {delay, fmt::format("{} in {}, turned to from {}", name, file_, turned_from_)};
  }

  // Tries once a frame, as the game does, and gives the longest try's milliseconds, and how the thread spent
  // them.
  std::pair<double, ThreadTime> Show() {
    for (std::pair<double, ThreadTime> longest;;) {
      const ThreadTime before = ThisThreadsTime();
      const auto start = Stopwatch::now();
      const bool shown = window_.ShowWithoutStepping();
      const double held = MillisecondsSince(start);
      if (held > longest.first) longest = {held, ThisThreadsTime() - before};
      if (shown) return longest;
      std::this_thread::sleep_until(start + std::chrono::duration<double, std::milli>(kFrameMilliseconds));
    }
  }

  DesktopWindow& window_;
  std::string file_;  // The walkthrough being played.
  Ref<Node> page_;
  std::string page_name_ = "no page", turned_from_;  // The page shown, and the one before it.
  long steps_on_page_ = 0;
  // The first step of a game launched anew starts it, and the turn to the page it opens is no tap's.
  bool launching_ = false, launch_turn_ = false;
  int peak_ = 0;
  std::string peak_page_ = "no page";
  // A leak shows here, pass after pass, with no noise from the moment of a peak.
  double resident_at_end_ = 0;
  std::map<std::string, std::vector<double>> logic_;  // By page, without the turn to it.
  std::vector<double> turns_, delays_;
  std::pair<double, std::string> longest_step_;
  std::pair<double, std::string> longest_delay_{0, "no turn"};  // Until the new page shows, and where.
  struct {
    double held = 0;
    std::string page;
    double shown = 0;  // Its longest try to show the page, after the step's logic.
    ThreadTime time;   // How that try spent its time.
  } longest_turn_;
};

void Measure(const std::vector<std::string>& words) {
  const std::string what = words.empty() ? "" : words[0];
  if (what == "launch") Launch();
  if (what == "strip" && words.size() == 2) return Strip(words[1]);
  if (what != "play") throw std::runtime_error("say launch, strip SCRIPT or play SCRIPT...");
  Stage stage;
  for (const char* name : {"First", "Second"}) Pass(stage, std::span(words).subspan(1)).Print(name);
}

}  // namespace
}  // namespace sixkeys

int main(int argc, char** argv) try {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  sixkeys::Measure({argv + 1, argv + argc});
} catch (const std::exception& error) {
  fmt::print(stderr, "window_bench: {}\n", error.what());
  return 1;
}
