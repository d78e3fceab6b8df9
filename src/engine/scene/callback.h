// Stored callbacks that cannot outlive what they capture. A lambda that captures anything must name its
// owner:
//
//   button->on_click.Add(Own(&Page::Next));       // a method of this component
//   dialogue->Open(Own([this] { Next(); }));      // does nothing once this component is gone
//   Save(Unowned([count] { Log("{}", count); })); // captures only values and Refs
//
// Calling an empty callback does nothing. One may be replaced or cleared while it runs.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/handle.h"

namespace sixkeys {

// What Own and Unowned give: it converts to any Callback whose arguments the function takes, or ignores.
template <class Function>
struct Owned {
  Lifeline owner;
  Function function;
  SourceLine line;
};

template <class Function>
Owned<Function> Unowned(Function function, SourceLine line = SourceLine::current()) {
  return {{}, std::move(function), line};
}

class CallbackBase {
  friend class SignalBase;

 public:
  explicit operator bool() const { return body_ && (!body_->owner.attached() || body_->owner.object()); }
  // Copies of one callback are equal, and so are two of the same method of the same component.
  bool operator==(const CallbackBase& other) const;
  SceneObject* owner() const { return body_ ? body_->owner.object() : nullptr; }
  SourceLine line() const { return body_ ? body_->line : SourceLine(); }

 protected:
  struct Body {
    virtual ~Body() = default;
    virtual void Call(void** arguments) = 0;
    Lifeline owner;
    SourceLine line;
    void (Body::*method)() = nullptr;  // Only compared, never called.
  };
  void Call(void** arguments) const;
  void Adopt(Body* body, Lifeline owner, SourceLine line);

  std::shared_ptr<Body> body_;
};

template <class... Args>
class Callback : public CallbackBase {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class Function>
  Callback(Owned<Function> owned) {
    Adopt(new Holder<Function>(std::move(owned.function)), std::move(owned.owner), owned.line);
  }
  template <class Function>
    requires std::is_empty_v<Function> && std::is_invocable_v<Function, Args...>
  Callback(Function captures_nothing, SourceLine line = SourceLine::current())
      : Callback(Unowned(captures_nothing, line)) {}

  void operator()(Args... args) const {
    void* arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
    Call(arguments);
  }

 private:
  template <class Method>
  struct ClassOf;
  template <class Signature, class Class>
  struct ClassOf<Signature Class::*> {
    using Type = Class;
  };

  template <class Function>
  struct Holder final : Body {
    explicit Holder(Function held) : function(std::move(held)) {
      if constexpr (std::is_member_function_pointer_v<Function>)
        method = reinterpret_cast<void (Body::*)()>(function);
    }
    void Call(void** arguments) override { Unpack(arguments, std::index_sequence_for<Args...>()); }
    template <size_t... kIndex>
    void Unpack([[maybe_unused]] void** arguments, std::index_sequence<kIndex...>) {
      Run(*static_cast<std::remove_reference_t<Args>*>(arguments[kIndex])...);
    }
    void Run([[maybe_unused]] Args&... args) {
      if constexpr (std::is_member_function_pointer_v<Function>) {
        auto* self = static_cast<typename ClassOf<Function>::Type*>(owner.object());
        if constexpr (requires { (self->*function)(args...); }) {
          (self->*function)(args...);
        } else {
          (self->*function)();
        }
      } else if constexpr (requires { function(args...); }) {
        function(args...);
      } else {
        function();
      }
    }
    Function function;
  };
};

using Action = Callback<>;

// Reports the exception being handled as a scene error of `object`, whose handler began at `line`.
void ReportCurrentException(const SceneObject* object, SourceLine line);

// Runs one handler; a scene error inside it ends only the handler.
template <class Function>
void Guarded(const SceneObject* object, Function&& function, SourceLine line = {}) {
  try {
    function();
  } catch (const std::exception&) {
    ReportCurrentException(object, line);
  }
}

// Calls a callback as a handler of its own.
template <class... Args, class... Given>
void CallGuarded(Callback<Args...> callback, Given&&... args) {
  Guarded(callback.owner(), [&] { callback(args...); }, callback.line());
}

}  // namespace sixkeys
