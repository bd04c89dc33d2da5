#include "game/ui/ui_camera.h"

#include "core/facade/farm_application.h"

Ref<Engine::Camera> UiCamera() { return FarmApplication::One()->GetUICamera(); }
