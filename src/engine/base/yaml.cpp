/*
 * Turns the events of the yaml-cpp parser into a Value, with the file and line set on each scalar
 * and container. Scalars go straight to the builder; containers are opened there and added to
 * their parent when they close. Anchored values are copied aside as they are completed, for later
 * aliases to copy again.
 */
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/base/value_builder.h"

namespace sixkeys {
namespace {

// Any thread may parse.
const std::string* KeepFileName(std::string_view file) {
  static std::mutex mutex;
  // Never freed, since values point to these names for as long as they live. Nodes of a set do not
  // move when others are added.
  static auto& names = *new std::set<std::string>;
  const std::scoped_lock lock(mutex);
  return &*names.emplace(file).first;
}

class YamlEvents : public YAML::EventHandler {
 public:
  explicit YamlEvents(std::string_view file) : file_(KeepFileName(file)) {}

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Keep(anchor, builder.Add(At(mark, {})));
  }
  // The copy keeps the file and line of the anchored value, not those of the alias.
  void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { builder.Add(anchors_[anchor]); }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& text) override {
    // The parser gives the tag "?" to a plain scalar without a tag of its own; a quoted one
    // becomes a text.
    Value scalar = At(mark, Value::Scalar(tag == "?" ? Value::Kind::kWord : Value::Kind::kText, text));
    if (!builder.ExpectsKey()) return Keep(anchor, builder.Add(std::move(scalar)));
    if (builder.HasKey(text)) scalar.Reject(fmt::format("'{}' is given twice", text));
    builder.Key(text == "<<" ? "$merge" : text);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Open(At(mark, Value::EmptyList()), anchor);
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Open(At(mark, Value::EmptyMap()), anchor);
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

  ValueBuilder builder;

 private:
  Value At(const YAML::Mark& mark, Value value) const {
    // The parser counts lines from 0.
    return std::move(value.SetOrigin(file_, mark.line + 1));
  }
  void Keep(YAML::anchor_t anchor, const Value& value) {
    if (anchor != YAML::NullAnchor) anchors_[anchor] = value;
  }
  void Open(Value container, YAML::anchor_t anchor) {
    builder.Open(std::move(container));
    // Pushed for a container without an anchor too, so that Close pops the one that belongs to it.
    open_anchors_.push_back(anchor);
  }
  void Close() {
    Keep(open_anchors_.back(), builder.Close());
    open_anchors_.pop_back();
  }

  const std::string* file_;
  std::map<YAML::anchor_t, Value> anchors_;
  std::vector<YAML::anchor_t> open_anchors_;
};

}  // namespace

Value ParseYaml(std::string_view text, std::string_view file) {
  std::istringstream stream{std::string(text)};
  YamlEvents events(file);
  try {
    // Reads the first document only; an empty text leaves the result null. A DataError from the
    // events passes the catch below, as it names its place already.
    YAML::Parser(stream).HandleNextDocument(events);
  } catch (const YAML::Exception& error) {
    throw DataError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
  }
  return std::move(events.builder.result);
}

}  // namespace sixkeys
