// Stepwise fades and blinks. Given a node, they act on its graphic or, if it has none, its alpha group.
#pragma once

#include "story/tools/steps.h"

namespace sixkeys::GameTools {

// From the present alpha, by `speed` every `refreshRate` seconds.
Routine FadeinFadeout(Ref<Node> tageObj, bool fadeinOrFadeout, float refreshRate = kEveryFrame,
                      float speed = 0.02f, Action endAction = {});
Routine FadeinFadeout(Ref<Graphic> tageImage, bool fadeinOrFadeout, float refreshRate = kEveryFrame,
                      float speed = 0.02f, Action endAction = {});
// From the far end, in 1 / `speed` seconds; all three numbers are scaled.
Routine FadeinFadeout(Ref<AlphaGroup> canvasGroup, bool fadeinOrFadeout, float refreshRate = kEveryFrame,
                      float speed = 1, Action endAction = {}, float delayTime = 0);
Routine FadeinFadeoutEvent(Ref<AlphaGroup> canvasGroup, bool fadeinOrFadeout, float refreshRate = kEveryFrame,
                           float speed = 1, Action endAction = {}, float delayTime = 0);
// The group form for any node or component, which is given a group if it has none.
Routine FadeIn(const Ref<SceneObject>& target, float speed = 1, Action endAction = {});
Routine FadeOut(const Ref<SceneObject>& target, float speed = 1, Action endAction = {});

// `index` whole blinks, or for ever with 0. Glint counts seconds; GlintTwo scales its waits; GlintTherr
// scales its steps and their waits, and shrinks the node as it fades.
Routine Glint(Ref<Node> tageObj, float refreshRate = kEveryFrame, float speed = 0.02f, int index = 0,
              Action endAction = {});
Routine GlintTwo(Ref<Node> tageObj, float refreshRate = kEveryFrame, float speed = 0.02f, int index = 0,
                 Action endAction = {});
Routine GlintTherr(Ref<Node> tageObj, float refreshRate = kEveryFrame, float speed = 1, int index = 0,
                   Action endAction = {});
Routine GlintInfinite(Ref<AlphaGroup> tageObj, float refreshRate, float speed, int index, Action endAction);

// Endless. The group form is scaled, and rests `interval` at each turn.
Routine GlintInfinite(Ref<Node> tageObj, float refreshRate = kEveryFrame, float speed = 0.02f);
Routine GlintInfinite(Ref<AlphaGroup> tageObj, float refreshRate = kEveryFrame, float interval = 0,
                      float speed = 1);
// A text, between the alphas `a` and 1.
Routine GlintInfinite2(Ref<Node> tageObj, float refreshRate, float speed, float a);

}  // namespace sixkeys::GameTools
