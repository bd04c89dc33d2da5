/*
 * Keeps a list of listeners for each event name and calls them in order with one text. Adding
 * creates the list on first use, and removal leaves it in place, so a name once registered stays
 * known to the duplicate check. Listeners may run scripts that come back into this class, which is
 * why entries are copied or moved out before they are called or dropped.
 */
#include "core/services/event_manager.h"

#include <algorithm>

#include "core/services/farm_debugger.h"
#include "reflect/hotfix.h"

void EventManager::AddEventListener(const std::string& eventsName, Listener func) {
  HOTFIX(AddEventListener, eventsName, func);
  const auto found = eventsDic.find(eventsName);
  // The duplicate check throws for a name without a list, so it is asked only when the name was
  // found.
  if (found == eventsDic.end()) {
    eventsDic.emplace(eventsName, std::vector<Listener>());
  } else if (CheckFuncRegisteredByEventsName(eventsName, func)) {
    FarmDebugger::Log("func have registered eventsName " + eventsName);
    return;
  }
  eventsDic[eventsName].push_back(std::move(func));
}

bool EventManager::CheckFuncRegisteredByEventsName(const std::string& eventsName,
                                                   const Listener& func) {
  HOTFIX(CheckFuncRegisteredByEventsName, eventsName, func);
  const auto found = eventsDic.find(eventsName);
  if (found == eventsDic.end()) throw MissingKeyError("no event named " + eventsName);
  return std::find(found->second.begin(), found->second.end(), func) != found->second.end();
}

void EventManager::RemoveEventListener(const std::string& eventsName, const Listener& func) {
  HOTFIX(RemoveEventListener, eventsName, func);
  const auto found = eventsDic.find(eventsName);
  if (found == eventsDic.end()) return;
  std::vector<Listener>& listeners = found->second;
  const auto listener = std::find(listeners.begin(), listeners.end(), func);
  if (listener == listeners.end()) return;
  // Dropped after the erase: its end may run a script that changes this list.
  const Listener removed = *listener;
  listeners.erase(listener);
}

void EventManager::RemoveAllEventListeners(const std::string& eventsName) {
  HOTFIX(RemoveAllEventListeners, eventsName);
  const auto found = eventsDic.find(eventsName);
  if (found == eventsDic.end()) return;
  // The old listeners are destroyed when the method returns, by which time the list is already
  // empty. Scripts run by their end therefore find a consistent list.
  const std::vector<Listener> removed = std::move(found->second);
  found->second.clear();
}

void EventManager::Dispatch(const std::string& eventsName, const std::string& data) {
  HOTFIX(Dispatch, eventsName, data);
  const auto found = eventsDic.find(eventsName);
  if (found == eventsDic.end()) return;
  // The list is read afresh at each step, so that listeners may change it while it is walked; the
  // map's nodes stay where they are.
  const std::vector<Listener>& listeners = found->second;
  // The size is compared anew on each turn: if A in [A, B] adds C, the size becomes 3 and C is
  // called in this same round. An exception from a listener ends the loop, and the later ones
  // aren't called.
  for (size_t i = 0; i < listeners.size(); ++i) {
    // The copy keeps the callback alive while it runs, even if it removes itself or an addition
    // moves the vector's storage.
    const Listener listener = listeners[i];
    listener(data);
  }
}
