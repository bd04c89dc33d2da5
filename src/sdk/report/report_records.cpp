/*
 * Each reader takes the fields in the order its writer put them, since the calls pass no field
 * names: adding or moving a field means changing both sides together.
 */
#include "sdk/report/report_records.h"

namespace Rqm {

void CustomInfo::WriteTo(TBufferWriter& writer) { writer.WriteMap(&KVInfo); }

void CustomInfo::ReadFrom(TBufferReader& reader) { reader.ReadValue(KVInfo); }

void UserInfo::WriteTo(TBufferWriter& writer) {
  writer.Write(UserID);
  writer.Write(NickName);
  writer.Write(Region);
  writer.Write(AccountType);
  // Through the value writer, as no plain `Write` overload accepts a scoped enum.
  writer.WriteValue(Gender);
  writer.Write(Age);
  writer.Write(Level);
}

void UserInfo::ReadFrom(TBufferReader& reader) {
  reader.ReadValue(UserID);
  reader.ReadValue(NickName);
  reader.ReadValue(Region);
  reader.ReadValue(AccountType);
  reader.ReadValue(Gender);
  reader.ReadValue(Age);
  reader.ReadValue(Level);
}

}  // namespace Rqm
