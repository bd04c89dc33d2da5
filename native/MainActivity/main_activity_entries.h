#pragma once

// The game's own main activity "com.corvane.kavofarm.MainActivity", of which the client needs
// only the static method "GetModel". The client's platform bridge forwards that method here.

#include "base/native_host.h"

/// The device's model, or "" when the machine does not say; the caller frees the text.
NATIVE_ENTRY char* MainActivity_GetModel();
