// Reads one section of content/settings.yaml into a record. A key that the record lacks is an error.
#pragma once

#include "engine/assets/content.h"

namespace sixkeys {

template <class Record>
Record SettingsSection(std::string_view name) {
  return FromValue<Record>(LoadData("settings")[name], {.strict = true});
}

}  // namespace sixkeys
