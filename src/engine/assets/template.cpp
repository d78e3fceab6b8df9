#include "engine/assets/template.h"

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

// Reads, parses and merges templates on a thread of its own, in the order asked, while those waiting to be
// used take less than a few megabytes. What fails or calls a content function is left to the main thread.
class Planner {
 public:
  ~Planner() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    changed_.notify_one();
    thread_.join();
  }

  void Add(const std::string& path) {
    {
      const std::scoped_lock lock(mutex_);
      if (!asked_.emplace(path).second) return;
      waiting_.push_back(path);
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
    auto found = planned_.find(path);
    if (found == planned_.end()) return {};
    std::optional<NodePlan> plan = std::move(found->second.plan);
    ready_bytes_ -= found->second.bytes;
    planned_.erase(found);
    lock.unlock();
    changed_.notify_one();
    return plan;
  }

  // Any plan that is ready, for an original built ahead of its use. Its bytes count as they did until Used.
  std::optional<std::tuple<std::string, NodePlan, size_t>> TakeAny() {
    const std::scoped_lock lock(mutex_);
    if (planned_.empty()) return {};
    auto node = planned_.extract(planned_.begin());
    ready_bytes_ -= node.mapped().bytes;
    ahead_bytes_ += node.mapped().bytes;
    return std::tuple(std::move(node.key()), *std::move(node.mapped().plan), node.mapped().bytes);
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

 private:
  struct Planned {
    std::optional<NodePlan> plan;
    size_t bytes = 0;
  };

  void Work(const std::stop_token& stop) {
    SetMainThread(false);
    std::unique_lock lock(mutex_);
    constexpr size_t kMostReadyBytes = 2 << 20;
    const auto work_to_do = [&] {
      return !discarded_.empty() || (!waiting_.empty() && ready_bytes_ + ahead_bytes_ < kMostReadyBytes);
    };
    while (changed_.wait(lock, stop, work_to_do) && !stop.stop_requested()) {
      if (!discarded_.empty()) {
        std::vector<NodePlan> freed = std::exchange(discarded_, {});
        lock.unlock();
        freed.clear();
        lock.lock();
        continue;
      }
      working_on_ = waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      Planned planned;
      try {
        planned.plan = PlanFile("templates/" + working_on_);
        planned.bytes = BytesOf(*planned.plan);
      } catch (...) {
        planned.plan.reset();  // The main thread tries again, and reports what is wrong as ever.
      }
      lock.lock();
      ready_bytes_ += planned.bytes;
      if (planned.plan) planned_.emplace(working_on_, std::move(planned));
      working_on_.clear();
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::condition_variable done_;
  std::set<std::string> asked_;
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
  std::unique_ptr<NodeBuilder> builder;
};

struct Originals {
  std::map<std::string, std::unique_ptr<Node>> by_path;
  std::map<std::string, size_t> ahead;  // Built ahead and not used yet, with their plans' bytes.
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
    originals.planner.Used(built->second);
    originals.ahead.erase(built);
  }
  if (originals.building && originals.building->path == path) {
    originals.planner.Used(originals.building->bytes);
    BuildMoreAhead(originals, [] { return true; });
  }
  if (!originals.by_path.contains(path)) {
    std::optional<NodePlan> plan = originals.planner.Take(path);
    if (!plan) plan = PlanFile("templates/" + path);
    originals.by_path.emplace(path, BuildNodes(*plan));
    originals.planner.Discard(*std::move(plan));
  }
  return *originals.by_path[path];
}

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
    auto& [path, plan, bytes] = *ready;
    originals.building.reset(new BuildingAhead{std::move(path), std::move(plan), bytes, {}});
  }
  const std::string path = originals.building->path;
  const size_t bytes = originals.building->bytes;
  try {
    if (originals.by_path.contains(path)) {
      originals.planner.Used(bytes);
      StopBuildingAhead(originals);
    } else if (BuildMoreAhead(originals, spare)) {
      originals.ahead.emplace(path, bytes);
    }
  } catch (const std::exception&) {
    originals.planner.Used(bytes);
  }
}
FRAME_STEP(Phase::kLayout, BuildAhead);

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

std::unique_ptr<Node> BuildOriginal(std::string_view file) { return BuildNodes(PlanFile(file)); }

void PlanTemplatesAhead(bool ahead) { plans_ahead = ahead; }

void ReleaseTemplates() {
  Originals& originals = World::Service<Originals>();
  if (originals.building) {
    originals.planner.Used(originals.building->bytes);
    StopBuildingAhead(originals);
  }
  for (const auto& [path, bytes] : std::exchange(originals.ahead, {})) originals.planner.Used(bytes);
  originals.by_path.clear();
}

void CheckTemplatePaths() { World::Service<Originals>().paths_checked = true; }

void Codec<Template>::Read(const Value& value, Template& out, const Reading& reading) {
  out = Template(value.AsText());
  if (!reading.node || !out) return;
  Originals& originals = World::Service<Originals>();
  if (originals.paths_checked && !out.Exists())
    ReportError(fmt::format("{}no template '{}'", value.Where(), out.path()));
  if (plans_ahead && !originals.by_path.contains(out.path())) originals.planner.Add(out.path());
}

}  // namespace sixkeys
