#include "engine/assets/template.h"

#include <map>

#include "engine/assets/content.h"
#include "engine/assets/directives.h"
#include "engine/assets/node_plan.h"
#include "engine/scene/tree.h"

namespace sixkeys {
namespace {

struct Originals {
  std::map<std::string, std::unique_ptr<Node>> by_path;
  bool paths_checked = false;
};

std::unique_ptr<Node> Build(std::string_view name, Value file) {
  NodePlan plan{std::string(name)};
  plan.ApplyFile(std::move(file), {});
  return BuildNodes(plan);
}

Node& Original(const std::string& path) {
  if (path.empty()) throw SceneError("no template is set");
  auto& originals = World::Service<Originals>().by_path;
  if (!originals.contains(path)) originals.emplace(path, BuildOriginal("templates/" + path));
  return *originals[path];
}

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
  return Tree::Adopt(parent.get(), Build("Root", ParseYaml(yaml, "yaml")));
}

std::unique_ptr<Node> BuildOriginal(std::string_view file) {
  return Build(file.substr(file.rfind('/') + 1), ParseContent(file, {}));
}

void ReleaseTemplates() { World::Service<Originals>().by_path.clear(); }

void CheckTemplatePaths() { World::Service<Originals>().paths_checked = true; }

void Codec<Template>::Read(const Value& value, Template& out, const Reading& reading) {
  out = Template(value.AsText());
  if (reading.node && World::Service<Originals>().paths_checked && out && !out.Exists())
    ReportError(fmt::format("{}no template '{}'", value.Where(), out.path()));
}

}  // namespace sixkeys
