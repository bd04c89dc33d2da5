#pragma once

#include "reflect/annotations.h"

/// Puts the update service's platform class on the platform bridge, where `PorvinFunction` asks it
/// for the package's paths and facts and hands it packages to install. This machine has no package
/// manager: the paths and facts are read from the application context it is given (answering
/// "error" for a context that lacks them, as the platform does for one it cannot read), and
/// `installAPK` hands the package to the update library's installer, which records the request
/// and answers that nothing was installed. Called once when the client is put together, before
/// the first frame.
class HOST_ONLY CuTovikMobileBridge {
 public:
  static void Register();
};
