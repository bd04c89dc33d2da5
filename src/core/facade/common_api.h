#pragma once

#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// An empty scene singleton for the Lua game; a hotfix may give its constructor work.
class HOTFIXABLE CommonApi : public RuvuZuve::MonoSingleton<CommonApi> {
 public:
  CommonApi() = default;
};
