#pragma once

#include <atomic>

/// Libraries of the system that the program opens on their first use rather than at its start,
/// so that those the first frame does not need cost nothing before it. Each is named by its file
/// ("libcurl.so.4"), which the packages of the build install, and is never closed. Usable from any
/// thread.
namespace SystemLibraries {

/// The entry, opening its library when it is not open yet. Throws `InvalidProgramError` naming the
/// library when it or the entry is missing.
void* FindEntry(const char* file, const char* entry);

/// A function type without its `noexcept`, which C libraries' headers may give in C++.
template <class T>
struct Plain {
  using type = T;
};
template <class R, class... Args>
struct Plain<R(Args...) noexcept> {
  using type = R(Args...);
};
template <class R, class... Args>
struct Plain<R(Args..., ...) noexcept> {
  using type = R(Args..., ...);
};

/// Where one entry of a library is, found on first use and kept.
class EntryAddress {
 public:
  constexpr EntryAddress(const char* file, const char* name) : file_(file), name_(name) {}

  void* Get() const {
    void* entry = entry_.load(std::memory_order_acquire);
    if (!entry) {
      entry = FindEntry(file_, name_);
      entry_.store(entry, std::memory_order_release);
    }
    return entry;
  }

 private:
  const char* file_;
  const char* name_;
  mutable std::atomic<void*> entry_ = nullptr;
};

}  // namespace SystemLibraries

template <class Signature>
class SystemEntry;

/// One C entry point of a system library, bound by name on its first call.
template <class R, class... Args>
class SystemEntry<R(Args...)> {
 public:
  constexpr SystemEntry(const char* file, const char* name) : address_(file, name) {}

  R operator()(Args... args) const {
    return reinterpret_cast<R (*)(Args...)>(address_.Get())(args...);
  }

 private:
  SystemLibraries::EntryAddress address_;
};

/// The same for an entry that takes further arguments after its named ones, as C's `...` does.
template <class R, class... Args>
class SystemEntry<R(Args..., ...)> {
 public:
  constexpr SystemEntry(const char* file, const char* name) : address_(file, name) {}

  template <class... More>
  R operator()(Args... args, More... more) const {
    return reinterpret_cast<R (*)(Args..., ...)>(address_.Get())(args..., more...);
  }

 private:
  SystemLibraries::EntryAddress address_;
};

/// Binds the entry that `function` declares, with the signature of that declaration in the
/// library's own header, so that the two cannot drift apart:
///
///     SYSTEM_CALL("libcurl.so.4", curl_easy_init)();
///
/// (An attribute of the declaration, such as the one that asks for a null last argument, does not
/// belong to its type and is left out.)
#define SYSTEM_CALL(file, function)                                                         \
  ([]() -> const auto& {                                                                    \
    _Pragma("GCC diagnostic push");                                                         \
    _Pragma("GCC diagnostic ignored \"-Wignored-attributes\"");                             \
    static constinit SystemEntry<SystemLibraries::Plain<decltype(::function)>::type> entry( \
        file, #function);                                                                   \
    _Pragma("GCC diagnostic pop");                                                          \
    return entry;                                                                           \
  }())
