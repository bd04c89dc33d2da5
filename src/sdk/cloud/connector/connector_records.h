#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"
#include "sdk/cloud/connector/connector_types.h"

/// The records that the connectors hand to the native library and get back, fields in wire
/// order. The native side decodes them by that order alone.
namespace Nimbra {

/// Connection options; the subclasses change the kind and add the fields of their protocol.
class ConnectorInitInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::uint32_t MaxBufferSize = 0;
  std::uint32_t MaxSendMessageSize = 0;
  std::uint32_t MaxRecvMessageSize = 0;
  EncryptMethod EncMethod = EncryptMethod::None;
  KeyMaking KeyMakingMethod = KeyMaking::None;
  std::string DH;
  std::uint32_t Timeout = 10;
  std::uint32_t LoopInterval = 0;
  bool ClearBufferWhenReconnect = false;
  std::uint32_t InfoType = 0;
};

class PivloInitInfo : public ConnectorInitInfo {
 public:
  PivloInitInfo() { InfoType = 0; }
};

class K9xInitInfo : public ConnectorInitInfo {
 public:
  K9xInitInfo() { InfoType = 23; }
};

class WistroInitInfo : public ConnectorInitInfo {
 public:
  WistroInitInfo() { InfoType = 1; }
  WistroInitInfo(std::uint64_t id, const std::string& name) : UnitID(id), ServiceName(name) {
    InfoType = 1;
  }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::uint64_t UnitID = 0;
  std::string ServiceName;
};

/// The address list of a connect to several servers.
class StringList : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<std::string> Slist;
};

class PingResult : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::uint32_t Sequence = 0;
  std::uint64_t RTT = 0;
};

class ConnectedInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::string currentIP;
  std::uint64_t currentServerID = 0;
};

/// Where a routed block goes. Every kind sets its route type and allows loss when made.
class RouteInfoBase : public HelvarBufferBase {
 public:
  /// A fresh record of the kind; none for `LoginPosition` and unknown kinds.
  static Ref<RouteInfoBase> CreateRouteInfo(std::int32_t routeType);
  /// A copy of the record of its own kind.
  Ref<RouteInfoBase> CopyInstance() const;

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;
  virtual Ref<RouteInfoBase> onCopyInstance() const = 0;

  std::int32_t RouteType = 0;
  bool AllowLost = true;
};

class ZoneRouteInfo : public RouteInfoBase {
 public:
  ZoneRouteInfo() { RouteType = 1; }
  ZoneRouteInfo(std::uint32_t typeId, std::uint32_t zoneId) : TypeId(typeId), ZoneId(zoneId) {
    RouteType = 1;
  }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;
  Ref<RouteInfoBase> onCopyInstance() const override;

  std::uint32_t TypeId = 0;
  std::uint32_t ZoneId = 0;
};

class ServerRouteInfo : public RouteInfoBase {
 public:
  ServerRouteInfo() { RouteType = 2; }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;
  Ref<RouteInfoBase> onCopyInstance() const override;

  std::uint64_t ServerId = 0;
};

class NameRouteInfo : public RouteInfoBase {
 public:
  NameRouteInfo() { RouteType = 4; }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;
  Ref<RouteInfoBase> onCopyInstance() const override;

  std::string ServiceName;
};

class NameDataRouteInfo : public RouteInfoBase {
 public:
  NameDataRouteInfo() { RouteType = 5; }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;
  Ref<RouteInfoBase> onCopyInstance() const override;

  std::string ServiceName;
  std::string UserData;
};

/// The gateway's start: who signs in where, and the message options.
class K9xConnectorInitInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::uint64_t GameID = 0;
  std::string OpenID;
  std::string RealmURL;
  K9xAuthType AuthType = K9xAuthType::None;
  K9xChannel Channel = K9xChannel::None;
  K9xPlatformType PlatformType = K9xPlatformType::InvaildPlatform;
  std::string Token;
  std::uint64_t TokenExpire = 0;
  std::string LoginService;
  std::map<std::string, std::string> ClientMD;
  std::uint32_t MaxMessageSize = 0x80000;
  K9xEncryptMethod EncMethod = K9xEncryptMethod::Default;
  K9xCompressionType CompType = K9xCompressionType::Default;
};

/// One gateway message: the payload, which travels beside the record, and its encoded metadata,
/// whose length says how many payload bytes count.
class K9xConnMessage : public HelvarBufferBase {
 public:
  K9xConnMessage() = default;
  explicit K9xConnMessage(std::int32_t bufSize) : Msg(bufSize > 0 ? bufSize : 0) {}

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  Bytes Msg;
  std::int32_t Len = 0;
  std::int32_t MsgType = static_cast<std::int32_t>(K9xMsgType::Client);
  std::int32_t MsgFlag = 0;
  std::string ServiceName;
  std::uint64_t ServiceID = ~std::uint64_t{0};
  std::map<std::string, std::string> MD;
};

}  // namespace Nimbra
