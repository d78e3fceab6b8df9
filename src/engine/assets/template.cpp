#include "engine/assets/template.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "engine/assets/node_plan.h"
#include "engine/scene/tree.h"
#include "engine/time/clock.h"

namespace sixkeys {
namespace {

bool plans_ahead = false;

NodePlan Plan(std::string_view name, Value file) {
  NodePlan plan{std::string(name)};
  plan.ApplyFile(std::move(file), {});
  return plan;
}

NodePlan PlanFile(std::string_view file) {
  return Plan(file.substr(file.rfind('/') + 1), ParseContent(file, {}));
}

// Roughly the memory that a plan holds.
size_t BytesOf(const Value& value) {
  size_t bytes = sizeof(Value);
  if (value.is_scalar()) bytes += value.AsText().capacity();
  if (value.is_list())
    for (const Value& item : value.items()) bytes += BytesOf(item);
  if (value.is_map())
    for (const auto& [key, item] : value.entries())
      bytes += sizeof(std::string) + key.capacity() + BytesOf(item);
  return bytes;
}

size_t BytesOf(const NodePlan& plan) {
  size_t bytes = sizeof(NodePlan) + plan.key.capacity() + BytesOf(plan.properties);
  for (const auto& [name, fields] : plan.components) bytes += name.capacity() + BytesOf(fields);
  for (const NodePlan& child : plan.children) bytes += BytesOf(child);
  return bytes;
}

// When a plan was asked for: the frame, and the order among all asks.
struct Ask {
  long frame, order;
};

// What goes first to make room for those asked later: of the oldest frame first, and in it the last asked
// first, since what a scene names first it tends to need first.
std::pair<long, long> DropOrder(const Ask& ask) { return {ask.frame, -ask.order}; }

// Set while spare time builds an original ahead of its use: the ask that it was planned for.
const Ask* asking_as = nullptr;

class AskingAs {
 public:
  explicit AskingAs(const Ask& ask) : before_(std::exchange(asking_as, &ask)) {}
  AskingAs(const AskingAs&) = delete;
  AskingAs& operator=(const AskingAs&) = delete;
  ~AskingAs() { asking_as = before_; }

 private:
  const Ask* before_;
};

// Reads, parses and merges templates and scenes on a thread of its own while those waiting to be used take
// less than a few megabytes. Those named in the latest frame that named any come first, in the order asked:
// the player is heading for what was built last, such as the scene of the chapter being entered. To make room
// for them it drops plans asked in earlier frames. An original built ahead in spare time is no sign of where
// the player is heading: what it names is asked as of its own ask (AskingAs). What fails or calls a content
// function is left to the main thread. A plan taken or dropped may be asked for again, once its original has
// been released. Templates' originals built ahead from plans count with those plans until they are used, and
// when those alone hold the room, the main thread releases those asked in earlier frames (Crowded).
class Planner {
 public:
  ~Planner() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    changed_.notify_one();
    thread_.join();
  }

