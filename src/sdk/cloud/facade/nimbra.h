#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/connector/nimbra_connector.h"
#include "sdk/cloud/connector/nimbra_k9x_connector.h"
#include "sdk/cloud/records.h"
#include "sdk/cloud/result.h"

/// The entry to the game-cloud SDK: starts it with the game's id and key, sets its logger and
/// identifies the player. One per process (`INimbra::Instance`), made on first use, which also
/// starts the network state and its pump. Main thread only.
namespace Nimbra {

enum class LogPriority : std::int32_t {
  Debug = 0,
  Info = 1,
  Warning = 2,
  Event = 3,
  Error = 4,
  None = 5,
};

/// Receives the library's log lines.
using LogHandler = Callback<void(LogPriority, const std::string&)>;

class INimbra : public Object {
 public:
  static Ref<INimbra> get_Instance();

  /// Sets the binding's log level from `pri` and the receiver of the library's lines (none
  /// drops them).
  virtual void SetLogger(LogPriority pri, const LogHandler& callback) = 0;
  /// Keeps the record and starts the library with it; the result holds the library's code, or 1
  /// when the record cannot be encoded. Throws `ArgumentError` for none.
  virtual Ref<Result> Initialize(const Ref<InitializeInfo>& initInfo) = 0;
  virtual bool SwitchPlugin(const std::string& name) = 0;
  /// A classic connector with mode mask 0. These three throw `InvalidOperationError` before
  /// `Initialize`.
  virtual Ref<IConnector> CreateConnector(ConnectorType type, bool manualUpdate, bool autoReconnect,
                                          bool autoLogin) = 0;
  virtual Ref<IConnector> CreateConnector(ConnectorType type, bool manualUpdate, bool autoReconnect,
                                          std::int32_t modeMask) = 0;
  virtual Ref<IK9xConnector> CreateK9xConnector(bool manualUpdate) = 0;
  /// Destroys the connector; anything else, none included, is ignored.
  virtual void DestroyConnector(const Ref<Object>& connector) = 0;
  virtual void DestroyK9xConnector(const Ref<Object>& connector) = 0;
  /// Sends nothing for none, or for a record that cannot be encoded.
  virtual void SetUserInfo(const Ref<UserInfo>& userInfo) = 0;
  /// The run's instance id; "" when the library has none.
  virtual std::string GetInstanceId() = 0;
};

class Nimbra : public INimbra {
 public:
  Nimbra();

  void SetLogger(LogPriority pri, const LogHandler& callback) override;
  Ref<Result> Initialize(const Ref<InitializeInfo>& initInfo) override;
  bool SwitchPlugin(const std::string& name) override;
  Ref<IConnector> CreateConnector(ConnectorType type, bool manualUpdate, bool autoReconnect,
                                  bool autoLogin) override;
  Ref<IConnector> CreateConnector(ConnectorType type, bool manualUpdate, bool autoReconnect,
                                  std::int32_t modeMask) override;
  Ref<IK9xConnector> CreateK9xConnector(bool manualUpdate) override;
  void DestroyConnector(const Ref<Object>& connector) override;
  void DestroyK9xConnector(const Ref<Object>& connector) override;
  void SetUserInfo(const Ref<UserInfo>& userInfo) override;
  std::string GetInstanceId() override;
  /// Does nothing: engine plug-ins have no path here.
  void setEnginePluginPath() {}

  inline static LogHandler logEvent;
  Bytes mBuf = Bytes(256);
};

/// Android resource ids by name; none exist on this machine.
class AndroidResourceType {
 public:
  /// One of "id", "layout", "drawable", "menu", "string", "style".
  static bool Valied(const std::string& typeName);
};

class AndroidResourceTools {
 public:
  static std::int32_t GetResourceID(const std::string& resName, const std::string& typeName);
};

class XkdPlugin : public Object {
 public:
  static Ref<XkdPlugin> get_Instance();
  /// The library's connector factory; null where there is none.
  HOST_ONLY void* GetConnectorFactory();
};

}  // namespace Nimbra
