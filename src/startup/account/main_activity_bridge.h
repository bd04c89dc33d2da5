#pragma once

#include "reflect/annotations.h"

/// Puts the game's main activity on the platform bridge, where `KavoFarmPelkManager` asks it for
/// the device's model; the method is answered by the "MainActivity" native library. Called once
/// when the client is put together, before the first frame.
class HOST_ONLY MainActivityBridge {
 public:
  static void Register();
};
