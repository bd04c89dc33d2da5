#pragma once

#include <map>
#include <string>

#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// Stopwatches that the Lua game starts and ends by kind; nothing reads the times yet.
class HOTFIXABLE LoadingTimeManager : public RuvuZuve::MonoSingleton<LoadingTimeManager> {
 public:
  LoadingTimeManager() = default;

  void LogUpStart(const std::string& type);
  void LogUpEnd(const std::string& type);

  /// The local time, in microseconds since 1970, at which each kind was started.
  std::map<std::string, std::int64_t> startLoadingTimeDic;
};
