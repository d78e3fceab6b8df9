// What the engine knows of each component class: how to make one, its fields and its callable methods.
#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/fields.h"
#include "engine/scene/scene_object.h"

// Inside a component, in any section. Each takes nothing, one value that a field could hold, or a Ref<Node>.
#define METHODS(...)                           \
  friend struct ::sixkeys::Reflect;            \
  template <class Self, class Visit>           \
  static void VisitMethods(Visit&& visit) {    \
    SIXKEYS_RESCAN(SIXKEYS_VISIT(__VA_ARGS__)) \
  }                                            \
  void DeclaresMethods()

// Once for each class, in a .cpp file, after the class. Base is the nearest registered base class.
#define COMPONENT(Class, Base) \
  [[maybe_unused]] static const bool kRegistered##Class = ::sixkeys::RegisterComponent<Class, Base>(#Class)

// A class that adds nothing to its base but its name.
#define NAMED_COMPONENT(Class, Base) \
  class Class : public Base {};      \
  COMPONENT(Class, Base)

namespace sixkeys {

// The copy of each object of a subtree that is being cloned.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  // The object itself if it lies outside the subtree.
  virtual SceneObject* CopyOf(SceneObject* original) const = 0;
};

// A field or method, as bytes that only its own functions interpret.
struct MemberPointer {
  template <class Member>
  explicit MemberPointer(Member member) {
    static_assert(sizeof member <= sizeof bytes);
    __builtin_memcpy(bytes, &member, sizeof member);
  }
  template <class Member>
  Member As() const {
    Member member;
    __builtin_memcpy(&member, bytes, sizeof member);
    return member;
  }
  char bytes[2 * sizeof(void*)]{};
};

struct FieldInfo {
  std::string_view name;
  MemberPointer member;
  void* (*address)(Component&, const MemberPointer&);
  void (*read)(const Value&, void* field, const Reading&);
  void (*copy)(const void* from, void* to, const CloneMap&);
};

struct MethodInfo {
  enum class Takes { kNothing, kValue, kNode };
  std::string_view name;
  Takes takes;
  MemberPointer member;
  void (*call)(SceneObject&, const MemberPointer&, const Value&, const Ref<Node>&);

  void Call(SceneObject& target, const Value& value, const Ref<Node>& node = {}) const {
    call(target, member, value, node);
  }
};

struct ComponentType {
  static const ComponentType* Named(std::string_view name);
  // An unregistered class gets a type with no fields or methods.
  static const ComponentType& Of(const std::type_info& type);
  static bool Register(const std::type_info& id, ComponentType type);
  // The registered classes of which an object has been created so far.
  static List<std::string> NamesCreated();

  const ComponentType* base() const;
  // Both look in the base classes too.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;

  std::string name;
  const std::type_info* base_id = nullptr;
  Component* (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  bool ticks = true;  // Whether it overrides OnStarted, OnUpdate or OnFixedTick.
  mutable bool created = false;
  mutable const ComponentType* known_base = nullptr;
};

// The class's name as the source spells it.
std::string NameOfType(const std::type_info& type);

// The node that a template's path names, seen from the node being read. Throws DataError.
Node& ResolveNode(const Value& path, const Reading& reading);
SceneObject& ResolveNodeObject(const Value& path, const Reading& reading);
[[noreturn]] void RejectMissingComponent(const Value& path, const std::type_info& type);

// In a template: the path of the node that has the component.
template <class T>
struct Codec<Ref<T>> {
  static void Read(const Value& value, Ref<T>& out, const Reading& reading) {
    SceneObject& node = ResolveNodeObject(value, reading);
    if constexpr (std::is_same_v<T, Node>) {
      out = node.node();
    } else if (!(out = node.Get<T>())) {
      RejectMissingComponent(value, typeid(T));
    }
  }
  static void Relink(Ref<T>& ref, const CloneMap& clones) {
    if (ref) ref = Ref<SceneObject>(clones.CopyOf(ref.lifeline().object())).As<T>();
  }
};

namespace reflection {

template <class T>
void ReadField(const Value& value, void* field, const Reading& reading) {
  ReadValue(value, *static_cast<T*>(field), reading);
}
template <class T>
void CopyField(const void* from, void* to, const CloneMap& clones) {
  Relink(*static_cast<T*>(to) = *static_cast<const T*>(from), clones);
}

template <class Class, class T>
FieldInfo Field(const char* name, T Class::* member) {
  const auto address = [](Component& component, const MemberPointer& pointer) -> void* {
    return &(static_cast<Class&>(component).*pointer.As<T Class::*>());
  };
  return {name, MemberPointer(member), address, ReadField<T>, CopyField<T>};
}

template <class Member, class Class, class... Args>
MethodInfo MethodTaking(const char* name, Member member) {
  static_assert(sizeof...(Args) <= 1, "a method called by name takes at most one argument");
  constexpr bool kTakesNode = (std::is_same_v<Args, Ref<Node>> || ...);
  const auto call = [](SceneObject& target, const MemberPointer& pointer, [[maybe_unused]] const Value& value,
                       [[maybe_unused]] const Ref<Node>& node) {
    auto& self = static_cast<Class&>(target);
    if constexpr (kTakesNode) {
      (self.*pointer.As<Member>())(node);
    } else {
      (self.*pointer.As<Member>())(FromValue<Args>(value)...);
    }
  };
  using enum MethodInfo::Takes;
  return {name, kTakesNode ? kNode : sizeof...(Args) ? kValue : kNothing, MemberPointer(member), call};
}
template <class Class, class Result, class... Args>
MethodInfo Method(const char* name, Result (Class::*member)(Args...)) {
  return MethodTaking<decltype(member), Class, std::remove_cvref_t<Args>...>(name, member);
}
template <class Class, class Result, class... Args>
MethodInfo Method(const char* name, Result (Class::*member)(Args...) const) {
  return MethodTaking<decltype(member), Class, std::remove_cvref_t<Args>...>(name, member);
}

template <class T>
concept Idle = std::is_same_v<decltype(&T::OnStarted), void (Component::*)()> &&
               std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()> &&
               std::is_same_v<decltype(&T::OnFixedTick), void (Component::*)()>;

}  // namespace reflection

template <class T, class Base>
bool RegisterComponent(const char* name) {
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
  ComponentType type{.name = name, .base_id = &typeid(Base), .ticks = !reflection::Idle<T>};
  if constexpr (std::is_default_constructible_v<T>) type.create = []() -> Component* { return new T; };
  if constexpr (Reflect::OwnsFields<T>())
    Reflect::Fields<T>(
        [&](const char* field, auto member) { type.fields.push_back(reflection::Field(field, member)); });
  if constexpr (Reflect::OwnsMethods<T>())
    Reflect::Methods<T>(
        [&](const char* method, auto member) { type.methods.push_back(reflection::Method(method, member)); });
  return ComponentType::Register(typeid(T), std::move(type));
}

}  // namespace sixkeys
