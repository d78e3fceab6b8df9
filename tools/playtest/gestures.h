// What fingers do. Every gesture is fed to the engine as points on the screen, frame by frame.
#pragma once

#include "engine/ui/scroll_view.h"
#include "playtest/session.h"
#include "playtest/target.h"

namespace sixkeys::playtest {

void Tap(Session& session, Vec2 point);
void Drag(Session& session, Vec2 from, Vec2 to, float seconds);
// To and fro over all of the target, without lifting.
void Rub(Session& session, const Target& target);
// One seeded tap, double tap or drag, and a short pause.
void MonkeyGesture(Session& session);
// Now and then, in place of one of those: a long press, the wheel, a second finger, keys and typing, all
// of them jumbled together, or a press that slides off what it pressed and back.
void RoughGesture(Session& session);
void Monkey(Session& session, float seconds);

// The axis along which the view can be dragged: 1 (vertical) if it can, else 0.
int AxisOf(const ScrollView& view);
// One drag of at most a screenful that brings the view's bar nearer to `value`. Gives whether it moved.
bool ScrollTowards(Session& session, const Ref<ScrollView>& view, float value);
void Scroll(Session& session, const Target& target, float value);

}  // namespace sixkeys::playtest
