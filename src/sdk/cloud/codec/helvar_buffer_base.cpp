#include "sdk/cloud/codec/helvar_buffer_base.h"

#include <exception>

#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

namespace Nimbra {

void HelvarBufferBase::BeforeEncode(HelvarBufferWriter&) const {}
void HelvarBufferBase::BeforeDecode(HelvarBufferReader&) {}

bool HelvarBufferBase::Encode(std::optional<Bytes>& buffer) const {
  try {
    HelvarBufferWriter writer;
    writer.WriteRecord(*this);
    buffer = writer.GetBufferData();
    return true;
  } catch (const std::exception&) {
    buffer.reset();
    return false;
  }
}

bool HelvarBufferBase::Encode(HelvarBufferWriter& writer) const {
  try {
    writer.WriteRecord(*this);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool HelvarBufferBase::Decode(const std::optional<Bytes>& data) {
  return data && DecodeView(*data);
}

bool HelvarBufferBase::DecodeView(ByteView data) {
  HelvarBufferReader reader(data);
  return Decode(reader);
}

bool HelvarBufferBase::Decode(HelvarBufferReader& reader) {
  try {
    reader.ReadRecord(*this);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void ActionBufferBase::BeforeEncode(HelvarBufferWriter& writer) const { writer.Write(action); }
void ActionBufferBase::BeforeDecode(HelvarBufferReader& reader) { reader.Read(action); }

void Action::WriteTo(HelvarBufferWriter&) const {}
void Action::ReadFrom(HelvarBufferReader&) {}

}  // namespace Nimbra
