#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "reflect/object.h"

/// The base of every record that the game-cloud binding hands to its native libraries in binary
/// form. A record writes its values in a fixed order with no tags, so both sides must know its
/// layout. `Encode` and `Decode` never throw: a failure gives false.
namespace Nimbra {

class HelvarBufferWriter;
class HelvarBufferReader;

class HelvarBufferBase : public Object {
 public:
  virtual void WriteTo(HelvarBufferWriter& writer) const = 0;
  virtual void ReadFrom(HelvarBufferReader& reader) = 0;
  virtual void BeforeEncode(HelvarBufferWriter& writer) const;
  virtual void BeforeDecode(HelvarBufferReader& reader);

  /// The record's bytes in `buffer`; on failure false, and no buffer.
  bool Encode(std::optional<Bytes>& buffer) const;
  /// Appends to `writer`; bytes written before a failure stay there.
  bool Encode(HelvarBufferWriter& writer) const;
  /// False for no data. Fields read before a failure keep their new values.
  bool Decode(const std::optional<Bytes>& data);
  bool Decode(HelvarBufferReader& reader);
  /// Decodes from bytes that stay the caller's.
  HOST_ONLY bool DecodeView(ByteView data);
};

/// A record whose encoding starts with a 4-byte action code ahead of its own fields.
class ActionBufferBase : public HelvarBufferBase {
 public:
  ActionBufferBase() = default;
  explicit ActionBufferBase(std::int32_t code) : action(code) {}

  std::int32_t get_Action() const { return action; }
  void set_Action(std::int32_t code) { action = code; }

  void BeforeEncode(HelvarBufferWriter& writer) const override;
  void BeforeDecode(HelvarBufferReader& reader) override;

  std::int32_t action = 0;
};

/// The empty action record: its action code and nothing else.
class Action : public ActionBufferBase {
 public:
  Action() = default;
  explicit Action(std::int32_t code) : ActionBufferBase(code) {}

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;
};

}  // namespace Nimbra
