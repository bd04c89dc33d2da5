#include "reflect/hotfix.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

#include "reflect/registry.h"

namespace Reflect {
namespace {

// Readers take it only once a slot was seen set, so an operation without a hotfix pays nothing. It
// keeps a hotfix alive between the load of its address and the reference that the call takes.
std::shared_mutex& SlotMutex() {
  static std::shared_mutex& mutex = *new std::shared_mutex;
  return mutex;
}

}  // namespace

Ref<Hotfix> HotfixSlot::Get() const {
  const std::shared_lock lock(SlotMutex());
  return Ref<Hotfix>(hotfix_.load(std::memory_order_acquire));
}

void HotfixSlot::Set(Ref<Hotfix> hotfix) {
  Hotfix* replaced = nullptr;
  {
    const std::unique_lock lock(SlotMutex());
    replaced = hotfix_.exchange(hotfix.Release(), std::memory_order_acq_rel);
  }
  // Dropped outside the lock: it may be the function running now, and its end may run a script.
  Ref<Hotfix>::Adopt(replaced);
}

void RunConstructorHotfixes(Object& object, const std::type_info& made, HotfixSlot& own) {
  const Type* type = Find(made);
  if (!type) return;
  std::vector<HotfixSlot*> slots;
  if (own.IsSet()) slots.push_back(&own);
  for (const Type* base = type->Base(); base; base = base->Base()) {
    if (!base->isHotfixable) continue;
    for (const Method& constructor : base->constructors) {
      if (constructor.parameters == 0 && constructor.slot && constructor.slot->IsSet()) {
        slots.push_back(constructor.slot);
      }
    }
  }
  for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
    if (const Ref<Hotfix> hotfix = (*slot)->Get()) {
      // A constructor's hotfix gets the `Object` part and casts it to its own class.
      void* const arguments[] = {&object};
      hotfix->Call(arguments, nullptr);
    }
  }
}

}  // namespace Reflect
