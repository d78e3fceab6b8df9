// An event with listeners from code and bindings from a template.
//
// A binding is `Handler`, `Handler(6)` or `Some/Node:Handler`. It calls a METHODS member of the nearest
// component, from the node upwards, that has it; with no argument of its own it passes the event's.
// `Some/Node:SetActive(false)` shows or hides a node.
#pragma once

#include <string>
#include <vector>

#include "engine/base/fields.h"
#include "engine/scene/callback.h"

namespace sixkeys {

struct MethodInfo;

struct Binding {
  void Call(const Value& event_argument = {}) const;

  std::string text;  // As written, without the node: "ChapterClick(6)".
  Ref<SceneObject> target;
  const MethodInfo* method = nullptr;
  Value argument;
  Ref<Node> node_argument;
};

template <>
struct Codec<Binding> {
  static void Read(const Value& value, Binding& out, const Reading& reading);
  static void Relink(Binding& binding, const CloneMap& clones);
};

class SignalBase {
 public:
  SignalBase() = default;
  // A copy has the bindings but not the listeners.
  SignalBase(const SignalBase& other) : bindings(other.bindings) {}
  SignalBase& operator=(const SignalBase& other);

  // Spares the bindings.
  void RemoveAll() { listeners_.clear(); }
  bool empty() const { return bindings.empty() && listeners_.empty(); }

  List<Binding> bindings;

 protected:
  void Emit(const Value& argument, void** arguments) const;
  std::vector<CallbackBase> listeners_;
};

template <class... Args>
class Signal : public SignalBase {
 public:
  // Added twice, it runs twice. Changes made during an event apply from the next one.
  void Add(Callback<Args...> listener) { listeners_.push_back(std::move(listener)); }
  void Remove(const Callback<Args...>& listener) { std::erase(listeners_, listener); }
  // The only listener from now on.
  void Set(Callback<Args...> listener) { listeners_ = {std::move(listener)}; }

  void operator()(Args... args) const {
    if (empty()) return;
    void* arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
    Emit(BindingArgument(args...), arguments);
  }

 private:
  template <class... Given>
  static Value BindingArgument(const Given&... args) {
    if constexpr (sizeof...(Given) == 1 && ((std::is_arithmetic_v<Given> || std::is_same_v<Given, Vec2> ||
                                             std::is_same_v<Given, std::string>) &&
                                            ...)) {
      return ToValue(args...);
    } else {
      return {};
    }
  }
};

template <class... Args>
struct Codec<Signal<Args...>> {
  static void Read(const Value& value, SignalBase& out, const Reading& reading) {
    ReadValue(value, out.bindings, reading);
  }
  static void Relink(SignalBase& signal, const CloneMap& clones) { sixkeys::Relink(signal.bindings, clones); }
};

}  // namespace sixkeys
