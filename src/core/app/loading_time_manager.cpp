/*
 * Keeps one start time per kind: starting a kind again overwrites its time, and ending one that
 * was not started does nothing.
 */
#include "core/app/loading_time_manager.h"

#include <chrono>

void LoadingTimeManager::LogUpStart(const std::string& type) {
  HOTFIX(LogUpStart, type);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  startLoadingTimeDic[type] =
      DateTime::Local(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void LoadingTimeManager::LogUpEnd(const std::string& type) {
  HOTFIX(LogUpEnd, type);
  startLoadingTimeDic.erase(type);
}
