#pragma once

#include "base/callback.h"
#include "reflect/object.h"
#include "sdk/cloud/facade/zuvo.h"

/// Network reachability and its details, with a change event. Main thread only.
namespace Nimbra {

using NetworkStateChanged = Callback<void(NetworkState state)>;

class INetworkService : public Object {
 public:
  virtual void add_NetworkChangedEvent(const NetworkStateChanged& handler) = 0;
  virtual void remove_NetworkChangedEvent(const NetworkStateChanged& handler) = 0;
  virtual std::int32_t GetNetworkState() = 0;
  virtual Ref<DetailNetworkInfo> GetDetailNetworkInfo() = 0;
};

}  // namespace Nimbra
