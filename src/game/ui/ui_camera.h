#pragma once

#include "engine/ui/camera.h"

/// The camera that the UI canvas is drawn through, through the facade; none while the scene has
/// no UI camera.
Ref<Engine::Camera> UiCamera();
