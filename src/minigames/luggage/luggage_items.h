// One piece of luggage in its three forms: in the room, as an icon in the box, and in the suitcase.
#pragma once

#include "engine/engine.h"
#include "home/room/item_drag.h"

namespace sixkeys {

// In the room. A ghost of it follows the finger, to be dropped on whatever is tagged PUL_box.
class Chapter8_DragItem : public Component, public PointerHandler {
 public:
  int ID = 0;
  Template Show_Pre, InBoxShow_Pre, PutInBoxShow_Pre;
  Picture InBoxShow_Sprite, PutInBoxShow_Sprite;
  FIELDS(ID, Show_Pre, InBoxShow_Pre, PutInBoxShow_Pre, InBoxShow_Sprite, PutInBoxShow_Sprite);

  void NotifyActiveDrag() { SetPacked(false); }
  void ProhibitedDrag() { SetPacked(true); }
  Picture CasePicture() const;
  Vec2 CaseSize() const;

 private:
  unsigned HandledEvents() const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnDisabled() override { DropGhost(); }
  void CreateGhost();
  void DropGhost();
  void SetPacked(bool packed);
  void Dim(bool dim);

  bool isCanDrag = true;
  Ref<Node> Show_Image;
  Vec2 offset;
};

class Box_MinIcon : public Component {
 public:
  void SetMinIconID(int id, Picture sprite);

 private:
  void Remove();
  METHODS(Remove);

  int minIconID = 0;
};

// The handle at a picture's upper right corner.
class Resize : public Component, public PointerHandler {
 public:
  void SetData(const Ref<Node>& inContent, float sizeMin, float sizeMax);

 private:
  // It takes the click too, so that a tap on it is not one on the picture.
  unsigned HandledEvents() const override { return kPressEvents | kClickEvents | kDragEvents; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  Ref<Node> content;
  float minSize = 0.5f, maxSize = 2;
  Vec2 initSizeDelta, originalSizeDelta, originalLocalPointerPosition;
};

// In the suitcase. A tap shows its handles.
class BaggageItem : public Component, public ItemDragListener {
 public:
  void SetData(int id, Picture sprite, Vec2 size);
  void ClearOperate() { ShowHandles(false); }

 private:
  void PointerClick(const DragParameterObject&) override;
  void EndDrag(const DragParameterObject&) override;
  void Delete();
  void ShowHandles(bool shown);

  Ref<Resize> resize;
  Ref<Node> deleteButton, wireframe;
  float minSize = 0.5f, maxSize = 2;
  FIELDS(resize, deleteButton, wireframe, minSize, maxSize);
  METHODS(Delete);

  int ID = 0;
  bool isOperating = false;
};

}  // namespace sixkeys
