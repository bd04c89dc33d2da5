/*
 * Gives the connector records their wire layout as WriteTo and ReadFrom pairs that visit the same
 * fields in the same order. A field added, dropped or moved in one half of a pair shifts whatever
 * follows it, so both halves and the native side must change together. Records that extend another
 * run the base part first, which puts the shared fields in front. Route records can also be made
 * from a type number and copied without the caller knowing their class.
 */
#include "sdk/cloud/connector/connector_records.h"

namespace Nimbra {

void ConnectorInitInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(MaxBufferSize);
  writer.Write(MaxSendMessageSize);
  writer.Write(MaxRecvMessageSize);
  writer.WriteValue(EncMethod);
  writer.WriteValue(KeyMakingMethod);
  writer.Write(DH);
  writer.Write(Timeout);
  writer.Write(LoopInterval);
  writer.Write(ClearBufferWhenReconnect);
  writer.Write(InfoType);
}

void ConnectorInitInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(MaxBufferSize);
  reader.Read(MaxSendMessageSize);
  reader.Read(MaxRecvMessageSize);
  reader.ReadValue(EncMethod);
  reader.ReadValue(KeyMakingMethod);
  reader.Read(DH);
  // If the buffer ends just before this field, a fresh record keeps its default of 10, because a
  // read at the end leaves its target.
  reader.Read(Timeout);
  reader.Read(LoopInterval);
  reader.Read(ClearBufferWhenReconnect);
  reader.Read(InfoType);
}

void WistroInitInfo::WriteTo(HelvarBufferWriter& writer) const {
  // The base part ends with InfoType, which this class's constructors set to 1, so that number
  // comes directly before the unit and service.
  ConnectorInitInfo::WriteTo(writer);
  writer.Write(UnitID);
  writer.Write(ServiceName);
}

void WistroInitInfo::ReadFrom(HelvarBufferReader& reader) {
  ConnectorInitInfo::ReadFrom(reader);
  reader.Read(UnitID);
  reader.Read(ServiceName);
}

void StringList::WriteTo(HelvarBufferWriter& writer) const { writer.WriteList(Slist); }
void StringList::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(Slist); }

void PingResult::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(Sequence);
  writer.Write(RTT);
}

void PingResult::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(Sequence);
  reader.Read(RTT);
}

void ConnectedInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(currentIP);
  writer.Write(currentServerID);
}

void ConnectedInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(currentIP);
  reader.Read(currentServerID);
}

// The cases are the values of the RouteType enum as plain numbers, and they must match what the
// constructors store: 4 makes a NameRouteInfo whose own RouteType is 4. The result is null for 3
// as well as for a number such as 9, so callers must test it. A new kind needs a case here.
Ref<RouteInfoBase> RouteInfoBase::CreateRouteInfo(std::int32_t routeType) {
  switch (routeType) {
    case 1:
      return New<ZoneRouteInfo>();
    case 2:
      return New<ServerRouteInfo>();
    case 4:
      return New<NameRouteInfo>();
    case 5:
      return New<NameDataRouteInfo>();
    default:
      return nullptr;
  }
}

// The virtual call picks the class and copies the subclass fields, and the shared fields follow
// here. Without these two assignments a copy would fall back to its constructor's values, so an
// AllowLost of false would turn into true. An override of onCopyInstance must not return null, as
// its result is used at once.
Ref<RouteInfoBase> RouteInfoBase::CopyInstance() const {
  Ref<RouteInfoBase> copy = onCopyInstance();
  copy->RouteType = RouteType;
  copy->AllowLost = AllowLost;
  return copy;
}

void RouteInfoBase::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(RouteType);
  writer.Write(AllowLost);
}

// Decoding replaces RouteType but cannot change the object's class, so the record must already be
// of the kind that the bytes hold.
void RouteInfoBase::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(RouteType);
  reader.Read(AllowLost);
}

// ZoneRouteInfo(7, 9) goes out as 1, true, 7, 9: route type and loss flag from the base, then the
// two ids.
void ZoneRouteInfo::WriteTo(HelvarBufferWriter& writer) const {
  RouteInfoBase::WriteTo(writer);
  writer.Write(TypeId);
  writer.Write(ZoneId);
}

