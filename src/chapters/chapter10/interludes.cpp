// What happens between the days in Tokyo: everyone's posts, the chart of who is what to whom, and a birthday.
#include "core/audio.h"
#include "story/flow/page.h"
#include "story/tools/loading.h"

namespace sixkeys {

// Six posts, one at a time.
class CircleOfFriends_Controller : public TiaoMan_Controller_Chapter {
  static constexpr float kSecondsOnLastPost = 3;

  struct Post {
    Ref<Node> panel;
    std::string like_state;
    FIELDS(panel, like_state);
  };

  void Initial() override { _posts[0].panel->SetActive(true); }

  void But_Refresh() {
    if (Refresh_Index == _posts.count()) return Click_But_Next();
    PlayEffect(EffectSoundType::SHUAXIN);
    _posts[Refresh_Index - 1].panel->SetActive(false);
    _posts[Refresh_Index++].panel->SetActive(true);
    // The button stays under the finger, and a quick double tap would pass the new post unread.
    Find<Button>("Zoom_H_TiaoMan/Refresh")->HoldTaps();
    if (Refresh_Index < _posts.count()) return;
    // There is nothing left to refresh: the button now leaves the feed.
    Find<Text>("Zoom_H_TiaoMan/Refresh/Label")->SetText("继续");
    Delay(kSecondsOnLastPost, [this] { Click_But_Next(); });
  }

  void Click_Like() {
    const Post& post = _posts[Refresh_Index - 1];
    Get<Animator>()->Play(post.like_state);
    post.panel->Find("Image_bg/Image_xing_hui")->SetActive(false);
    // The words beside the heart no longer ask for what has been given.
    post.panel->Find<Text>("Image_bg/Ask")->SetText("已赞");
  }

  int Refresh_Index = 1;  // The post that is shown, from 1.

  List<Post> _posts;
  FIELDS(_posts);
  METHODS(But_Refresh, Click_Like);
};
COMPONENT(CircleOfFriends_Controller, TiaoMan_Controller_Chapter);

// A chart that draws itself. Chapter 20's has another `_state`.
class CharacterConnectionController : public TiaoMan_Controller_Chapter {
  void But_PlayAnim() {
    Get<Animator>()->Play(_state);
    Image_Play->SetActive(false);
  }
  void ShowAllImage() { ShowImage->SetActive(true); }
  void ShowImage_End() { Image_End->SetActive(true); }
  void NotifyPlayAnimEnd() { Click_But_Next(); }

  Ref<Node> ShowImage, Image_Play, Image_End;
  std::string _state = "CharacterConnection_Anim";
  FIELDS(ShowImage, Image_Play, Image_End, _state);
  METHODS(But_PlayAnim, ShowAllImage, ShowImage_End, NotifyPlayAnimEnd);
};
COMPONENT(CharacterConnectionController, TiaoMan_Controller_Chapter);

class Birthday_Controller : public TiaoMan_Controller_Chapter {
  static constexpr int kEasterEgg = 3;

  void But_Next() { Click_But_Next(); }
  void OpenSurprised() {
    Log("彩蛋");
    GameTools::OpenEasterEggPopUp(kEasterEgg, node());
  }
  METHODS(But_Next, OpenSurprised);
};
COMPONENT(Birthday_Controller, TiaoMan_Controller_Chapter);

}  // namespace sixkeys
