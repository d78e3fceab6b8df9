// Loading templates by their path, and the two pop-ups that pages open.
#pragma once

#include "engine/engine.h"

namespace sixkeys {
namespace GameTools {

// The template, loaded but not instantiated; empty when the path names none.
Template ResourcesLoadObj(const std::string& path);
// The same a frame later, and without the log.
Routine ResourcesLoadObjAsync(std::string path, Callback<Template> _endAction);

bool IsGetEasterEgg(int id);
// Opens nothing for an egg that is collected already, or has no row.
void OpenEasterEggPopUp(int id, const Ref<Node>& parent);
void OpenPublicWindow(const Ref<Node>& parent, std::string showStr, Action starAction = {},
                      Action endAction = {});

}  // namespace GameTools

namespace ToolExtensions {

// At once, not at the end of the frame.
void DestoryAllChildren(const Ref<Node>& parent);

}  // namespace ToolExtensions
}  // namespace sixkeys
