// Rain and stars. Both run by themselves whenever they are shown, and end with their page.
#pragma once

#include "engine/engine.h"

namespace sixkeys {

// Runs from its start, and afresh each time it is shown again.
class Ambience : public Component {
 public:
  void OnStarted() override;
  void OnEnabled() override;

 private:
  virtual void Begin() = 0;
  bool running_ = false;
};

// One drop, which falls, splashes and falls again.
struct WaterDrop {
  static Routine Drop(WaterDrop drop);

  Ref<Image> _image;
  Vec2 _origin, _endPoint;
  List<Picture> _sprites;  // The drop, then the frames of its splash.
  float _speed = 0;        // Units a step; there are four steps a second.
};

// Entry i of `_dian`, `_originList` and `_endpointList` describes drop i. They start half a second apart.
class Raindrop : public Ambience {
 public:
  List<Vec2> _originList, _endpointList;
  List<Picture> _sprites;
  List<Ref<Image>> _dian;
  float _speed = 100;
  FIELDS(_originList, _endpointList, _sprites, _dian, _speed);

  void Lint() const override;

 private:
  void Begin() override { Start(ArtificialRainfall()); }
  Routine ArtificialRainfall();
};

// Scatters stars over its rectangle, unless the template places them, and makes them twinkle in turn.
class StarrySky : public Ambience {
 public:
  Picture _star;
  int _blinkIndex = 0;  // Blinks of each star in a cycle; with 0 each blinks on its own for ever.
  int _minStar = 0, _maxStar = 0, _minStarSize = 0, _maxStarSize = 0;
  float _refreshValeu = 0.00001f, _chagerBlinkValue = 200;
  List<Ref<Node>> _creationStarObjs;
  FIELDS(_star, _blinkIndex, _minStar, _maxStar, _minStarSize, _maxStarSize, _refreshValeu, _chagerBlinkValue,
         _creationStarObjs);

 private:
  void Begin() override;
  void CreateStar();
  Routine Blink(List<Ref<Node>> stars);

  List<Ref<Node>> _starObjs;
};

}  // namespace sixkeys
