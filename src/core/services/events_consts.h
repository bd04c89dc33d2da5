#pragma once

#include <string>

/// Event names that the Lua game dispatches through `EventManager`; each value is its own name.
class EventsConsts {
 public:
  static inline const std::string UPDATE_HOST_ACCOUNT = "UPDATE_HOST_ACCOUNT";
  static inline const std::string OPEN_WAREHOUSE = "OPEN_WAREHOUSE";
  static inline const std::string OPEN_SEED_COLLECTION = "OPEN_SEED_COLLECTION";
};
