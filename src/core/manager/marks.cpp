// The small things that the archive remembers: settings, tips seen, the day's card, the album.
#include "core/audio.h"
#include "core/config_data.h"
#include "core/game_data_controller.h"
#include "core/game_manage.h"
#include "engine/ui/canvas.h"

namespace sixkeys {
namespace {

// T is deduced from the field alone, so the value may be of another type that converts to it, such
// as a string for an optional string. Each call saves the whole archive; setters of several fields
// therefore assign the others directly and pass only the last one through here.
template <class T>
void Remember(T& field, std::type_identity_t<T> value) {
  field = std::move(value);
  Game().GameSaveArchiveData();
}

}  // namespace

// UpdateSound is not handed the new setting, so the archive has to hold it first.
void GameManage::SaveMusicData(bool isOpen) {
  Remember(ArchiveData.Music, isOpen);
  EffectSoundManager::_EffectSoundManager->UpdateSound();
}

void GameManage::SaveSoundData(bool isOpen) {
  Remember(ArchiveData.Sound, isOpen);
  EffectSoundManager::_EffectSoundManager->UpdateSound();
}

void GameManage::SaveSummerFlaming(bool isOpen, std::string SwitchTime) {
  ArchiveData.isOpenSummerFlaming = isOpen;
  Remember(ArchiveData.SwitchSummerFlamingTime, std::move(SwitchTime));
}

void GameManage::SaveClosePlayerChatTips() { Remember(ArchiveData.isClosePlayerChatTips, true); }
void GameManage::SaveDressUpData(DressUpInfo outfit) { Remember(ArchiveData.DressUpData, outfit); }
void GameManage::SaveIsScore() { Remember(ArchiveData.isScore, true); }
void GameManage::Save_comChapter(int comChapter) { Remember(ArchiveData.comChapter, comChapter); }
void GameManage::AddEnterGameNum() { Remember(ArchiveData.EnterGameNum, ArchiveData.EnterGameNum + 1); }
void GameManage::CircleOfFriendsEnd() { Remember(ArchiveData.isNeedCircleOfFriends, true); }
void GameManage::SaveFanWaiGuide() { Remember(ArchiveData.IsFanWaiGuide, true); }
void GameManage::SaveOpenFanWai() { Remember(ArchiveData.OpenFanWai, GameDataController::ListedFanWai()); }

// The type only ever rises: after 2, a call with 1 changes nothing and skips the write.
void GameManage::UpdateAlbumTipsType(int type) {
  if (type > ArchiveData.AlbumTipsType) Remember(ArchiveData.AlbumTipsType, type);
}

// The card, its orientation and its time go out in one write. IsTipsOpenTarotCard later judges by
// that time.
void GameManage::SaveTarotCardData(int ID, bool isPositive, std::string lastOpenCardTime) {
  ArchiveData.TarotCardID = ID;
  ArchiveData.isPositive = isPositive;
  Remember(ArchiveData.lastOpenCardTime, std::move(lastOpenCardTime));
}

bool GameManage::IsTipsOpenTarotCard() const {
  return ConfigData::IsExceedOneDay(ArchiveData.lastOpenCardTime.value_or(""));
}

// With PhotoNum at 7 this gives Screenshot7.png until JoinAlbum raises the number. RemoveAlbum
// does not lower it, so deleting a picture does not free its name for reuse.
std::string GameManage::GetScreenshotIconName() const {
  return fmt::format("Screenshot{}.png", ArchiveData.PhotoNum);
}

// Centres the scaled layout across the screen and leaves out the button bar below. At scale 1 on a
// 1442 by 2208 screen the width is 1242, the height 2208 - 353 = 1855, the side margin 100 and the
// bottom 353.
CaptureScreenData GameManage::GetCaptureScreenData() const {
  constexpr float kLayoutWidth = 1242, kButtonBarHeight = 353;
  const int width = static_cast<int>(Cur_scaleFactor * kLayoutWidth);
  const float bottom = Cur_scaleFactor * kButtonBarHeight;
  return {width, static_cast<int>(ScreenSize().y - bottom), (ScreenSize().x - width) / 2, bottom};
}

void GameManage::JoinAlbum(int key, std::string file_name) {
  ArchiveData.Album[key] = std::move(file_name);
  Remember(ArchiveData.PhotoNum, ArchiveData.PhotoNum + 1);
}

// Only the record goes; the picture's file is left, and its name is returned for the caller. An
// unknown key gives an empty name and no write.
std::string GameManage::RemoveAlbum(int key) {
  if (!ArchiveData.Album.Contains(key)) return {};
  const std::string file_name = ArchiveData.Album.At(key);
  ArchiveData.Album.Remove(key);
  GameSaveArchiveData();
  return file_name;
}

}  // namespace sixkeys
