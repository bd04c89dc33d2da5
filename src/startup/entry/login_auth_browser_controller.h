#pragma once

#include "startup/entry/base_browser_controller.h"

/// Marks the browser build's sign-in page panel, which the core component places on the game
/// canvas when the Lua game asks for it. Main thread.
class LoginAuthBrowserController : public BaseBrowserController {};
