/*
 * Once in each contacts step, finds the boxes that overlap and compares the pairs with those kept
 * from the step before, so that handlers on both nodes hear of an enter, a stay or an exit. The
 * boxes and the touching pairs are shared through one world service, which a box joins when it is
 * created and leaves once its reference is empty. Pairs follow that order of creation, so two
 * boxes make the same pair in every step and can be looked up.
 */
#include "engine/animation/contacts.h"

#include "engine/scene/world.h"

namespace sixkeys {
namespace {

using Pair = std::pair<Ref<ContactBox>, Ref<ContactBox>>;
using Hook = void (ContactHandler::*)(const Ref<Node>&);

struct Contacts {
  List<Ref<ContactBox>> boxes;  // In the order they were created, which the pairs keep.
  List<Pair> touching;
};

List<Pair> FindTouching(const List<Ref<ContactBox>>& boxes) {
  std::vector<std::pair<ContactBox*, Rect>> seen;
  List<Pair> pairs;
  for (const Ref<ContactBox>& box : boxes) {
    if (!box->live()) continue;
    const Rect bounds = box->WorldBounds();
    // Testing only against the boxes already seen gives A, B and C the pairs A-B, A-C and B-C,
    // never B-A.
    for (const auto& [other, other_bounds] : seen)
      if (bounds.Overlaps(other_bounds) && other->node() != box->node()) pairs.emplace_back(other, box);
    seen.emplace_back(box.get(), bounds);
  }
  return pairs;
}

// With either reference empty no handler is called, so a destroyed box causes no exit.
void TellOne(const Ref<ContactBox>& box, const Ref<ContactBox>& other, Hook hook) {
  if (!box || !box->node()->active()) return;
  for (const Ref<ContactHandler>& handler : box->GetAll<ContactHandler>())
    if (handler && other) Guarded(box.get(), [&] { (*handler.*hook)(other->node()); });
}

void Tell(const Pair& pair, Hook hook) {
  TellOne(pair.first, pair.second, hook);
  TellOne(pair.second, pair.first, hook);
}

bool Parked(const Ref<ContactBox>& box) { return box && box->node()->parked(); }
bool Live(const Ref<ContactBox>& box) { return box && box->live(); }

void ReportContacts() {
  Contacts& contacts = World::Service<Contacts>();
  std::erase_if(contacts.boxes, [](const auto& box) { return !box; });
  const List<Pair> before = std::exchange(contacts.touching, {}), now = FindTouching(contacts.boxes);
  for (const Pair& pair : before) {
    if (Parked(pair.first) || Parked(pair.second)) {
      // Carried over untold, so that an overlap found after parking is a stay and not a second
      // enter.
      contacts.touching.push_back(pair);
    } else if (!now.Contains(pair)) {
      Tell(pair, &ContactHandler::OnContactExit);
    }
  }
  for (const Pair& pair : now) {
    // An earlier handler may have taken one of them out of play.
    const bool known = before.Contains(pair), live = Live(pair.first) && Live(pair.second);
    // A known pair stays listed even if a handler has just hidden one box, so that the next step
    // can tell the exit. A new pair in that state was never told an enter and is dropped.
    if (known || live) contacts.touching.push_back(pair);
    if (live) Tell(pair, known ? &ContactHandler::OnContactStay : &ContactHandler::OnContactEnter);
  }
}
FRAME_STEP(Phase::kContacts, ReportContacts);

}  // namespace

COMPONENT(ContactBox, Component);

void ContactBox::OnCreated() { World::Service<Contacts>().boxes.push_back(this); }

Rect ContactBox::WorldBounds() const {
  const Rect own = node()->rect();
  return node()->world_transform().Bounds(Rect::Around(own.centre() + offset, size.value_or(own.size())));
}

}  // namespace sixkeys
