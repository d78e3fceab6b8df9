// The desktop's rewarded video: a full-screen card with a countdown and a close button. When a script decides
// the outcome there is no card, only the messages. Either way it speaks to the game as the SDK does.
#pragma once

#include <string>

namespace sixkeys {

bool HasRewardedVideo();
void ShowRewardedVideo();
// To the game's receiver, in the next frame.
void SendSdkMessage(std::string method, std::string text = "");

}  // namespace sixkeys