void ZoneRouteInfo::ReadFrom(HelvarBufferReader& reader) {
  RouteInfoBase::ReadFrom(reader);
  reader.Read(TypeId);
  reader.Read(ZoneId);
}

Ref<RouteInfoBase> ZoneRouteInfo::onCopyInstance() const {
  return New<ZoneRouteInfo>(TypeId, ZoneId);
}

void ServerRouteInfo::WriteTo(HelvarBufferWriter& writer) const {
  RouteInfoBase::WriteTo(writer);
  writer.Write(ServerId);
}

void ServerRouteInfo::ReadFrom(HelvarBufferReader& reader) {
  RouteInfoBase::ReadFrom(reader);
  reader.Read(ServerId);
}

Ref<RouteInfoBase> ServerRouteInfo::onCopyInstance() const {
  const Ref<ServerRouteInfo> copy = New<ServerRouteInfo>();
  copy->ServerId = ServerId;
  return copy;
}

void NameRouteInfo::WriteTo(HelvarBufferWriter& writer) const {
  RouteInfoBase::WriteTo(writer);
  writer.Write(ServiceName);
}

void NameRouteInfo::ReadFrom(HelvarBufferReader& reader) {
  RouteInfoBase::ReadFrom(reader);
  reader.Read(ServiceName);
}

Ref<RouteInfoBase> NameRouteInfo::onCopyInstance() const {
  const Ref<NameRouteInfo> copy = New<NameRouteInfo>();
  copy->ServiceName = ServiceName;
  return copy;
}

// The class derives from RouteInfoBase and not from NameRouteInfo, so it writes ServiceName
// itself, and a layout change there does not carry over.
void NameDataRouteInfo::WriteTo(HelvarBufferWriter& writer) const {
  RouteInfoBase::WriteTo(writer);
  writer.Write(ServiceName);
  writer.Write(UserData);
}

void NameDataRouteInfo::ReadFrom(HelvarBufferReader& reader) {
  RouteInfoBase::ReadFrom(reader);
  reader.Read(ServiceName);
  reader.Read(UserData);
}

Ref<RouteInfoBase> NameDataRouteInfo::onCopyInstance() const {
  const Ref<NameDataRouteInfo> copy = New<NameDataRouteInfo>();
  copy->ServiceName = ServiceName;
  copy->UserData = UserData;
  return copy;
}

void K9xConnectorInitInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(GameID);
  writer.Write(OpenID);
  writer.Write(RealmURL);
  writer.WriteValue(AuthType);
  writer.WriteValue(Channel);
  writer.WriteValue(PlatformType);
  writer.Write(Token);
  writer.Write(TokenExpire);
  writer.Write(LoginService);
  writer.WriteMap(ClientMD);
  writer.Write(MaxMessageSize);
  writer.WriteValue(EncMethod);
  writer.WriteValue(CompType);
}

void K9xConnectorInitInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(GameID);
  reader.Read(OpenID);
  reader.Read(RealmURL);
  reader.ReadValue(AuthType);
  reader.ReadValue(Channel);
  reader.ReadValue(PlatformType);
  reader.Read(Token);
  reader.Read(TokenExpire);
  reader.Read(LoginService);
  reader.ReadValue(ClientMD);
  reader.Read(MaxMessageSize);
  reader.ReadValue(EncMethod);
  reader.ReadValue(CompType);
}

// Msg is not written, and Len does not follow from it: K9xConnMessage(1024) has a 1024-byte Msg
// but writes a Len of 0 until the caller sets it.
void K9xConnMessage::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(Len);
  writer.Write(MsgType);
  writer.Write(MsgFlag);
  writer.Write(ServiceName);
  writer.Write(ServiceID);
  writer.WriteMap(MD);
}

// Msg keeps what it held before, so bytes in it beyond Len are not part of the decoded message.
void K9xConnMessage::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(Len);
  reader.Read(MsgType);
  reader.Read(MsgFlag);
  reader.Read(ServiceName);
  reader.Read(ServiceID);
  reader.ReadValue(MD);
}

}  // namespace Nimbra
