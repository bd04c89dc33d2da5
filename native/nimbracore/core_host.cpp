/*
 * Holds the data folder and authority file behind one mutex; getters return copies, so a later
 * `Set` cannot alter a string already handed out.
 */
#include "nimbracore/core_host.h"

#include <mutex>

namespace CoreHost {
namespace {

std::mutex mutex;
std::string dataFolder;
std::string caFile;

}  // namespace

void Set(std::string folder, std::string authority) {
  const std::lock_guard lock(mutex);
  dataFolder = std::move(folder);
  caFile = std::move(authority);
}

std::string DataFolder() {
  const std::lock_guard lock(mutex);
  return dataFolder;
}

std::string CaFile() {
  const std::lock_guard lock(mutex);
  return caFile;
}

}  // namespace CoreHost
