#pragma once

#include <map>
#include <string>

#include "base/date_time.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// Stopwatches that the Lua game starts and ends by kind; nothing reads the times yet.
class HOTFIXABLE LoadingTimeManager : public RuvuZuve::MonoSingleton<LoadingTimeManager> {
 public:
  LoadingTimeManager() = default;

  void LogUpStart(const std::string& type);
  void LogUpEnd(const std::string& type);

  /// The local date and time at which each kind was started.
  std::map<std::string, DateTime> startLoadingTimeDic;
};
