/*
 * Turns the lock-step records into bytes and back as plain runs of values, so a WriteTo and its
 * ReadFrom must list the same fields in the same order. A frame holds a list of relay records, and
 * a relay record a block of data; their counts are checked against the bytes left before they size
 * or fill anything. Decoding and CopyTo reuse records that are already there, so ValidDataCount
 * and dataLength, not the container sizes, say how much is valid.
 */
#include "sdk/cloud/lockstep/lockstep_records.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "reflect/registry.h"

namespace Nimbra::LockStep {
namespace {

// The fewest bytes a relay record takes on the wire: five 4-byte values.
constexpr size_t kSmallestRelayRecord = 20;

std::string ErrorName(LockStepErrorCode code) {
  const auto value = static_cast<std::int64_t>(code);
  if (const Reflect::Type* type = Reflect::Find(typeid(LockStepErrorCode))) {
    for (const Reflect::Enumerator& enumerator : type->enumerators) {
      if (enumerator.value == value) return enumerator.name;
    }
  }
  // A code with no registered name is shown as its number, which keeps it legible in ToString.
  return std::to_string(value);
}

}  // namespace

void LockStepInitializeInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(MaxBufferSize);
  writer.Write(StartFrameId);
  writer.WriteValue(ManualUpdateOption);
  writer.Write(IsTcpCritical);
  writer.Write(MaxHistorySize);
  writer.Write(EnableMesh);
}

void LockStepInitializeInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(MaxBufferSize);
  reader.Read(StartFrameId);
  reader.ReadValue(ManualUpdateOption);
  reader.Read(IsTcpCritical);
  reader.Read(MaxHistorySize);
  reader.Read(EnableMesh);
}

void LockStepResult::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteValue(Error);
  writer.Write(Reason);
  writer.Write(ExtCode);
  writer.Write(ExtCode2);
}

void LockStepResult::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(Error);
  reader.Read(Reason);
  reader.Read(ExtCode);
  reader.Read(ExtCode2);
}

std::string LockStepResult::ToString() const {
  return fmt::format("{}, {}, {}, {}", ErrorName(Error), ExtCode, ExtCode2, Reason);
}

void RelayData::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(PlayerId);
  writer.Write(Flag);
  writer.Write(DelayMS);
  // A dataLength beyond the array is cut to its size and a negative one to 0: 50 with 32 bytes
  // held writes 32.
  writer.Write(data, std::clamp(dataLength, 0, static_cast<std::int32_t>(data.size())));
  writer.Write(SequenceId);
}

void RelayData::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(PlayerId);
  reader.Read(Flag);
  reader.Read(DelayMS);
  Wire::Source& source = reader.source();
  std::int32_t count = 0;
  if (source.Take(count)) {
    // A count equal to kCapacity is refused too, so the longest block is one byte short of the
    // array.
    if (count >= kCapacity) {
      throw FormatError(fmt::format("a relay record of {} bytes, beyond {}", count, kCapacity - 1));
    }
    if (count > 0) {
      if (source.Left() < static_cast<size_t>(count)) {
        throw FormatError(
            fmt::format("a relay record of {} bytes with {} left", count, source.Left()));
      }
      // A record that is decoded again keeps its array; bytes past the new dataLength may be left
      // from before.
      if (data.size() != kCapacity) data.assign(kCapacity, 0);
      std::memcpy(data.data(), source.Buffer().data() + source.Position(),
                  static_cast<size_t>(count));
      // The memcpy does not move the source; without this step SequenceId would be read from the
      // start of the data.
      source.SetPosition(source.Position() + count);
    }
    dataLength = std::max(count, 0);
  }
  reader.Read(SequenceId);
}

Ref<RelayData> RelayData::Clone() const {
  const Ref<RelayData> copy = New<RelayData>();
  CopyTo(copy);
  return copy;
}

void RelayData::CopyTo(const Ref<RelayData>& dest) const {
  if (!dest || dest.Get() == this) return;
  dest->PlayerId = PlayerId;
  dest->Flag = Flag;
  dest->DelayMS = DelayMS;
  dest->SequenceId = SequenceId;
  dest->dataLength = std::clamp(dataLength, 0, kCapacity);
  if (dest->data.size() != kCapacity) dest->data.assign(kCapacity, 0);
  std::copy_n(data.begin(), std::min<size_t>(dest->dataLength, data.size()), dest->data.begin());
}

std::int32_t RelayData::PeekData(std::optional<Bytes>& buffer) const {
  if (!buffer) return 0;
  if (dataLength > 0) {
    // The copy stops at the shortest of the three sizes, but the result is the record's own
    // length: 40 bytes held and a buffer of 16 copy 16 and return 40, which tells the caller that
    // the buffer was short.
    const size_t count = std::min({static_cast<size_t>(dataLength), data.size(), buffer->size()});
    std::copy_n(data.begin(), count, buffer->begin());
  }
  return dataLength;
}

void FrameInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(FrameId);
  writer.Write(RecvTickMS);
  // The list may hold more records than belong to the frame; the surplus is not written.
  const auto count =
      std::clamp(ValidDataCount, 0, static_cast<std::int32_t>(DataCollection.size()));
  writer.WriteList(DataCollection, count);
}

void FrameInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(FrameId);
  reader.Read(RecvTickMS);
  Wire::Source& source = reader.source();
  std::int32_t count = 0;
  if (!source.Take(count)) return;
  // Dividing avoids the overflow that multiplying the count could bring. With 100 bytes left, 100
  // / 20 allows 5 records, and a count of 6 is refused.
  if (count > 0 && static_cast<size_t>(count) > source.Left() / kSmallestRelayRecord) {
    // Checked before anything is made: the count alone must not size the list.
    throw FormatError(fmt::format("a frame of {} relay records in {} bytes", count, source.Left()));
  }
  // The list grows but is not shrunk: 8 records kept and a frame of 3 leave 8 in the list with
  // ValidDataCount 3.
  while (static_cast<std::int32_t>(DataCollection.size()) < count) {
    DataCollection.push_back(New<RelayData>());
  }
  std::int32_t decoded = 0;
  for (; decoded < count; ++decoded) {
    Ref<RelayData>& record = DataCollection[static_cast<size_t>(decoded)];
    if (!record) record = New<RelayData>();
    reader.ReadRecord(*record);
  }
  // A positive count leaves the loop with decoded equal to it; a count of -2 skips the loop and
  // gives 0.
  ValidDataCount = std::max(std::min(count, decoded), 0);
}

// The records are released, not kept for reuse, so the next decode into this frame makes new ones.
void FrameInfo::Clear() {
  FrameId = 0;
  RecvTickMS = 0;
  ValidDataCount = 0;
  DataCollection.clear();
}

Ref<FrameInfo> FrameInfo::Clone() const {
  const Ref<FrameInfo> copy = New<FrameInfo>();
  copy->FrameId = FrameId;
  copy->RecvTickMS = RecvTickMS;
  copy->ValidDataCount = ValidDataCount;
  for (const Ref<RelayData>& record : DataCollection) {
    if (record) copy->DataCollection.push_back(record->Clone());
  }
  return copy;
}

// Copies the valid records into those the destination already has and adds what is missing.
// Surplus records there stay in its list, past the new ValidDataCount.
void FrameInfo::CopyTo(const Ref<FrameInfo>& dest) const {
  if (!dest || dest.Get() == this) return;
  dest->FrameId = FrameId;
  dest->RecvTickMS = RecvTickMS;
  const auto count =
      std::clamp(ValidDataCount, 0, static_cast<std::int32_t>(DataCollection.size()));
  dest->ValidDataCount = count;
  while (static_cast<std::int32_t>(dest->DataCollection.size()) < count) {
    dest->DataCollection.push_back(New<RelayData>());
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    if (!dest->DataCollection[at]) dest->DataCollection[at] = New<RelayData>();
    if (DataCollection[at]) DataCollection[at]->CopyTo(dest->DataCollection[at]);
  }
}

void FrameCollection::WriteTo(HelvarBufferWriter& writer) const { writer.WriteList(Frames); }
void FrameCollection::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(Frames); }

void FrameProfile::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(frameID);
  writer.Write(alreadyPeeked);
  writer.Write(inputCount);
  writer.Write(minInputSeqID);
  writer.Write(maxInputSeqID);
  writer.Write(lostInputCount);
  writer.Write(lostFrameCount);
  writer.Write(inputIntervalMS);
  writer.Write(recvIntervalMS);
  writer.Write(peekIntervalMS);
  // These ten values share a type, so one list sets their order on the wire; ReadFrom repeats that
  // order.
  for (const std::uint16_t value :
       {recvTimeMS, peekTimeMS, inputQueueLen, inputQueueValidLen, recvQueueLen, recvQueueValidLen,
        peekQueueLen, peekQueueValidLen, inputSpeedMS, recvSpeedMS}) {
    writer.Write(value);
  }
}

void FrameProfile::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(frameID);
  reader.Read(alreadyPeeked);
  reader.Read(inputCount);
  reader.Read(minInputSeqID);
  reader.Read(maxInputSeqID);
  reader.Read(lostInputCount);
  reader.Read(lostFrameCount);
  reader.Read(inputIntervalMS);
  reader.Read(recvIntervalMS);
  reader.Read(peekIntervalMS);
  // Pointers, because Read must fill the fields themselves; a list of values would hold copies.
  for (std::uint16_t* value :
       {&recvTimeMS, &peekTimeMS, &inputQueueLen, &inputQueueValidLen, &recvQueueLen,
        &recvQueueValidLen, &peekQueueLen, &peekQueueValidLen, &inputSpeedMS, &recvSpeedMS}) {
    reader.Read(*value);
  }
}

// LockStepTest::Initialize sends these bytes to the library, so the order of the fields is a
// contract with it as well as with ReadFrom.
void LockStepCreateRoomInitInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(UserCount);
  writer.Write(FrameIntervalTimeMs);
  writer.Write(WaitTimeMs);
  writer.Write(AutoStartFrame);
  writer.Write(BusinessId);
  writer.Write(BusinessKey);
}

void LockStepCreateRoomInitInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(UserCount);
  reader.Read(FrameIntervalTimeMs);
  reader.Read(WaitTimeMs);
  reader.Read(AutoStartFrame);
  reader.Read(BusinessId);
  reader.Read(BusinessKey);
}

void LockStepRoomUserCollection::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteList(RoomUserCollection);
}

// Decodes the room answer that LockStepTest fetches into a fixed buffer, so the list's own count,
// not the end of the buffer, has to say where it stops.
void LockStepRoomUserCollection::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(RoomUserCollection);
}

}  // namespace Nimbra::LockStep
