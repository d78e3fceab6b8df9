// ChapterModules: turns the `pages` of kit/ChapterScene into the generic manager's linked modules.
#include "engine/assets/content.h"
#include "story/flow/shorthand.h"

namespace sixkeys {
namespace {

// The order matters: ChapterManager takes sub-modules 0 to 2 for leads 1 to 3, and sub-module 3
// for no lead.
constexpr std::string_view kRoutes[] = {"zhuo", "yao", "bai", "alone"};

// Works in two passes: AddRun flattens the pages into `steps_` and links them, and ModuleOf then
// turns names into indices once all steps are known. For a, then routes zhuo [b, c] and alone [d],
// then e, the steps are a=0, the branch=1, c=2 and e=3; b and d sit inside step 1, b goes on to 2,
// and both c and d go on to 3.
class ChapterOutline {
 public:
  Value Modules(const List<Value>& pages) {
    Link(AddRun(pages, {}, "NO_NO"), -1);
    Value modules = Value::EmptyList();
    for (const Step& step : steps_) modules.Add(ModuleOf(step));
    return modules;
  }

 private:
  struct Step {
    Value page, music;  // The page as written, in its long form.
    int next = -1;
    List<Step> routes;
  };
  // A step, or with `route` one of its routes' first pages, whose next is still open.
  struct End {
    // Kept as indices, since `steps_` grows while ends are still open.
    int step, route = -1;
  };

  static Step StepOf(const Value& written, Value& music) {
    const Value page = written.is_map() ? written : Record({{"page", written}});
    AllowKeys(page, {"page", "routes", "name", "music", "next", "back", "ahead"});
    if (!page["music"].is_null()) music = page["music"];
    return {page, music};
  }

  void Link(const List<End>& ends, int next) {
    for (const End& end : ends)
      (end.route < 0 ? steps_[end.step] : steps_[end.step].routes[end.route]).next = next;
  }

  List<End> AddRun(const List<Value>& pages, List<End> ends, Value music) {
    for (const Value& page : pages) {
      const int index = steps_.count();
      Link(ends, index);
      steps_.push_back(StepOf(page, music));
      ends = page.Find("routes") ? AddRoutes(index, page["routes"], music) : List<End>{{index}};
    }
    return ends;
  }

  List<End> AddRoutes(int branch, const Value& routes, const Value& music) {
    AllowKeys(routes, {kRoutes[0], kRoutes[1], kRoutes[2], kRoutes[3]});
    if (first_branch_ == -1) first_branch_ = branch;
    List<End> ends;
    for (int route = 0; route < std::ssize(kRoutes); ++route) {
      List<Value> pages = ItemsOf(routes[kRoutes[route]]);
      // A copy, so music set on one route reaches neither the other routes nor the pages after the
      // branch.
      Value route_music = music;
      // A route without pages still takes its place, or the routes after it would answer to the
      // wrong lead.
      steps_[branch].routes.push_back(pages.empty() ? Step() : StepOf(pages.front(), route_music));
      if (pages.empty()) continue;
      pages.RemoveAt(0);
      for (const End& end : AddRun(pages, {{branch, route}}, route_music)) ends.push_back(end);
    }
    return ends;
  }

  int IndexOf(const Value& name, int fallback) const {
    if (name.is_null()) return fallback;
    if (name.AsText() == "end") return -1;
    // Only steps are searched, so the first page of a route cannot be named as a target.
    for (int index = 0; index < steps_.count(); ++index)
      if (steps_[index].page["name"] == name || steps_[index].page["page"] == name) return index;
    name.Reject(fmt::format("no page or branch point is called '{}'", name.AsText()));
  }

  Value ModuleOf(const Step& step) const {
    const Value& page = step.page["page"];
    const bool is_path = !page.is_null() && page.AsText().find('/') != std::string::npos;
    Value routes;
    for (const Step& route : step.routes) routes.Add(ModuleOf(route));
    // Null values are left out by Record, so the module keeps its defaults, such as loading ahead
    // when `ahead` is missing.
    return Record({{is_path ? "_tiaoMan_Controller_Chapter" : "_chapterPrefabName", page},
                   {"_chapterModules", routes},
                   {"_effectSoundType", step.music},
                   {"_nextIndex", IndexOf(step.page["next"], step.next)},
                   {"_upIndex", IndexOf(step.page["back"], first_branch_)},
                   {"_isLoadingInAdvance", step.page["ahead"]}});
  }

  List<Step> steps_;
  int first_branch_ = -1;
};

Value ChapterModules(const Value& arguments) { return ChapterOutline().Modules(ItemsOf(arguments["pages"])); }

}  // namespace

PURE_CONTENT_FUNCTION(ChapterModules);

}  // namespace sixkeys
