/*
 * Copies the fields of the cloud records to and from a codec buffer. Each WriteTo is paired with a
 * ReadFrom that visits the same fields in the same order. No field name or tag is passed along, so
 * position alone ties a value to its field. A field that is added, dropped or moved must change in
 * both methods.
 */
#include "sdk/cloud/records.h"

#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

namespace Nimbra {

void InitializeInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(PluginName);
  writer.Write(GameId);
  writer.Write(GameKey);
}

void InitializeInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(PluginName);
  reader.Read(GameId);
  reader.Read(GameKey);
}

void UserInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(ChannelID);
  writer.Write(OpenID);
}

void UserInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(ChannelID);
  reader.Read(OpenID);
}

void Token::WriteTo(HelvarBufferWriter& writer) const {
  // Enum fields go through WriteValue and come back through ReadValue, while numbers and strings
  // use Write and Read.
  writer.WriteValue(Type);
  writer.Write(Value);
  writer.Write(Expire);
}

void Token::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(Type);
  reader.Read(Value);
  reader.Read(Expire);
}

void WaitingInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(Position);
  writer.Write(QueueLen);
  writer.Write(EstimateTime);
}

void WaitingInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(Position);
  reader.Read(QueueLen);
  reader.Read(EstimateTime);
}

void DetailNetworkInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteValue(DetailState);
  writer.WriteValue(Carrier);
  writer.Write(CarrierCode);
  writer.Write(SSID);
  writer.Write(BSSID);
  writer.Write(CurrentAPN);
}

void DetailNetworkInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(DetailState);
  reader.ReadValue(Carrier);
  reader.Read(CarrierCode);
  reader.Read(SSID);
  reader.Read(BSSID);
  reader.Read(CurrentAPN);
}

}  // namespace Nimbra
