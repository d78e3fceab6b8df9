// Ref: the only way to keep a node or a component. Destroyed counts as empty, and using an empty one is
// a scene error.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace sixkeys {

class SceneObject;

// Shared by an object and its handles; it outlives the object.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline& other) : cell_(other.cell_) {
    if (cell_) ++cell_->holders;
  }
  Lifeline(Lifeline&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  Lifeline& operator=(Lifeline other) noexcept {
    std::swap(cell_, other.cell_);
    return *this;
  }
  ~Lifeline() {
    if (cell_) Release();
  }

  bool attached() const { return cell_ != nullptr; }
  SceneObject* object() const { return cell_ ? cell_->object : nullptr; }
  [[noreturn]] void FailEmpty(const std::type_info& handle) const;

 private:
  friend class SceneObject;
  struct Cell {
    SceneObject* object;
    int holders;
    std::string last_name;
  };
  void Release();
  Cell* cell_ = nullptr;
};

// T is Node, a component class, or an interface that a component implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(U* object) : target_(object), life_(object ? object->lifeline() : Lifeline()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target_(other.get()), life_(other.lifeline()) {}
  Ref(T* target, Lifeline life) : target_(target), life_(target ? std::move(life) : Lifeline()) {}

  explicit operator bool() const { return life_.object() != nullptr; }
  // Null when empty. Not to be kept past the call.
  T* get() const { return *this ? target_ : nullptr; }
  T* operator->() const {
    if (!*this) life_.FailEmpty(typeid(T*));
    return target_;
  }
  T& operator*() const { return *operator->(); }

  // The same object as another class, or empty.
  template <class U>
  Ref<U> As() const {
    return {dynamic_cast<U*>(get()), life_};
  }
  const Lifeline& lifeline() const { return life_; }

  bool operator==(const Ref& other) const { return life_.object() == other.life_.object(); }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return life_.object() == other.lifeline().object();
  }

 private:
  T* target_ = nullptr;
  Lifeline life_;
};

}  // namespace sixkeys