  // `again`: the ask of an original released to make room, which so waits behind those asked since.
  void Add(const std::string& path, std::optional<Ask> again = {}) {
    {
      const std::scoped_lock lock(mutex_);
      const Ask ask = again.value_or(Ask{asking_as ? asking_as->frame : Time().frame, ++asks_});
      if (left_to_main_.contains(path) || !asked_.emplace(path, ask).second) return;
      waiting_.insert(
          std::ranges::upper_bound(waiting_, ask.order, {},
                                   [&](const std::string& waiting) { return asked_.at(waiting).order; }),
          path);
      if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Work(stop); });
    }
    changed_.notify_one();
  }

  // Waits for it if it is on its way. Nothing if the main thread must make it.
  std::optional<NodePlan> Take(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (!asked_.contains(path)) return {};
    std::erase(waiting_, path);
    done_.wait(lock, [&] { return working_on_ != path; });
    asked_.erase(path);
    auto found = planned_.find(path);
    if (found == planned_.end()) return {};
    std::optional<NodePlan> plan = std::move(found->second.plan);
    ready_bytes_ -= found->second.bytes;
    planned_.erase(found);
    lock.unlock();
    changed_.notify_one();
    return plan;
  }

  // The template's plan that would be planned first, for an original built ahead of its use. Its bytes count
  // as they did until Used. Nothing while this thread holds the lock, which spare time does not wait for.
  std::optional<std::tuple<std::string, NodePlan, size_t, Ask>> TakeAny() {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) return {};
    const auto first = std::ranges::max_element(planned_, {}, [&](const auto& entry) {
      const Ask& ask = asked_.at(entry.first);
      return std::tuple(entry.first.starts_with(kTemplates), ask.frame, -ask.order);
    });
    if (first == planned_.end() || !first->first.starts_with(kTemplates)) return {};
    auto node = planned_.extract(first);
    const Ask ask = asked_.at(node.key());
    asked_.erase(node.key());
    ready_bytes_ -= node.mapped().bytes;
    ahead_bytes_ += node.mapped().bytes;
    return std::tuple(node.key().substr(kTemplates.size()), *std::move(node.mapped().plan),
                      node.mapped().bytes, ask);
  }

  // The frame of the next to plan, when it waits for room that only originals built ahead hold.
  std::optional<long> Crowded() {
    const std::scoped_lock lock(mutex_);
    if (waiting_.empty() || ahead_bytes_ == 0 || !Full()) return {};
    const long next = asked_.at(*Next()).frame;
    const auto first_to_go = FirstToGo();
    if (first_to_go != planned_.end() && asked_.at(first_to_go->first).frame < next) return {};
    return next;
  }

  void Used(size_t ahead_bytes) {
    {
      const std::scoped_lock lock(mutex_);
      ahead_bytes_ -= ahead_bytes;
    }
    changed_.notify_one();
  }

  // Freeing a large plan takes as long as building from it: this thread does it, unless there is none.
  void Discard(NodePlan plan) {
    {
      const std::scoped_lock lock(mutex_);
      if (!thread_.joinable()) return;
      discarded_.push_back(std::move(plan));
    }
    changed_.notify_one();
  }

  static constexpr std::string_view kTemplates = "templates/";

 private:
  struct Planned {
    std::optional<NodePlan> plan;
    size_t bytes = 0;
  };

  static constexpr size_t kMostReadyBytes = 4 << 20;

  // The first asked in the latest frame, which `waiting_` keeps in the order asked.
  std::deque<std::string>::iterator Next() {
    const auto frame = [&](const std::string& path) { return asked_.at(path).frame; };
    const long latest = frame(*std::ranges::max_element(waiting_, {}, frame));
    return std::ranges::find_if(waiting_,
                                [&](const std::string& path) { return asked_.at(path).frame == latest; });
  }

  bool Full() const { return ready_bytes_ + ahead_bytes_ >= kMostReadyBytes; }

  // A scene is planned for a load that follows, and so stays until it is taken.
  std::map<std::string, Planned>::iterator FirstToGo() {
    auto first = planned_.end();
    for (auto entry = planned_.begin(); entry != planned_.end(); ++entry)
      if (entry->first.starts_with(kTemplates) &&
          (first == planned_.end() ||
           DropOrder(asked_.at(entry->first)) < DropOrder(asked_.at(first->first))))
        first = entry;
    return first;
  }

  // Drops plans asked before the next until there is room for it; false if there is none.
  bool MakeRoom() {
    const long next = asked_.at(*Next()).frame;
    while (Full()) {
      const auto first_to_go = FirstToGo();
      if (first_to_go == planned_.end() || asked_.at(first_to_go->first).frame >= next) return false;
      ready_bytes_ -= first_to_go->second.bytes;
      asked_.erase(first_to_go->first);
      // Freed outside the lock, which the main thread may be waiting for.
      discarded_.push_back(*std::move(first_to_go->second.plan));
      planned_.erase(first_to_go);
    }
    return true;
  }

  void Work(const std::stop_token& stop) {
    SetMainThread(false);
    std::unique_lock lock(mutex_);
    // MakeRoom first, since what it drops is discarded too.
    const auto work_to_do = [&] { return (!waiting_.empty() && MakeRoom()) || !discarded_.empty(); };
    while (changed_.wait(lock, stop, work_to_do) && !stop.stop_requested()) {
      if (!discarded_.empty()) {
        std::vector<NodePlan> freed = std::exchange(discarded_, {});
        lock.unlock();
        freed.clear();
        lock.lock();
        continue;
      }
      const auto next = Next();
      working_on_ = *next;
      waiting_.erase(next);
      lock.unlock();
      Planned planned;
      try {
        planned.plan = PlanFile(working_on_);
        planned.bytes = BytesOf(*planned.plan);
      } catch (...) {
        planned.plan.reset();  // The main thread tries again, and reports what is wrong as ever.
      }
      lock.lock();
      if (planned.plan) {
        ready_bytes_ += planned.bytes;
        planned_.emplace(working_on_, std::move(planned));
      } else {
        left_to_main_.insert(working_on_);
      }
      working_on_.clear();
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::condition_variable done_;
  std::map<std::string, Ask> asked_;  // Until it is taken or dropped.
  long asks_ = 0;
  std::set<std::string> left_to_main_;
  std::deque<std::string> waiting_;
  std::string working_on_;
  std::map<std::string, Planned> planned_;
  std::vector<NodePlan> discarded_;
  size_t ready_bytes_ = 0, ahead_bytes_ = 0;
  std::jthread thread_;
};

// An original that frames with time to spare build, a little in each, from a plan that is ready.
struct BuildingAhead {
  std::string path;
  NodePlan plan;
  size_t bytes = 0;  // The plan's, which count with the planner's until the original is used.
  Ask ask;
  std::unique_ptr<NodeBuilder> builder;
};

struct BuiltAhead {
  size_t bytes = 0;  // The plan's.
  Ask ask{};
};

struct Originals {
  std::map<std::string, std::unique_ptr<Node>> by_path;
  std::map<std::string, BuiltAhead> ahead;  // Built ahead and not used yet.
  std::unique_ptr<BuildingAhead> building;
  bool paths_checked = false;
  Planner planner;  // Last, so that it ends first.
};

void StopBuildingAhead(Originals& originals) {
  const std::unique_ptr<BuildingAhead> building = std::move(originals.building);
  building->builder.reset();
  originals.planner.Discard(std::move(building->plan));
}

// Goes on while `more` says so, and keeps the original once it is all built. What is wrong with the plan
// throws, as building it at its first use would.
bool BuildMoreAhead(Originals& originals, const std::function<bool()>& more) {
  BuildingAhead& building = *originals.building;
  try {
    if (!building.builder) building.builder = std::make_unique<NodeBuilder>(building.plan);
    if (!building.builder->Advance(more)) return false;
    originals.by_path.emplace(building.path, building.builder->Take());
  } catch (...) {
    StopBuildingAhead(originals);
    throw;
  }
  StopBuildingAhead(originals);
  return true;
}

Node& Original(const std::string& path) {
  if (path.empty()) throw SceneError("no template is set");
  Originals& originals = World::Service<Originals>();
  if (const auto built = originals.ahead.find(path); built != originals.ahead.end()) {
    originals.planner.Used(built->second.bytes);
    originals.ahead.erase(built);
  }
  if (originals.building && originals.building->path == path) {
    originals.planner.Used(originals.building->bytes);
    BuildMoreAhead(originals, [] { return true; });
  }
  if (!originals.by_path.contains(path))
    originals.by_path.emplace(path, BuildOriginal(std::string(Planner::kTemplates) + path));
  return *originals.by_path[path];
}

// So that a scene or template named in this frame is planned ahead of its use although originals built ahead
// for earlier frames fill the planner's room: they go, one a frame, in the order that the planner drops
// plans, and are asked for again behind the newer.
void MakeRoomAhead() {
  if (!plans_ahead) return;
  Originals& originals = World::Service<Originals>();
  const std::optional<long> next = originals.planner.Crowded();
  if (!next) return;
  const auto first_to_go = std::ranges::min_element(
      originals.ahead, {}, [](const auto& entry) { return DropOrder(entry.second.ask); });
  std::string path;
  BuiltAhead released;
  if (first_to_go != originals.ahead.end() && first_to_go->second.ask.frame < *next) {
    std::tie(path, released) = *first_to_go;
    originals.by_path.erase(path);
    originals.ahead.erase(first_to_go);
  } else if (originals.building && originals.building->ask.frame < *next) {
    std::tie(path, released) =
        std::pair(originals.building->path, BuiltAhead{originals.building->bytes, originals.building->ask});
    StopBuildingAhead(originals);
  } else {
    return;
  }
  originals.planner.Used(released.bytes);
  originals.planner.Add(std::string(Planner::kTemplates) + path, released.ask);
}
FRAME_STEP(Phase::kSpare, MakeRoomAhead);

// So that the frame that first shows a template need not build it. One that fails is left to that frame,
// which reports it.
void BuildAhead() {
  constexpr double kSpareMilliseconds = 0.25;
  const auto spare = [] { return World::Current().StepMilliseconds() < kSpareMilliseconds; };
  if (!plans_ahead || !spare()) return;
  Originals& originals = World::Service<Originals>();
  if (!originals.building) {
    auto ready = originals.planner.TakeAny();
    if (!ready) return;
    auto& [path, plan, bytes, ask] = *ready;
    originals.building.reset(new BuildingAhead{std::move(path), std::move(plan), bytes, ask, {}});
  }
  const std::string path = originals.building->path;
  const size_t bytes = originals.building->bytes;
  const Ask ask = originals.building->ask;
  try {
    if (originals.by_path.contains(path)) {
      originals.planner.Used(bytes);
      StopBuildingAhead(originals);
    } else if (const AskingAs asking(ask); BuildMoreAhead(originals, spare)) {
      originals.ahead.emplace(path, BuiltAhead{bytes, ask});
    }
  } catch (const std::exception&) {
    originals.planner.Used(bytes);
  }
}
FRAME_STEP(Phase::kSpare, BuildAhead);

}  // namespace

