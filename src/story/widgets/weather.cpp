/*
 * Animates raindrops and twinkling stars with routines. The first start calls Begin, and a later
 * enabling stops what runs and calls Begin afresh. For rain, Begin launches one WaterDrop::Drop
 * per node, half a second apart. For stars, it creates the nodes only while there are none, from
 * the template or an earlier run, then hands the list to Blink.
 */
#include "story/widgets/weather.h"

#include "story/tools/fades.h"

namespace sixkeys {
namespace {

void ShowAtNativeSize(const Ref<Image>& image, const Picture& picture) {
  image->picture = picture;
  image->SetNativeSize();
}

int AroundZero(float span) {
  const int half = static_cast<int>(span / 2);
  return Random().Integer(-half, half);
}

}  // namespace

COMPONENT(Raindrop, Component);
COMPONENT(StarrySky, Component);

void Ambience::OnStarted() {
  running_ = true;
  Begin();
}

// Does nothing before OnStarted, or the first showing would call Begin twice. Without the stop,
// two sets of routines would move the same nodes.
void Ambience::OnEnabled() {
  if (!running_) return;
  StopAllRoutines();
  Begin();
}

Routine WaterDrop::Drop(WaterDrop drop) {
  const Ref<Node> node = drop._image->node();
  // Kept here, since the node's position may read back a hair off and never arrive.
  Vec2 position = drop._origin;
  node->SetLocalPosition(position);
  ShowAtNativeSize(drop._image, drop._sprites[0]);
  while (node) {
    // Exact equality works because the last step lands on the end point itself. At speed 100 a
    // fall of 250 goes 100, 200, 250: three steps of 0.25 seconds, and the fourth pass plays the
    // splash.
    if (position == drop._endPoint) {
      for (int frame = 1; frame < drop._sprites.count(); ++frame) {
        ShowAtNativeSize(drop._image, drop._sprites[frame]);
        co_await Seconds(0.2f);
      }
      ShowAtNativeSize(drop._image, drop._sprites[0]);
      node->SetLocalPosition(position = drop._origin);
    } else {
      node->SetLocalPosition(position = MoveTowards(position, drop._endPoint, drop._speed));
      co_await Seconds(0.05f);
    }
    co_await Seconds(0.2f);
  }
}

Routine Raindrop::ArtificialRainfall() {
  for (int i = 0; i < _originList.count(); ++i) {
    Start(WaterDrop::Drop({_dian[i], _originList[i], _endpointList[i], _sprites, _speed}));
    co_await Seconds(0.5f);
  }
}

// One counter indexes all three lists, and Drop reads picture 0 at once.
void Raindrop::Lint() const {
  if (_sprites.empty() || _dian.size() != _originList.size() || _dian.size() != _endpointList.size())
    Fail("rain needs pictures, and a node, an origin and an end point for each drop");
}

void StarrySky::Begin() {
  if (_creationStarObjs.empty() && _starObjs.empty()) CreateStar();
  Start(Blink(_creationStarObjs.empty() ? _starObjs : _creationStarObjs));
}

void StarrySky::CreateStar() {
  for (int left = Random().Integer(_minStar, _maxStar + 1); left > 0; --left) {
    const Ref<Node> star = _starObjs.emplace_back(Node::Create("Star", node()));
    const Ref<Image> image = star->Add<Image>();
    image->picture = _star;
    image->takes_hits = false;
    star->SetLocalPosition(node()->rect().centre() +
                           Vec2{AroundZero(node()->size().x), AroundZero(node()->size().y)});
    const int side = Random().Integer(_minStarSize, _maxStarSize);
    star->SetSize({side, side});
  }
}

Routine StarrySky::Blink(List<Ref<Node>> stars) {
  const auto twinkle = [&](int index) {
    return GameTools::GlintTherr(stars[index], _refreshValeu, _chagerBlinkValue, _blinkIndex);
  };
  while (stars.count() >= 2) {
    for (int index = stars.count() - 1; index > 0; --index) {
      co_await Seconds(Random().Integer(40, 100) / 1000.f);
      Start(twinkle(index));
    }
    // The other stars are only started; waiting for star 0 paces the cycles.
    co_await twinkle(0);
    if (!stars[0]) break;
    Log("再次闪烁");
  }
}

}  // namespace sixkeys
