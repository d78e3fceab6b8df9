/*
 * Loads templates by path and opens the dialogs built from them; a path that yields nothing gives
 * an empty template.
 */
#include "story/tools/loading.h"

#include "core/game_manage.h"
#include "core/screens/opening.h"
#include "core/tables.h"
#include "story/roles.h"

namespace sixkeys {
namespace {

Template Loaded(const std::string& path) {
  const Template original(path);
  return original.Exists() && original.Load() ? original : Template();
}

template <class Dialog>
Ref<Dialog> OpenDialog(const std::string& path, const Ref<Node>& parent) {
  // The template may be empty here, so callers test the dialog before they fill it in.
  return RoleOf<Dialog>(OpenScreen(GameTools::ResourcesLoadObj(path), parent));
}

}  // namespace

Template GameTools::ResourcesLoadObj(const std::string& path) {
  Log("Load:{} {:.3f}", path, Time().real_time);
  const Template original = Loaded(path);
  Log("Load完毕:{} {:.3f}", path, Time().real_time);
  return original;
}

// `path` is taken by value because the coroutine outlives the call. Only the start is put off by a
// frame: the load then runs in one go, and the callback gets an empty template if it fails.
Routine GameTools::ResourcesLoadObjAsync(std::string path, Callback<Template> _endAction) {
  co_await NextFrame();
  _endAction(Loaded(path));
}

bool GameTools::IsGetEasterEgg(int id) { return Game().ArchiveData.ReceivedEasterEgg.Contains(id); }

void GameTools::OpenEasterEggPopUp(int id, const Ref<Node>& parent) {
  if (IsGetEasterEgg(id)) return LogError("该彩蛋已经领取过");
  const EasterEggInfo& egg = GameData_Def::Instance->GetEasterEggInfo(id);
  // A row with ID 0 opens no dialog.
  if (egg.ID == 0) return;
  if (const auto dialog = OpenDialog<EasterEggDialog>("EasterEggpopUp/EasterEggPopUp", parent))
    dialog->Initial(egg);
}

void GameTools::OpenPublicWindow(const Ref<Node>& parent, std::string showStr, Action starAction,
                                 Action endAction) {
  if (const auto window = OpenDialog<MessageWindow>("Prefabs/PublicWindow", parent))
    window->Initial(std::move(showStr), starAction, endAction);
}

void ToolExtensions::DestoryAllChildren(const Ref<Node>& parent) {
  for (const Ref<Node>& child : parent->Children()) DestroyNow(child);
}

}  // namespace sixkeys
