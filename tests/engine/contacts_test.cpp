/*
 * Slides one box over another and checks what each side is told. A Feeler on each node appends
 * meetings and partings to a string, so their order and number are compared at once.
 */
#include "engine/animation/contacts.h"

#include "screen_test.h"

namespace sixkeys {
namespace {

struct Feeler : Component, ContactHandler {
  void OnContactEnter(const Ref<Node>& other) override { felt += "+" + other->name; }
  void OnContactStay(const Ref<Node>&) override { ++stays; }
  void OnContactExit(const Ref<Node>& other) override { felt += "-" + other->name; }
  std::string felt;
  int stays = 0;
};

using Contacts = ScreenTest;

TEST_F(Contacts, BothBoxesAreToldOnceOfEachMeetingAndParting) {
  const Ref<Node> page = Show(R"(
    /A: {size: [100, 100], ContactBox: {}}
    /B: {at: [300, 0], size: [900, 900], scale: 2, ContactBox: {size: [50, 50], offset: [-25, 0]}})");
  const Ref<Feeler> a = page->Find("A")->Add<Feeler>(), b = page->Find("B")->Add<Feeler>();
  const auto put_b_at = [&](float x) {
    b->node()->SetLocalPosition({x, 0});
    Step(60);
  };
  // B's box is 50 * 2 wide, centred 25 * 2 to its left, so it spans x - 100 to x and reaches A's
  // edge at 50 when x is 150.
  put_b_at(151);
  EXPECT_EQ(a->felt, "");
  put_b_at(149);
  EXPECT_NEAR(a->stays, 49, 1);
  page->Park();
  Step(5);
  page->SetActive(true);
  put_b_at(100);
  Time().scale = 0;
  put_b_at(500);
  EXPECT_EQ(a->felt, "+B");
  Time().scale = 1;
  put_b_at(500);
  put_b_at(0);
  // A hears of this parting but B does not. Destroying B later tells A of no parting.
  b->SetActive(false);
  Step(5);
  EXPECT_EQ(a->felt, "+B-B+B-B");
  EXPECT_EQ(b->felt, "+A-A+A");
  b->SetActive(true);
  Step(5);
  DestroyNow(b->node());
  Step(5);
  EXPECT_EQ(a->felt, "+B-B+B-B+B");
}

}  // namespace
}  // namespace sixkeys
