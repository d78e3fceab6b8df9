#include "playtest/dog_walk.h"

#include "playtest/gestures.h"
#include "playtest/words.h"

namespace sixkeys::playtest {
namespace {

constexpr float kPatienceSeconds = 900;
constexpr int kStrideFrames = 4;

std::optional<Vec2> Reach(const Screen& screen, const char* written, unsigned events = kTapEvents) {
  const Item* item = Target(written).Find(screen);
  return item && item->in_sight() ? screen.PointOn(*item, events) : std::nullopt;
}

// Whether a stone or a pit is about two of the dog's boxes ahead, or nearer.
bool MustJump(const Screen& screen) {
  const Item* dog = Target("Dog/Box").Find(screen);
  return dog && std::ranges::any_of(screen.items(), [&](const Item& item) {
           if (item.node->name != "DogTrigger" || item.rect.size().x > 2 * dog->rect.size().x) return false;
           const float gap = (item.rect.min.x - dog->rect.max.x) / dog->rect.size().x;
           return gap > -1 && gap < 1.6f;
         });
}

// Deals with whatever has stopped the walk, and gives whether there was anything.
bool Attend(Session& session, const Screen& screen) {
  for (const char* control : {"@ButtonComplete", "@ButtonOnce", "Introduction/bg/GoOn",
                              "@OnClickButtonContinue", "@OnClickButtonLeft", "ImageTip", "@OnFeedClick"})
    if (const auto point = Reach(screen, control)) return Tap(session, *point), true;
  // A card answers at a distance in the walk's camera units, which grow with the screen: a share of its
  // height reaches it on the largest tablet as on a phone.
  if (const auto card = Reach(screen, "Blank/Parent", kDragEvents))
    return Drag(session, *card, *card - Vec2(0.4f * ScreenSize().y, 0), 0.3f), true;
  if (const auto swim = Reach(screen, "PetGameUI/Swim")) return Drag(session, *swim, *swim, 0.3f), true;
  return false;
}

void Strike(Session& session, const char* key) {
  FeedKey(key, true);
  session.Step();
  FeedKey(key, false);
}

}  // namespace

void WalkTheDog(Session& session, const Target& goal) {
  std::string metres;
  for (const double end = Time().real_time + kPatienceSeconds; Time().real_time < end;) {
    const Screen screen;
    if (goal.InSight(screen)) return FeedKey("right", false), session.Step();
    if (Attend(session, screen)) continue;
    const Item* progress = Target("Progress/Metres").Find(screen);
    const bool standing = progress && std::exchange(metres, progress->text->text()) == progress->text->text();
    // The jump comes first, since running against a stone hurts.
    if (MustJump(screen)) Strike(session, "space");
    if (standing) {
      FeedKey("right", false);
      session.Step();
      FeedKey("right", true);
    }
    session.Step(kStrideFrames);
  }
  throw Failure("after {} seconds of walking, {}", kPatienceSeconds, goal.Obstacle(Screen()));
}

}  // namespace sixkeys::playtest
