#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/error.h"
#include "reflect/annotations.h"

/// The base of whatever a script, a callback or a routine can hold. Its life is counted by the
/// `Ref`s that point at it, from any thread; the last one to go deletes it. Scene objects and
/// components can also be destroyed before that: they then report `IsAlive() == false`, and every
/// `Ref` to them tests false, while their memory stays valid for as long as one is held.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// False once the object was destroyed. Objects that have no such notion are alive while held.
  virtual bool IsAlive() const { return true; }

  /// The readable name of the dynamic type, such as "Engine.SceneObject".
  std::string TypeName() const;

  /// Kept by the script binding: where it holds this object, or -1. It checks the value before use.
  std::int32_t& ScriptEntry() const noexcept { return scriptEntry_; }

 private:
  template <class T>
  friend class Ref;

  void AddReference() const noexcept { references_.fetch_add(1, std::memory_order_relaxed); }
  bool TryAddReference() const noexcept {
    std::int32_t count = references_.load(std::memory_order_relaxed);
    while (count > 0) {
      if (references_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) {
        return true;
      }
    }
    return false;
  }
  void DropReference() const noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  mutable std::atomic<std::int32_t> references_ = 0;
  mutable std::int32_t scriptEntry_ = -1;
};

namespace Reflect {

/// "Engine.SceneObject" for a reflected type; the compiler's name otherwise.
std::string ReadableName(const std::type_info& type);

[[noreturn]] void ThrowMissing(const std::type_info& type, bool destroyed);

}  // namespace Reflect

/// A counted pointer to an `Object`. It tests false when empty and when its object was destroyed,
/// and going through it then throws `MissingObjectError`, in every build. Two `Ref`s are equal
/// when they point at the same object; a destroyed object also equals `nullptr`.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}

  /// Adds a reference to an object that may already be held elsewhere.
  explicit Ref(T* object) noexcept : object_(object) {
    if (object_) object_->AddReference();
  }

  Ref(const Ref& other) noexcept : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) noexcept : Ref(other.Get()) {}

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(Ref<U>&& other) noexcept : object_(other.Release()) {}

  ~Ref() {
    if (object_) object_->DropReference();
  }

  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// The object, destroyed or not; null when empty.
  T* Get() const noexcept { return object_; }

  T* operator->() const {
    if (!*this) Reflect::ThrowMissing(typeid(T), object_ != nullptr);
    return object_;
  }
  T& operator*() const { return *operator->(); }

  explicit operator bool() const noexcept { return object_ && object_->IsAlive(); }

  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    return static_cast<const Object*>(object_) == static_cast<const Object*>(other.Get());
  }
  bool operator==(std::nullptr_t) const noexcept { return !*this; }

  /// The same object as a `U`, or an empty `Ref` when it is no `U`.
  template <class U>
  Ref<U> As() const noexcept {
    return Ref<U>(dynamic_cast<U*>(object_));
  }

  /// Takes over a reference that `Release` gave up.
  static Ref Adopt(T* object) noexcept {
    Ref adopted;
    adopted.object_ = object;
    return adopted;
  }

  /// A reference to an object that may be on its way out: empty when its last reference is
  /// already gone. For registries that know objects without holding them.
  static Ref Lock(T* object) noexcept {
    Ref locked;
    if (object && object->TryAddReference()) locked.object_ = object;
    return locked;
  }

  /// Gives up this reference without dropping it.
  T* Release() noexcept { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// True for the `Ref`s, whatever they point at.
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

/// A `Ref` to an object that the caller holds some other way, such as `this`.
template <class T>
Ref<T> RefTo(T* object) noexcept {
  return Ref<T>(object);
}

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.Get()); }
};
