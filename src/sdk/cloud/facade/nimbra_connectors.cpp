// The facade's making and ending of connectors.

#include "base/error.h"
#include "sdk/cloud/facade/nimbra.h"
#include "sdk/cloud/facade/nimbra_common.h"

namespace Nimbra {
namespace {

void RequireInitialized() {
  if (!NimbraCommon::initInfo) {
    throw InvalidOperationError("INimbra.Instance.Initialize must be called before using Nimbra!");
  }
}

}  // namespace

Ref<IConnector> Nimbra::CreateConnector(ConnectorType type, bool manualUpdate, bool autoReconnect,
                                        bool autoLogin) {
  (void)autoLogin;
  return CreateConnector(type, manualUpdate, autoReconnect, std::int32_t{0});
}

Ref<IConnector> Nimbra::CreateConnector(ConnectorType type, bool manualUpdate, bool autoReconnect,
                                        std::int32_t modeMask) {
  RequireInitialized();
  return New<NimbraConnector>(type, manualUpdate, autoReconnect, modeMask);
}

Ref<IK9xConnector> Nimbra::CreateK9xConnector(bool manualUpdate) {
  RequireInitialized();
  return New<NimbraK9xConnector>(manualUpdate);
}

void Nimbra::DestroyConnector(const Ref<Object>& connector) {
  if (auto* classic = dynamic_cast<NimbraConnector*>(connector.Get())) classic->Destroy();
}

void Nimbra::DestroyK9xConnector(const Ref<Object>& connector) {
  if (auto* gateway = dynamic_cast<NimbraK9xConnector*>(connector.Get())) gateway->Destroy();
}

}  // namespace Nimbra
