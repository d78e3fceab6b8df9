/*
 * Turns an object's fields into text and numbers; Int parses what Text gives, so the text "12"
 * reads as 12.
 */
#include "services/cloud/cloud_backend.h"

#include "engine/base/strings.h"

namespace sixkeys {

int CloudObject::Int(std::string_view field) const {
  return static_cast<int>(ParseInteger(Text(field)).value_or(0));
}

std::string CloudObject::Text(std::string_view field) const {
  return fields[field].is_scalar() ? fields[field].AsText() : "";
}

}  // namespace sixkeys
