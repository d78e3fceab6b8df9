/*
 * Resolves the handlers written in templates to a target and a method, and calls them together
 * with the listeners added from code. Codec<Binding>::Read splits the text and Aim picks the
 * target; later Emit runs the bindings first and then the listeners, each in its own Guarded call.
 */
#include "engine/scene/signal.h"

#include "engine/base/strings.h"
#include "engine/scene/component.h"

namespace sixkeys {
namespace {

// Finds the nearest component, from the node upwards, that has the method.
void Aim(Binding& binding, Node* node, std::string_view method) {
  // Static because bindings keep a pointer to it. Its target is the node itself, so the walk over
  // components is skipped.
  static const MethodInfo set_active = reflection::Method("SetActive", &SceneObject::SetActive);
  if (method == set_active.name) {
    binding.target = node;
    binding.method = &set_active;
  }
  for (; node && !binding.method; node = node->raw_parent())
    for (const auto& component : node->raw_components())
      if (!binding.method && (binding.method = component->type().FindMethod(method)))
        binding.target = component.get();
}

}  // namespace

// Callbacks made separately from one method and owner are equal, which lets Signal::Remove find a
// listener by a fresh callback. Without a method only a shared body counts.
bool CallbackBase::operator==(const CallbackBase& other) const {
  return body_ == other.body_ || (body_ && other.body_ && body_->method &&
                                  body_->method == other.body_->method && owner() == other.owner());
}

void CallbackBase::Call(void** arguments) const {
  if (*this) std::shared_ptr(body_)->Call(arguments);  // The copy keeps it while it is replaced.
}

void CallbackBase::Adopt(Body* body, Lifeline owner, SourceLine line) {
  body_.reset(body);
  body->owner = std::move(owner);
  body->line = line;
}

// Call it only while an exception is being handled: it rethrows that exception to read its
// message.
void ReportCurrentException(const SceneObject* object, SourceLine line) {
  try {
    throw;
  } catch (const std::exception& error) {
    std::string report = error.what();
    if (object) report += fmt::format(" (in {} on '{}')", NameOfType(typeid(*object)), object->Path());
    if (line.line() != 0) report += fmt::format(" (after {})", Describe(line));
    ReportError(std::move(report));
  }
}

void Binding::Call(const Value& event_argument) const {
  if (!target) return;
  Guarded(target.get(),
          [&] { method->Call(*target, argument.is_null() ? event_argument : argument, node_argument); });
}

void Codec<Binding>::Read(const Value& value, Binding& out, const Reading& reading) {
  const std::string& text = value.AsText();
  const auto word = [&](size_t from, size_t to) {
    return Value::Scalar(Value::Kind::kWord, text.substr(from, to - from)).SetOrigin(value);
  };
  const size_t open = text.ends_with(')') ? text.rfind('(') : text.size();
  // The colon is sought leftwards from the bracket, so one inside the argument does not count. In
  // `Some/Node:SetActive(false)` the colon is at 9, `start` is 10 and `open` is 19.
  const size_t colon = text.rfind(':', open), start = colon == text.npos ? 0 : colon + 1;
  const std::string method = text.substr(start, open - start);
  // Aim searches only while the method is null, so anything from an earlier read must be cleared
  // first.
  out = {.text = text.substr(start)};
  Aim(out, start ? &ResolveNode(word(0, colon), reading) : reading.node, method);
  if (!out.method) value.Reject(fmt::format("unknown handler '{}'", method));
  // With no brackets or with `()` the argument stays null, and Call then passes the event's.
  if (open == text.size() || open + 2 == text.size()) return;
  if (out.method->takes == MethodInfo::Takes::kNothing)
    value.Reject(fmt::format("'{}' takes no argument", method));
  out.argument = word(open + 1, text.size() - 1);
  if (out.method->takes == MethodInfo::Takes::kNode) out.node_argument = &ResolveNode(out.argument, reading);
}

void Codec<Binding>::Relink(Binding& binding, const CloneMap& clones) {
  sixkeys::Relink(binding.target, clones);
  sixkeys::Relink(binding.node_argument, clones);
}

// The listeners already on this signal stay.
SignalBase& SignalBase::operator=(const SignalBase& other) {
  bindings = other.bindings;
  return *this;
}

void SignalBase::Emit(const Value& argument, void** arguments) const {
  // Copied before the bindings run, so a listener that one of them removes is still called this
  // time.
  const std::vector<CallbackBase> listeners = listeners_;
  for (const Binding& binding : List<Binding>(bindings)) binding.Call(argument);
  for (const CallbackBase& listener : listeners)
    Guarded(listener.owner(), [&] { listener.Call(arguments); }, listener.line());
}

}  // namespace sixkeys
