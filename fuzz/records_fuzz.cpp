// Decodes every binary record of the game-cloud and reporting bindings from hostile bytes. A
// record that decodes must encode again, and its encoding must decode to the same encoding: what
// a record reads it can write, whatever it was sent.

#include <functional>
#include <optional>
#include <vector>

#include "base/error.h"
#include "fuzz_input.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/directory/zandor_records.h"
#include "sdk/cloud/dns/nimbra_dns.h"
#include "sdk/cloud/lockstep/lockstep_records.h"
#include "sdk/cloud/queue/queue_records.h"
#include "sdk/cloud/records.h"
#include "sdk/cloud/result.h"
#include "sdk/report/report_records.h"

namespace {

// Returning false from DecodeView or from the first Encode ends the check quietly; after that, a
// false result or a difference stops the run. Exceptions are not caught, so one thrown by a record
// also ends it.
template <class Record>
void RoundTrip(ByteView bytes) {
  Ref<Record> record = New<Record>();
  if (!record->DecodeView(bytes)) return;
  std::optional<Bytes> first;
  if (!record->Encode(first)) return;
  // A fresh record, so that a field the encoding lost cannot be hidden by a value left over from
  // the first decoding.
  Ref<Record> again = New<Record>();
  if (!again->Decode(first)) FUZZ_FAIL("a record's own encoding does not decode");
  std::optional<Bytes> second;
  // Encode runs first, and the short circuit keeps `second` from being read when it fails. The
  // comparison is with the first encoding and not with the input, so a record may accept bytes
  // that it would write differently.
  if (!again->Encode(second) || *second != *first) FUZZ_FAIL("a record's encoding is unstable");
}

// The same check for records whose Decode takes bytes of their own instead of a view, hence the
// copy. A change to the rules in RoundTrip most likely belongs here too.
template <class Record>
void ReportRoundTrip(ByteView bytes) {
  Ref<Record> record = New<Record>();
  if (!record->Decode(Bytes(bytes.begin(), bytes.end()))) return;
  std::optional<Bytes> first;
  if (!record->Encode(first)) return;
  Ref<Record> again = New<Record>();
  if (!again->Decode(first)) FUZZ_FAIL("a record's own encoding does not decode");
  std::optional<Bytes> second;
  if (!again->Encode(second) || *second != *first) FUZZ_FAIL("a record's encoding is unstable");
}

using namespace Nimbra;

// An entry's position is what an input selects: with 47 entries, a byte of 48 gives index 1,
// InitializeInfo. Inserting, removing or reordering entries therefore changes which record a saved
// input exercises. The choice is a single byte, so entries past the 256th would not be reached.
const std::vector<void (*)(ByteView)> kDecoders = {
    &RoundTrip<Nimbra::Action>,
    &RoundTrip<InitializeInfo>,
    &RoundTrip<UserInfo>,
    &RoundTrip<Token>,
    &RoundTrip<WaitingInfo>,
    &RoundTrip<DetailNetworkInfo>,
    &RoundTrip<Result>,
    &RoundTrip<ConnectorResult>,
    &RoundTrip<ConnectorInitInfo>,
    &RoundTrip<PivloInitInfo>,
    &RoundTrip<K9xInitInfo>,
    &RoundTrip<WistroInitInfo>,
    &RoundTrip<StringList>,
    &RoundTrip<PingResult>,
    &RoundTrip<ConnectedInfo>,
    &RoundTrip<ZoneRouteInfo>,
    &RoundTrip<ServerRouteInfo>,
    &RoundTrip<NameRouteInfo>,
    &RoundTrip<NameDataRouteInfo>,
    &RoundTrip<K9xConnectorInitInfo>,
    &RoundTrip<K9xConnMessage>,
    &RoundTrip<QueueInitInfo>,
    &RoundTrip<QueueStatusInfo>,
    &RoundTrip<QueueFinishedInfo>,
    &RoundTrip<NimbraDNSResult>,
    &RoundTrip<ZandorInitInfo>,
    &RoundTrip<ZandorCustomData>,
    &RoundTrip<ZandorRoleInfo>,
    &RoundTrip<ZandorRoleCollection>,
    &RoundTrip<CategoryNode>,
    &RoundTrip<LeafNode>,
    &RoundTrip<NodeWrapper>,
    &RoundTrip<TreeInfo>,
    &RoundTrip<TreeCollection>,
    &RoundTrip<DirAccountInfo>,
    &RoundTrip<DirAccountInfoList>,
    &RoundTrip<OpenIdList>,
    &RoundTrip<LockStep::LockStepInitializeInfo>,
    &RoundTrip<LockStep::LockStepResult>,
    &RoundTrip<LockStep::RelayData>,
    &RoundTrip<LockStep::FrameInfo>,
    &RoundTrip<LockStep::FrameCollection>,
    &RoundTrip<LockStep::FrameProfile>,
    &RoundTrip<LockStep::LockStepCreateRoomInitInfo>,
    &RoundTrip<LockStep::LockStepRoomUserCollection>,
    &ReportRoundTrip<Rqm::CustomInfo>,
    &ReportRoundTrip<Rqm::UserInfo>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  // Taken before Rest, so the choice byte is not part of the record. An empty input picks entry 0
  // and gives it no bytes.
  const auto decode = kDecoders[input.Pick(kDecoders.size())];
  // Kept in a local so that the bytes outlive the view handed to the decoder.
  const Bytes bytes = input.Rest();
  decode(bytes);
  return 0;
}