bool Template::Exists() const { return ContentExists(fmt::format("templates/{}.yaml", path_)); }

Ref<Node> Template::Load() const {
  Ref<Node> original;
  Guarded(nullptr, [&] { original = &Original(path_); });
  return original;
}

Ref<Node> Instantiate(const Template& original, const Ref<Node>& parent) {
  return Instantiate(Ref<Node>(&Original(original.path())), parent);
}

Ref<Node> InstantiateYaml(std::string_view yaml, const Ref<Node>& parent) {
  return Tree::Adopt(parent.get(), BuildNodes(Plan("Root", ParseYaml(yaml, "yaml"))));
}

std::unique_ptr<Node> BuildOriginal(std::string_view file) {
  Planner& planner = World::Service<Originals>().planner;
  std::optional<NodePlan> plan;
  if (plans_ahead) plan = planner.Take(std::string(file));
  if (!plan) plan = PlanFile(file);
  std::unique_ptr<Node> original = BuildNodes(*plan);
  planner.Discard(*std::move(plan));
  return original;
}

void PlanTemplatesAhead(bool ahead) { plans_ahead = ahead; }

void PlanAhead(std::string_view file) {
  if (plans_ahead) World::Service<Originals>().planner.Add(std::string(file));
}

void ReleaseTemplates() {
  Originals& originals = World::Service<Originals>();
  if (originals.building) {
    originals.planner.Used(originals.building->bytes);
    StopBuildingAhead(originals);
  }
  for (const auto& [path, built] : std::exchange(originals.ahead, {})) originals.planner.Used(built.bytes);
  originals.by_path.clear();
}

void CheckTemplatePaths() { World::Service<Originals>().paths_checked = true; }

void Template::PlanAhead() const {
  if (!plans_ahead || path_.empty()) return;
  Originals& originals = World::Service<Originals>();
  const bool building = originals.building && originals.building->path == path_;
  if (!originals.by_path.contains(path_) && !building)
    originals.planner.Add(std::string(Planner::kTemplates) + path_);
}

void Codec<Template>::Read(const Value& value, Template& out, const Reading& reading) {
  out = Template(value.AsText());
  if (!reading.node || !out) return;
  if (World::Service<Originals>().paths_checked && !out.Exists())
    ReportError(fmt::format("{}no template '{}'", value.Where(), out.path()));
  out.PlanAhead();
}

}  // namespace sixkeys
