#pragma once

#include <string>

#include "reflect/object.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The channel-neutral service for calls into a channel's extensions.
namespace Zyq {

class IExtendService : public Object {
 public:
  virtual void add_ExtendRetEvents(const OnResult<ZyqExtendResult>& handler) = 0;
  virtual void remove_ExtendRetEvents(const OnResult<ZyqExtendResult>& handler) = 0;

  /// The library's immediate answer; the outcome follows as a result.
  virtual std::string Invoke(const Text& channel, const Text& extendMethodName,
                             const Text& paramsJson) = 0;
};

}  // namespace Zyq
