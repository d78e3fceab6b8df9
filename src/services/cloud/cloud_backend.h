// The hosted object store: users, and classes of objects with named fields. Requests are answered in the
// order they were made, each once, on the main loop and never inside the call.
#pragma once

#include <string>

#include "engine/base/value.h"
#include "engine/time/clock.h"
#include "services/provided.h"

namespace sixkeys {

inline constexpr char kUserClass[] = "_User";

struct CloudObject {
  // 0 and "" when the field is missing or something else.
  int Int(std::string_view field) const;
  std::string Text(std::string_view field) const;

  std::string class_name;
  Value fields = Value::EmptyMap();
  std::string id;  // Empty until it has been saved.
  DateTime updated_at;
};

struct CloudAnswer {
  List<CloudObject> rows;  // What was found, oldest first, or the one that was saved.
  std::string error;       // Empty on success. It never quotes a field's value.
};

class CloudBackend {
 public:
  using Done = Callback<const CloudAnswer&>;
  virtual ~CloudBackend() = default;

  // An anonymous one until somebody signs in. Changes stay on the device until it is saved.
  virtual CloudObject& CurrentUser() = 0;
  virtual std::string SessionToken() = 0;
  virtual void LogOut(Done done) = 0;

  virtual void Save(CloudObject object, Done done) = 0;
  // The objects of the class whose fields equal all those given. "a.b" is the member b of the field a.
  virtual void Find(std::string class_name, Map<std::string, Value> equal, Done done) = 0;
};

inline CloudBackend& Backend() { return Provided<CloudBackend>::Get(); }

}  // namespace sixkeys
