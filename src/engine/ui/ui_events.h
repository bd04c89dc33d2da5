#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// The events that UI controls raise: a click, a toggle's new state, a dropdown's new choice, an
/// input field's new text, a slider's or scrollbar's new value. Listeners run in the order added;
/// one that fails is logged and the others still run. A listener may add or remove listeners
/// while the event runs; the change counts from the next raise. Main thread.
namespace Engine {

class UiEventBase : public Object {
 public:
  virtual int GetListenerCount() const = 0;
  virtual void RemoveAllListeners() = 0;

 protected:
  HOST_ONLY static void Report(const std::exception& failure);
};

template <class... Args>
class UiEventOf : public UiEventBase {
 public:
  using Listener = Callback<void(Args...)>;

  void AddListener(const Listener& listener) {
    if (listener) listeners_.push_back(listener);
  }
  void RemoveListener(const Listener& listener) { std::erase(listeners_, listener); }
  int GetListenerCount() const override { return static_cast<int>(listeners_.size()); }
  void RemoveAllListeners() override { listeners_.clear(); }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    const std::vector<Listener> running = listeners_;
    const Ref<UiEventBase> keep = RefTo<UiEventBase>(this);
    for (const Listener& listener : running) {
      try {
        listener(args...);
      } catch (const std::exception& failure) {
        Report(failure);
      }
    }
  }

 private:
  std::vector<Listener> listeners_;
};

/// A click of a button.
class UiEvent : public UiEventOf<> {};
class ToggleEvent : public UiEventOf<bool> {};
class DropdownEvent : public UiEventOf<int> {};
class InputFieldChangeEvent : public UiEventOf<std::string> {};
class SliderEvent : public UiEventOf<float> {};

}  // namespace Engine
