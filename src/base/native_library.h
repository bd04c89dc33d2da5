#pragma once

#include <atomic>
#include <string>

/// The native libraries, loaded by name on first use and never unloaded. Usable from any thread.
namespace NativeLibraries {

/// The owning form of `NativeHost`.
struct Host {
  std::string dataFolder;
  std::string packageFolder;
  std::string appVersion;
  void (*log)(int level, const char* message) = nullptr;
};

/// Sets what libraries loaded from now on are told about the process.
void SetHost(Host host);

/// What `SetHost` last set.
Host CurrentHost();

/// Has `library` loaded from `file` in place of lib/lib<library>.so. A library already in use
/// is bound afresh on the next call of each entry, and started again when it is loaded.
void Substitute(const std::string& library, const std::string& file);

/// Takes back every `Substitute`: each library comes from lib/lib<library>.so again, from the
/// next call of its entries on.
void RemoveSubstitutes();

/// Counts the changes of the libraries behind the names; an entry bound before the latest change
/// is looked up again.
unsigned BindingGeneration();

/// Starts every library loaded so far again, with the current host and deployment, as a new
/// process would start it. A library reads them only when it starts, so a process that moves to
/// another deployment or data folder (each test, with a server of its own) calls this after
/// `Deployment::Load` and `SetHost`.
void RestartLoaded();

/// Throws `InvalidProgramError` when the library or the entry is missing.
void* FindEntry(const char* library, const char* entry);

/// Copies a text that an entry returned, and releases it with `free`. Null gives the empty text.
std::string TakeText(char* text);

}  // namespace NativeLibraries

template <class Signature>
class NativeEntry;

/// One C entry point, bound by name on its first call:
///
///     constinit NativeEntry<int(const char*)> nimbra_switchplugin("nimbra",
///     "nimbra_switchplugin");
template <class R, class... Args>
class NativeEntry<R(Args...)> {
 public:
  constexpr NativeEntry(const char* library, const char* name) : library_(library), name_(name) {}

  R operator()(Args... args) const {
    const unsigned generation = NativeLibraries::BindingGeneration();
    // The generation is stored after the entry: whoever sees it current sees that entry.
    void* entry = generation_.load(std::memory_order_acquire) == generation
                      ? entry_.load(std::memory_order_relaxed)
                      : nullptr;
    if (!entry) {
      entry = NativeLibraries::FindEntry(library_, name_);
      entry_.store(entry, std::memory_order_relaxed);
      generation_.store(generation, std::memory_order_release);
    }
    return reinterpret_cast<R (*)(Args...)>(entry)(args...);
  }

 private:
  const char* library_;
  const char* name_;
  mutable std::atomic<void*> entry_ = nullptr;
  // One behind the first generation, so that the first call binds.
  mutable std::atomic<unsigned> generation_ = ~0u;
};

/// Binds the entry that `function` declares, with that declaration's signature. The declaration
/// comes from the library's own entry header, so the two sides cannot drift apart:
///
///     NATIVE_CALL("nimbra", nimbra_switchplugin)(name.c_str());
#define NATIVE_CALL(library, function)                                            \
  ([]() -> const auto& {                                                          \
    static constinit NativeEntry<decltype(::function)> entry(library, #function); \
    return entry;                                                                 \
  }())
