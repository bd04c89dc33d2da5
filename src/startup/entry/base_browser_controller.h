#pragma once

#include "engine/scene/component.h"

/// Marks a panel of the browser and desktop builds that holds an embedded browser page. It has
/// nothing of its own; the panels are found by it. Main thread.
class BaseBrowserController : public Engine::Component {};
