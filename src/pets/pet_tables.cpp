/*
 * Loads the pet tables and checks them. The constructor fills one member from each table and
 * follows the story links, logging a fault without refusing the tables. The lint check loads a set
 * of its own and goes further, to pictures, glyphs and references between tables, and reports
 * through ReportError. The rest of the pet code reads the shared set from ThePetTables.
 */
#include "pets/pet_tables.h"

#include "core/first_row.h"
#include "engine/assets/content.h"
#include "engine/assets/picture.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace sixkeys {
namespace {

using PetStory::PetStoryConfig;

template <class Row>
List<Row> Rows(const std::string& table) {
  return LoadData<List<Row>>("tables/" + table);
}

// Gives false in every case, so that a check can log its fault and fail in one return statement.
template <class... Args>
bool StoryFault(fmt::format_string<Args...> format, Args&&... args) {
  LogError("宠物剧情配置错误:{}", fmt::format(format, std::forward<Args>(args)...));
  return false;
}

// `path` holds the ids and the turns that led here from `first`.
bool ChainEnds(const StoryCards& cards, const PetStoryConfig& first, int id, const std::string& turn,
               List<std::string> path) {
  if (id == 0) return true;
  const PetStoryConfig& card = RowWithId(cards, id);
  // An unknown id gives a row of zeros, so a differing ID marks the miss.
  if (card.ID != id) return StoryFault("找不到Id={}", id);
  if (card.OwnerType != first.OwnerType) return StoryFault("跨组了,OwnerType不一样，Id={}", id);
  if (card.EventType != first.EventType) return StoryFault("跨组了,EventType不一样，Id={}", id);
  if (card.EventGroup != first.EventGroup) return StoryFault("跨组了,EventGroup不一样，Id={}", id);
  // An id met again on the same path means a circle. If card 1 leads left to 2 and 2 leads right
  // to 1, the path is 1, left, 2 when 1 turns up again.
  if (path.Contains(std::to_string(id))) return StoryFault("{}{}", id, ToJson(path));
  // The path is passed by value, so each branch extends its own copy, and two answers may lead to
  // the same card without counting as a circle.
  path.insert(path.end(), {turn, std::to_string(id)});
  return ChainEnds(cards, first, card.LeftResultId, "left", path) &&
         ChainEnds(cards, first, card.RightResultId, "right", path);
}

void LintWords(const std::string& words) {
  if (const std::string missing = MissingGlyphs(words); !missing.empty())
    ReportError(fmt::format("the font lacks {} in the pet tables: {}", missing, words));
}

void LintLevel(const PetTables& tables, const PetLevel::PetLevelConfig& level) {
  Picture::Named(level.RewardIcon);
  for (const PetDogType breed : {PetDogType::Hashiqi, PetDogType::Keji, PetDogType::Samoye}) {
    Picture::Named(RowOfType(level.HeadIcon, breed).Icon);
    Picture::Named(RowOfType(level.HallInfoIcon, breed).Icon);
  }
  // A task that does not exist is an empty row without a reward, so this one test covers both
  // faults.
  const auto pays = [&](int id) { return !RowWithId(tables.tasks, id).Reward.empty(); };
  // all_of is true for an empty list, which is why that case is tested separately.
  if (level.MissionList.empty() || !std::ranges::all_of(level.MissionList, pays))
    ReportError(fmt::format("pet level {} needs tasks that exist and have rewards", level.Level));
}

void LintCard(const PetStoryConfig& card) {
  LintWords(card.Content + card.LeftSlide + card.RightSlide);
  if (card.OwnerType != PetStory::OwnerType::Owner) Picture::Named("PetStory/" + card.NpcIcon);
  if (card.AttributeChange1.count() != 5 || card.AttributeChange2.count() != 5)
    ReportError(fmt::format("pet story card {} needs five changes for each answer", card.ID));
}

void LintPetTables() {
  const PetTables tables;
  // The constructor has run this check already but dropped its result, which is needed here.
  if (!PetStoryConfigCheck::Execute(tables.stories)) ReportError("a pet story is broken; see the log");
  for (const PetStoryConfig& card : tables.stories) LintCard(card);
  for (const PetLevel::PetLevelConfig& level : tables.levels) LintLevel(tables, level);
  for (const PetLeaveHomeMsgInfo& note : tables.notes) LintWords(note.MsgDesc + note.HallMsgDesc);
  for (const std::string& route : tables.global.PetMapRoute) Picture::Named(route);
  for (const PetGameMapInfo& map : tables.maps) {
    Picture::Named(map.Icon);
    if (!map.ShareMapIcon.empty()) Picture::Named(map.ShareMapIcon);
  }
}
LINT_CHECK(LintPetTables);

}  // namespace

// Global and PetGameScene are read as single rows, so each needs at least one; further rows are
// ignored.
PetTables::PetTables()
    : levels(Rows<PetLevel::PetLevelConfig>("PetLevel")),
      partners(Rows<PetLevel::MasterMale>("Male")),
      tasks(Rows<PetMissionInfo>("PetMission")),
      notes(Rows<PetLeaveHomeMsgInfo>("PetLeaveHomeMsg")),
      maps(Rows<PetGameMapInfo>("PetGameMap")),
      global(Rows<GlobalInfo>("Global").front()),
      scene(Rows<PetGameSceneGlobalData>("PetGameScene").front()),
      stories(Rows<PetStoryConfig>("PetStory")) {
  PetStoryConfigCheck::Execute(stories);
}

const PetLevel::PetLevelConfig& PetTables::GetPetLevelConfigByLevel(int level) const {
  return FirstRow(levels, [level](const auto& row) { return row.Level == level; });
}

PetTables& ThePetTables() { return World::Service<PetTables>(); }

bool PetStoryConfigCheck::Execute(const StoryCards& configs) {
  for (const PetStoryConfig& card : configs) {
    // Cards that point to themselves are looked for before any chain is followed, so they get this
    // plainer message and not the one for a circle.
    if (card.ID == card.LeftResultId) return StoryFault("{}的Id和LeftResultId相等", card.ID);
    if (card.ID == card.RightResultId) return StoryFault("{}的Id和RightResultId相等", card.ID);
  }
  // Every card serves as a starting point, not just the first of a story, so cards that no other
  // leads to are checked too. The search stops at the first fault.
  const bool sound = std::ranges::all_of(configs, [&](const PetStoryConfig& card) {
    const List<std::string> path{std::to_string(card.ID)};
    return ChainEnds(configs, card, card.LeftResultId, "left", path) &&
           ChainEnds(configs, card, card.RightResultId, "right", path);
  });
  if (!sound) LogError("宠物剧情配置错误");
  return sound;
}

}  // namespace sixkeys
