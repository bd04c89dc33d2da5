#pragma once

#include "engine/scene/scene_object.h"

/// What both switches of the in-game log viewer share. Main thread.
namespace ReportSwitch {

/// A debug build, or the stored "ShowReport" is "1".
bool WantsReport();

/// Moves the child "Reporter" of `owner` to the scene root and activates it; a missing child is
/// a `MissingObjectError`.
void ShowReporterOf(const Ref<Engine::SceneObject>& owner);

}  // namespace ReportSwitch
