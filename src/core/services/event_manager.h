#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"

/// A bus of named events whose listeners receive one text; in practice Lua functions, which the Lua
/// host turns into equal callbacks for the same function. A name's list keeps the order of
/// registration and, once made, stays even when empty. Failures of listeners reach the caller of
/// `Dispatch`. Main thread only.
class HOTFIXABLE EventManager : public RuvuZuve::MonoSingleton<EventManager> {
 public:
  using Listener = Callback<void(const std::string&)>;

  /// Appends `func` to the list of `eventsName`; a listener already there is logged and not added.
  void AddEventListener(const std::string& eventsName, Listener func);
  /// Whether `func` is in the list; throws `MissingKeyError` for a name without a list.
  bool CheckFuncRegisteredByEventsName(const std::string& eventsName, const Listener& func);
  /// Takes out the first equal listener, when there is one.
  void RemoveEventListener(const std::string& eventsName, const Listener& func);
  /// Empties the name's list and keeps it.
  void RemoveAllEventListeners(const std::string& eventsName);
  /// Calls the listeners in order, including any that a listener adds meanwhile.
  void Dispatch(const std::string& eventsName, const std::string& data);

  std::map<std::string, std::vector<Listener>> eventsDic;
};
