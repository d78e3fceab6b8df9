/*
 * Lays out and scrolls the scenery of a walk. distance_ counts the canvas units covered, and the
 * row's root moves left by it, so pieces keep their places in the row while the walk advances.
 * Each Scroll moves the layers and the row, adds scenery or an event once its distance has come,
 * then clears what lies behind. Init must run first, as it fills the layers and draws the first
 * event's distance.
 */
#include "pets/walk/course.h"

#include "pets/pet_data_helper.h"

namespace sixkeys {
namespace {

using PetStory::OwnerType;

constexpr int kGarden = 1000, kTown = 1001;
constexpr float kOverhang = 400;  // How far a piece's picture may reach beyond its slot.
constexpr float kLookAhead = 1200;

float LeftOf(const Ref<Node>& piece) { return piece->anchored_position().x; }
void PlaceAt(const Ref<Node>& piece, float x) { piece->SetAnchoredPosition({x, 0}); }

// The node has a child for each map, named by its id; an unknown map gets the first.
void ShowLookOfMap(const Ref<Node>& node) {
  const Ref<Node> look = node->TryFind(std::to_string(PetDataHelper::selectPetGameMapId));
  (look ? look : node->Child(0))->SetActive(true);
}

}  // namespace

COMPONENT(WalkCourse, Component);

void WalkCourse::Layer::Fill() const {
  for (int copy = 0; copy < 2; ++copy) {
    const Ref<Node> tile = Instantiate(item, root);
    PlaceAt(tile, copy * width);
    ShowLookOfMap(tile);
  }
}

// With a width of 1000 and a distance of 2300 the root stands at -300 and the copies at -300 and
// 700. The jump back at each full width goes unseen because the copies are alike.
void WalkCourse::Layer::ScrollTo(float distance) const { PlaceAt(root, -std::fmod(distance, width)); }

void WalkCourse::Init() {
  random = RandomSource(static_cast<uint64_t>(Time().real_time));
  ShowLookOfMap(sky);
  background.Fill();
  midground.Fill();
  for (const Template& piece : {goBeginTree, goEmpty, ListObstacle[0], ListCommonForgroundPrefab[1]})
    GenerateForgroudObj(piece);
  DrawNextEvent(ThePetTables().scene.EventPerson);
}

float WalkCourse::Scroll(float seconds) {
  const PetGameSceneGlobalData& scene = ThePetTables().scene;
  const float moved = scene.SpeedFg * oneMi * seconds;
  distance_ += moved;
  background.ScrollTo(distance_ * scene.SpeedBg / scene.SpeedFg);
  midground.ScrollTo(distance_);
  PlaceAt(goRootObstacle, -distance_);
  if (distance_ > next_spawn_) SpawnScenery();
  if (distance_ >= next_event_) GenerateRealEvent();
  RemovePassed();
  return moved;
}

void WalkCourse::SpawnScenery() {
  next_spawn_ = distance_ + random.Integer(300, 600);
  // Enough is laid already. next_spawn_ has moved on, so the next try comes 300 to 599 units
  // later.
  if (row_end_ > Horizon() + kOverhang + kLookAhead) return;
  // A row that ended too soon resumes out of sight: a gap is left, but no piece pops into view.
  row_end_ = std::max(row_end_, Horizon() + kOverhang);
  if (random.Integer(0, 2) == 1) GenerateForgroudObj(goEmpty);
  // Half the draws give an obstacle, one in twelve a common piece, and the rest one of the map's
  // own, or nothing on a map that is neither garden nor town.
  if (random.Integer(0, 100) < 50) return GenerateForgroudObj(PickOne(ListObstacle, random));
  if (random.Integer(0, 6) == 0) return GenerateForgroudObj(PickOne(ListCommonForgroundPrefab, random));
  const int map = PetDataHelper::selectPetGameMapId;
  if (map == kGarden) GenerateForgroudObj(PickOne(ListBrindleForgroundPrefab, random));
  if (map == kTown) GenerateForgroudObj(PickOne(ListQimuForgroundPrefab, random));
}

void WalkCourse::GenerateRealEvent() {
  GenerateForgroudObjEvent(currEventType == OwnerType::Owner ? ListFgEvent[0]
                           : currEventType == OwnerType::Npc
                               ? PickOne(ListNpcs, random)
                               : ListFgEvent[random.Integer(1, ListFgEvent.count())]);
  // This is the type of the following event, drawn now because its distance depends on it.
  currEventType = PickOne<OwnerType>({OwnerType::Owner, OwnerType::Pet, OwnerType::Npc}, random);
  const PetGameSceneGlobalData& scene = ThePetTables().scene;
  DrawNextEvent(currEventType == OwnerType::Owner ? scene.EventPerson : scene.EventDog);
}

void WalkCourse::DrawNextEvent(const List<int>& metres) {
  // Both ends count: {10, 20} drawn at 5 metres gives a place from 15 to 25 metres.
  next_event_ = distance_ + random.Integer(metres[0], metres[1] + 1) * oneMi;
}

void WalkCourse::GenerateForgroudObj(const Template& piece) {
  const Ref<Node> added = Instantiate(piece, goRootObstacle);
  PlaceAt(added, row_end_);
  row_end_ += added->size().x;
}

// It takes the first place that is still out of sight, and what was to come there moves on.
void WalkCourse::GenerateForgroudObjEvent(const Template& event) {
  List<Ref<Node>> unseen = goRootObstacle->Children();
  std::erase_if(unseen, [this](const Ref<Node>& piece) { return LeftOf(piece) < Horizon() + kOverhang; });
  row_end_ = std::max(row_end_, Horizon() + kOverhang);
  // Laying it at the end first makes row_end_ grow by its width. With unseen pieces at 2000 and
  // 2600 and an event 500 wide, the event then goes to 2000 and they move to 2500 and 3100.
  GenerateForgroudObj(event);
  if (unseen.empty()) return;
  const Ref<Node> added = goRootObstacle->Children().back();
  PlaceAt(added, LeftOf(unseen.front()));
  // The children must stay in order from left to right, since RemovePassed takes the first for the
  // oldest.
  added->SetSiblingIndex(unseen.front()->sibling_index());
  for (const Ref<Node>& piece : unseen) PlaceAt(piece, LeftOf(piece) + added->size().x);
}

void WalkCourse::RemovePassed() {
  if (goRootObstacle->child_count() == 0) return;
  const Ref<Node> oldest = goRootObstacle->Child(0);
  if (LeftOf(oldest) + oldest->size().x + kOverhang < distance_) DestroyNow(oldest);
}

}  // namespace sixkeys
