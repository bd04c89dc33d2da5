#pragma once

#include <string>

#include "sdk/account/unified/i_extend_service.h"
#include "sdk/account/unified/zyq_record.h"
#include "sdk/account/unified/zyq_results.h"

/// The unified service for calls into a channel's extensions, over the account SDK's extension
/// module; results arrive on the main thread. One instance for the process, made on first use.
namespace Zyq::Pelk {

class PelkExtendService : public IExtendService {
 public:
  static Ref<PelkExtendService> get_Instance();

  OnResultHandler<ZyqExtendResult> ExtendRetEvents;

  void add_ExtendRetEvents(const OnResult<ZyqExtendResult>& handler) override {
    ExtendRetEvents.Add(handler);
  }
  void remove_ExtendRetEvents(const OnResult<ZyqExtendResult>& handler) override {
    ExtendRetEvents.Remove(handler);
  }

  std::string Invoke(const Text& channel, const Text& extendMethodName,
                     const Text& paramsJson) override;

 private:
  /// Subscribes the handlers to the account SDK's events.
  PelkExtendService();
};

}  // namespace Zyq::Pelk
