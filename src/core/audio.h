// Music and sound. Pages ask AudioManager; EffectSoundManager gives each sound a source of its own, on itself
// or on the page that owns the sound, and applies the settings.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace sixkeys {

class AudioSource;

// Each is the clip of the same name in content/sounds/. In a chapter's steps None stops the music and NO_NO
// keeps it.
ENUM(EffectSoundType, None, TIAOMANBEIJING, FANGJIANBUZHI, CHOUPAI, WEIWANDAIXU, SOUYEQINGCHENGLIAOJIAO,
     SHOUYEXIARIYEWAN, CHANGPIANJIYINYUE, DAKAIXINFENG, FAPAI, JIAXINDONGZHI, KAIGUAN, KAIGUANANNIU, XIPAI,
     XIAOXIFASONG, XIAOXITIXING, ZHUBAN, DAYINZHAOPIAN, GOUWU, HUANZHUANG, PAIZHAO, YINYUEJIE, GENZONG,
     HUIJIA, ZHAODONGXI, CHAPTER7, FEIJIHUAGUO, DAODAJINGDONG, SHUAXIN, DIJIUZHANG, DISHIZHANG,
     HUANZHUANG_RIXI, KAIMEN, DISHIYIZHANG_RENSHENG, DISHIYIZHANG_SHUQING, DISHIYIZHANG_SHUHUAN, XIANGQIN,
     GEDANV, JICHENV, XINJINV, GUODUYE, SHAOKAO, TIAOMANPEIYUE, LANGRENSHABEIJINGYIN, SHA, DISHIBAZHANG,
     DISHIJIUZHANG_BG, DIERSHIZHANG_BG, MAOMIJIAOSHENG, ChouJiangYinyue, ChouZhong, ZhuanPan, PetAnniu,
     PetBgMuisc, PetFanpai, PetGouliang, PetWeiqu, PetYouYong, PetJump, XiangJiSound, QiaoMen,
     Dianhuadudusheng, NO_NO, hasgh_bynow, viv_vxp78, JazzPianoBgm, DuetBalladBgm);

enum class SoundKind { kMusic = 1, kEffect = 2 };

// The members for which has_clip is false, but for None and NO_NO, which only steer the music. Lint reports
// them, so that a name added to the list without its file in content/sounds/ is found before a page plays it.
List<std::string> SoundsWithoutClips(const std::function<bool(const std::string&)>& has_clip);

class EffectSoundManager : public Component {
 public:
  static inline Ref<EffectSoundManager> _EffectSoundManager;

  // On a source of its own. New music replaces the old.
  void PlayMusic(EffectSoundType sound, SoundKind kind, bool loop);
  // An effect that is not started again while it plays. Given an owner, it belongs to that page: it ends when
  // the page is hidden or destroyed, as the page's other sounds do, rather than ringing on over the next one.
  void PlayOnlyMusic(EffectSoundType sound, float volume, bool loop, Ref<Node> owner = {});
  // Stops it if it loops.
  void StopAudioSound(EffectSoundType sound);
  void StopAllMusicSound();
  void StopAllEffects();
  // Gives every source the volume that the settings and the mute ask for.
  void UpdateSound();
  void SetMute(bool muted);

 private:
  struct Voice {
    Ref<AudioSource> source;
    EffectSoundType sound;
    SoundKind kind;
    bool loop = false, exclusive = false;
    float volume = 1;
  };

  void OnCreated() override { _EffectSoundManager = this; }
  void OnStarted() override;
  void Play(Voice voice, Ref<Node> owner = {});
  // Forgets the voices whose sources went with their page.
  void ForgetOrphans();
  float VolumeOf(const Voice& voice) const;
  template <class Test>
  void StopWhere(Test test);
  void DeletAudioSound();

  List<Voice> voices_;
  bool muted_ = false;
};

class AudioManager : public Component {
 public:
  static inline Ref<AudioManager> Instance;
  EffectSoundType Cur_PlaySoundType = EffectSoundType::None;

  // The track that is playing already goes on from where it is.
  void NewPlayBGAudio(EffectSoundType track);
  void NewStopBGAudio();
  void NewPlayAudioEffect(EffectSoundType effect);
  void ClearEffct();
  void SetMute(bool isMute);

 private:
  void OnCreated() override { Instance = this; }
};

// The short way to say it. They do nothing where there is no audio manager, as in a page's own test.
// PlayBackground takes None for silence and NO_NO for no change.
void PlayBackground(EffectSoundType track);
void StopBackground();
void PlayEffect(EffectSoundType effect);

}  // namespace sixkeys
