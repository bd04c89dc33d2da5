/*
 * Funnels the encode and decode overloads of a record into the shared Wire routines, working
 * through a writer or reader. The hooks run ahead of the record's own fields: the base ones do
 * nothing, while ActionBufferBase uses them to put its action code first.
 */
#include "sdk/cloud/codec/helvar_buffer_base.h"

#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"
#include "sdk/codec/wire.h"

namespace Nimbra {

void HelvarBufferBase::BeforeEncode(HelvarBufferWriter&) const {}
void HelvarBufferBase::BeforeDecode(HelvarBufferReader&) {}

bool HelvarBufferBase::Encode(std::optional<Bytes>& buffer) const {
  return Wire::EncodeRecord<HelvarBufferWriter>(*this, buffer);
}

bool HelvarBufferBase::Encode(HelvarBufferWriter& writer) const {
  return Wire::EncodeRecord(*this, writer);
}

bool HelvarBufferBase::Decode(const std::optional<Bytes>& data) {
  return data && DecodeView(*data);
}

bool HelvarBufferBase::DecodeView(ByteView data) {
  // The reader views `data` without copying it, which is enough because the reader lives only for
  // this call.
  HelvarBufferReader reader(data);
  return Decode(reader);
}

bool HelvarBufferBase::Decode(HelvarBufferReader& reader) {
  return Wire::DecodeRecord(*this, reader);
}

void ActionBufferBase::BeforeEncode(HelvarBufferWriter& writer) const { writer.Write(action); }
void ActionBufferBase::BeforeDecode(HelvarBufferReader& reader) { reader.Read(action); }

void Action::WriteTo(HelvarBufferWriter&) const {}
void Action::ReadFrom(HelvarBufferReader&) {}

}  // namespace Nimbra
