#include "base/native_library.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "base/deployment.h"
#include "base/error.h"
#include "base/files.h"
#include "base/native_host.h"

namespace NativeLibraries {
namespace {

struct State {
  // Recursive: a library that logs while it starts may reach a listener that calls an entry.
  std::recursive_mutex mutex;
  Host host;
  std::map<std::string, std::string> substitutes;
  std::map<std::string, void*> handles;
};

std::atomic<unsigned> generation = 0;

State& TheState() {
  static State& state = *new State;
  return state;
}

void Start(void* handle, const Host& host) {
  // A test's write faults count the library's writes too, on the same plan.
  if (Files::WriteFaults* plan = Files::PlannedWriteFaults()) {
    const auto share =
        reinterpret_cast<void (*)(Files::WriteFaults*)>(dlsym(handle, "files_plan_write_faults"));
    if (share) share(plan);
  }
  const auto start =
      reinterpret_cast<void (*)(const NativeHost*)>(dlsym(handle, "native_library_start"));
  if (!start) return;
  const NativeHost record{.deploymentFile = Deployment::File().c_str(),
                          .dataFolder = host.dataFolder.c_str(),
                          .packageFolder = host.packageFolder.c_str(),
                          .appVersion = host.appVersion.c_str(),
                          .log = host.log ? host.log : +[](int, const char*) {}};
  start(&record);
}

void* Open(State& state, const std::string& library) {
  if (const auto known = state.handles.find(library); known != state.handles.end()) {
    return known->second;
  }
  const auto substitute = state.substitutes.find(library);
  const std::string file = substitute != state.substitutes.end()
                               ? substitute->second
                               : fmt::format("{}/lib/lib{}.so", Files::InstallFolder(), library);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    throw InvalidProgramError(fmt::format("cannot load the library {}: {}", library, dlerror()));
  }
  state.handles[library] = handle;
  Start(handle, state.host);
  return handle;
}

}  // namespace

Host CurrentHost() {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  return state.host;
}

void SetHost(Host host) {
  const std::lock_guard lock(TheState().mutex);
  TheState().host = std::move(host);
}

void Substitute(const std::string& library, const std::string& file) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  state.substitutes[library] = file;
  // Libraries stay loaded; the name is opened, and so started, afresh on its next use.
  if (state.handles.erase(library) > 0) ++generation;
}

void RemoveSubstitutes() {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  bool changed = false;
  for (const auto& [library, file] : state.substitutes) {
    changed = state.handles.erase(library) > 0 || changed;
  }
  state.substitutes.clear();
  if (changed) ++generation;
}

unsigned BindingGeneration() { return generation.load(std::memory_order_acquire); }

void RestartLoaded() {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  for (const auto& [library, handle] : state.handles) Start(handle, state.host);
}

void* FindEntry(const char* library, const char* entry) {
  const std::lock_guard lock(TheState().mutex);
  void* address = dlsym(Open(TheState(), library), entry);
  if (!address) {
    throw InvalidProgramError(fmt::format("the library {} has no entry {}", library, entry));
  }
  return address;
}

std::string TakeText(char* text) {
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return text ? text : "";
}

}  // namespace NativeLibraries
