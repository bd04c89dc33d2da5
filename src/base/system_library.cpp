#include "base/system_library.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <map>
#include <mutex>
#include <string>

#include "base/error.h"

namespace SystemLibraries {
namespace {

struct State {
  std::mutex mutex;
  std::map<std::string, void*> handles;
};

State& TheState() {
  static State& state = *new State;
  return state;
}

}  // namespace

void* FindEntry(const char* file, const char* entry) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  void*& handle = state.handles[file];
  if (!handle) handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    state.handles.erase(file);
    throw InvalidProgramError(fmt::format("cannot load the library {}: {}", file, dlerror()));
  }
  void* address = dlsym(handle, entry);
  if (!address)
    throw InvalidProgramError(fmt::format("the library {} has no entry {}", file, entry));
  return address;
}

}  // namespace SystemLibraries
