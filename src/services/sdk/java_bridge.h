// Calls into the phone's Java side, by class and method name. Answers that come later arrive as messages
// to scene objects; see ossel_mobile_manger.h.
#pragma once

#include <string_view>

#include "engine/base/list.h"
#include "engine/base/value.h"
#include "services/provided.h"

namespace sixkeys {

// A Java object is a value that only the bridge interprets. A method that is not there throws SceneError.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  virtual Value CurrentActivity() = 0;
  virtual Value CallStatic(std::string_view java_class, std::string_view method,
                           const List<Value>& arguments = {}) = 0;
  virtual Value Call(const Value& object, std::string_view method, const List<Value>& arguments = {}) = 0;
};

inline JavaBridge& Java() { return Provided<JavaBridge>::Get(); }

}  // namespace sixkeys
