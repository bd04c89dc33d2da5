/*
 * Passes network queries and the frame step to the native library, and turns its network-change
 * call into an event on the one shared object. No change is heard until Initialize has registered
 * the callback.
 */
#include "sdk/cloud/facade/zuvo.h"

#include <algorithm>

#include "base/native_library.h"
#include "engine/log.h"
#include "nimbra/nimbra_entries.h"

namespace Nimbra {
namespace {

void OnNetworkChanged(int32_t state) {
  // The caller is native code, so an exception is caught and logged here instead of unwinding into
  // it.
  try {
    const Ref<Zuvo> zuvo = Zuvo::get_Instance();
    if (zuvo->ZuvoNetworkChangedEvent) zuvo->ZuvoNetworkChangedEvent(state);
  } catch (const std::exception& failure) {
    Engine::Log::Failure("ZuvoNetworkChangedEvent", failure);
  }
}

}  // namespace

Ref<Zuvo> Zuvo::get_Instance() {
  static const Ref<Zuvo> instance = New<Zuvo>();
  return instance;
}

void Zuvo::Initialize() {
  NATIVE_CALL("nimbra", nimbra_target_motra_enable_ui_update)();
  NATIVE_CALL("nimbra", nimbra_network_SetNetworkChangedCallback)(&OnNetworkChanged);
}

void Zuvo::OnUpdate(float) { NATIVE_CALL("nimbra", nimbra_target_motra_update)(); }

std::int32_t Zuvo::GetNetworkState() {
  return NATIVE_CALL("nimbra", nimbra_network_GetNetworkState)();
}

Ref<DetailNetworkInfo> Zuvo::GetDetailNetworkInfo() {
  // Zeroed first so that no bytes of an earlier answer are decoded; a refused request returns the
  // record as it last was.
  std::fill(detailData.begin(), detailData.end(), 0);
  if (NATIVE_CALL("nimbra", nimbra_network_GetDetailNetworkInfo)(
          detailData.data(), static_cast<int32_t>(detailData.size()))) {
    detailInfo->DecodeView(detailData);
  }
  return detailInfo;
}

}  // namespace Nimbra
