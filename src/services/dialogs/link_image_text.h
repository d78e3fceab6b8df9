// A text with links, `<a href=TARGET>label</a>`, and inline pictures, `<quad name=ui/petal size=48 width=1
// />`. Set it like any text; by the end of the frame it reads back as it is drawn, without this markup.
#pragma once

#include <functional>

#include "engine/input/pointer.h"
#include "engine/ui/text.h"

namespace sixkeys {

struct HrefInfo {
  size_t startIndex = 0, endIndex = 0;  // Bytes of the drawn text.
  std::string name;                     // The target.
  List<Rect> boxes;                     // One for each line, in the node's space.
};

class LinkImageText : public Text, public PointerHandler {
 public:
  LinkImageText() { takes_hits = true; }

  Signal<std::string> onHrefClick;
  std::function<Picture(std::string_view name)> funLoadSprite = Picture::Named;
  FIELDS(onHrefClick);

  List<HrefInfo> GetHrefInfos() const;

  void OnEnabled() override { OnUpdate(); }
  void OnUpdate() override;
  void OnResized() override { PlacePictures(); }
  unsigned HandledEvents() const override { return kClickEvents; }
  void OnClick(const PointerEvent& event) override;

 private:
  struct InlinePicture {
    size_t start = 0, end = 0;  // Of the blank that keeps its place.
    Ref<Image> image;
  };

  void ReadMarkup(const std::string& markup);
  void AppendWithPictures(const std::string& markup);
  void AppendPicture(const std::string& name, std::string_view size);
  void PlacePictures();

  std::string m_OutputText;
  List<HrefInfo> m_HrefInfos;
  List<InlinePicture> pictures_;
};

}  // namespace sixkeys
