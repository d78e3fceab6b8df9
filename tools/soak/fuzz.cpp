// Gives any bytes to each reader of outside text. A DataError is a clear answer; anything else is a fault.
#include "core/config_data.h"
#include "core/records.h"
#include "engine/assets/template.h"
#include "engine/scene/world.h"
#include "engine/ui/text_layout.h"

namespace sixkeys {
namespace {

template <class Read>
void Try(Read read) try {
  read();
} catch (const DataError&) {
  return;
}

template <class... Records>
void ReadAsEach(std::string_view text) {
  (Try([&] { ToJson(FromJson<Records>(text)); }), ...);
}

}  // namespace
}  // namespace sixkeys

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
  using namespace sixkeys;
  const std::string_view text(bytes, size);
  World world;
  ReadAsEach<GameSaveData, EncryptedData, IndependentSaveData, NewRoomData, NewOtherData, PetServerData,
             LoginInfo, ChatConfig>(text);
  Try([&] { InstantiateYaml(text, InstantiateYaml("active: false")); });
  LayOutText(text, {.size = 48, .width = 600});
  return 0;
}
