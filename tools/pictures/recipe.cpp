/*
 * Reads a YAML file of recipes from top to bottom into plain Recipe values. An entry starts as a
 * copy of an earlier recipe or of the defaults so far, its own fields replace the inherited ones,
 * and `each` then multiplies it into one recipe per combination of values. Since entries build on
 * what has been read, their order in the file counts. Lines keep the file and line they came from,
 * so that whoever reads them later through Recipe::Read() can still blame the right one.
 */
#include "pictures/recipe.h"

#include <yaml-cpp/yaml.h>

#include <set>

namespace pictures {
namespace {

const std::set<std::string> kFields{"size", "place",  "back", "behind", "cast",   "shot",
                                    "pair", "layers", "look", "round",  "border", "slice"};

class RecipeFile {
 public:
  explicit RecipeFile(const fs::path& file) : file_(file.string()) {}

  std::vector<Recipe> Read() {
    try {
      for (const auto& entry : YAML::Load(ReadFile(file_))) {
        // Iterating over a YAML list gives entries without a key.
        if (!entry.first.IsDefined()) throw SourceError(file_ + ":1: expected 'name: recipe' entries");
        Blaming(OriginOf(entry.first), [&] { ReadEntry(entry.first, entry.second); });
      }
    } catch (const YAML::Exception& error) {
      // yaml-cpp counts lines from zero.
      throw SourceError(fmt::format("{}:{}: {}", file_, error.mark.line + 1, error.msg));
    }
    return std::move(recipes_);
  }

 private:
  std::string OriginOf(const YAML::Node& node) const {
    return fmt::format("{}:{}", file_, node.Mark().line + 1);
  }

  void ReadEntry(const YAML::Node& key, const YAML::Node& body) {
    if (!body.IsMap()) Fail("a recipe is a map of fields");
    const bool is_defaults = key.Scalar() == "defaults";
    // `like` takes the place of the defaults, which then come only through the earlier recipe. A
    // `defaults` entry without it starts blank, not from the previous defaults.
    Recipe recipe = body["like"] ? Earlier(body["like"].Scalar()) : is_defaults ? Recipe{} : defaults_;
    recipe.key = key.Scalar();
    recipe.origin = OriginOf(key);
    // A backdrop of either kind replaces the inherited one.
    if (body["place"]) recipe.fields.erase("back");
    if (body["back"]) recipe.fields.erase("place");
    for (const auto& field : body) ReadField(recipe, field.first.Scalar(), field.second);
    // The defaults make no picture, cannot be named by `like`, and hold only for the entries below
    // them.
    if (is_defaults) {
      defaults_ = recipe;
      return;
    }
    // Kept with its blanks unfilled, so that a recipe made like this one can fill them with an
    // `each` of its own. `each` itself is not inherited.
    written_[recipe.key] = recipe;
    // Every variable multiplies what the ones before it gave: two hours and three moods make six
    // recipes. Without `each` the family is this recipe alone.
    std::vector<Recipe> family{recipe};
    for (const auto& variable : body["each"])
      family = Multiplied(family, variable.first.Scalar(), variable.second);
    recipes_.insert(recipes_.end(), family.begin(), family.end());
  }

  // A key as written, blanks and all, goes before the filled key of a single family member.
  const Recipe& Earlier(const std::string& key) const {
    if (written_.contains(key)) return written_.at(key);
    for (const Recipe& recipe : recipes_)
      if (recipe.key == key) return recipe;
    Fail("there is no recipe '{}' above this one", key);
  }

  void ReadField(Recipe& recipe, const std::string& name, const YAML::Node& value) const {
    if (name == "like" || name == "each") return;
    if (!kFields.contains(name))
      Fail("unknown field '{}'; there are like, each, {}", name, fmt::join(kFields, ", "));
    // Replaces the inherited lines rather than adding to them, so a field with an empty value
    // clears what was inherited.
    auto& lines = recipe.fields[name] = {};
    if (value.IsMap()) Fail("'{}' takes a line of words, or a list of them", name);
    if (value.IsScalar()) lines.push_back({value.Scalar(), OriginOf(value)});
    for (const YAML::Node& item : value) lines.push_back({item.Scalar(), OriginOf(item)});
  }

  // `values` is a list, or a map from what goes into the key to what goes into the fields.
  static std::vector<Recipe> Multiplied(const std::vector<Recipe>& family, const std::string& variable,
                                        const YAML::Node& values) {
    // No values would multiply the family by nothing and lose the recipe without a word.
    if (values.size() == 0) Fail("'{}' needs a list of values", variable);
    std::vector<Recipe> members;
    for (const Recipe& recipe : family)
      for (const auto& value : values) {
        // With the variable `hour` and the map {late: night}, $hour becomes "late" in the key and
        // "night" in the fields.
        const std::string label = values.IsMap() ? value.first.Scalar() : value.Scalar();
        members.push_back(
            Filled(recipe, "$" + variable, label, values.IsMap() ? value.second.Scalar() : label));
      }
    return members;
  }

  static Recipe Filled(Recipe recipe, const std::string& blank, const std::string& label,
                       const std::string& text) {
    recipe.key = Replaced(recipe.key, blank, label);
    for (auto& [name, lines] : recipe.fields)
      for (Recipe::Line& line : lines) line.text = Replaced(line.text, blank, text);
    return recipe;
  }

  std::string file_;
  Recipe defaults_;
  std::map<std::string, Recipe> written_;
  std::vector<Recipe> recipes_;
};

}  // namespace

// A field that the recipe does not have calls nothing and is no error.
void Recipe::Read(const std::string& field, const std::function<void(const std::string&)>& read) const {
  if (const auto found = fields.find(field); found != fields.end())
    for (const Line& line : found->second) Blaming(line.origin, [&] { read(line.text); });
}

std::vector<Recipe> ReadRecipes(const fs::path& file) { return RecipeFile(file).Read(); }

}  // namespace pictures
