// What the bindings make of the library's reads and sends: a record read back is decoded from its
// buffer whatever length the library reports, and an empty array is still sent.

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/native_library.h"
#include "sdk/cloud/bridge/recording_entries.h"
#include "sdk/cloud/connector/nimbra_connector.h"
#include "sdk/cloud/connector/nimbra_k9x_connector.h"
#include "sdk/cloud/lockstep/lock_step_impl.h"
#include "support/engine_fixture.h"

namespace Nimbra {
namespace {

// Prepares what the recording library will hand back, then reads it through the real connectors
// and lockstep classes. Calls shows what they sent, and SetUp drains it so that no test sees an
// earlier one's calls.
class NativeReadsTest : public EngineTest {
 protected:
  void SetUp() override {
    NativeLibraries::Substitute("nimbra", Files::InstallFolder() + "/lib/libnimbra-recording.so");
    EngineTest::SetUp();
    Calls();
  }

  static std::string Calls() {
    return NativeLibraries::TakeText(NATIVE_CALL("nimbra", recording_Calls)());
  }

  // The library fills the record's bytes and reports back `reported` as their length.
  static void WillRead(const HelvarBufferBase& record, std::int32_t reported) {
    std::optional<Bytes> bytes;
    // A failed assertion leaves only this helper, not the test that called it, which goes on to
    // its read and fails there as well.
    ASSERT_TRUE(record.Encode(bytes));
    // Two lengths go along: the true size of the encoded bytes, and the one the library will
    // claim.
    NATIVE_CALL("nimbra", recording_SetRead)(bytes->data(),
                                             static_cast<std::int32_t>(bytes->size()), reported);
  }
};

TEST_F(NativeReadsTest, ARecordReadBackIgnoresTheLengthReported) {
  // The claims run from no bytes at all to far more than these small records hold; the decoded
  // fields must be the same for each.
  for (const std::int32_t reported : {0, 4, 100000}) {
    SCOPED_TRACE(reported);
    const Ref<LockStep::FrameInfo> sent = New<LockStep::FrameInfo>();
    sent->FrameId = 7;
    sent->ValidDataCount = 1;
    sent->DataCollection.push_back(New<LockStep::RelayData>());
    sent->DataCollection[0]->PlayerId = 3;
    // Each record is set just before the read that takes it, so the three reads of a round must
    // keep this order of set, then read.
    WillRead(*sent, reported);
    const Ref<LockStep::LockStepImpl> steper = New<LockStep::LockStepImpl>();
    steper->initInfo = New<LockStep::LockStepInitializeInfo>();
    const Ref<LockStep::FrameInfo> frame = New<LockStep::FrameInfo>();
    ASSERT_TRUE(steper->ReadFrame(frame));
    EXPECT_EQ(frame->FrameId, 7);
    EXPECT_EQ(frame->ValidDataCount, 1);
    // Stops the test before element 0 is touched. Only the first entry is checked, so the
    // collection read back may be longer than the one sent.
    ASSERT_FALSE(frame->DataCollection.empty());
    EXPECT_EQ(frame->DataCollection[0]->PlayerId, 3);

    const Ref<LockStep::LockStepRoomUserCollection> room =
        New<LockStep::LockStepRoomUserCollection>();
    room->RoomUserCollection = {"first", "second"};
    WillRead(*room, reported);
    const auto users = New<LockStep::LockStepTest>()->GetRoomUserCollection();
    // Here the record is the return value, not an argument to fill, so a failed read would show as
    // null.
    ASSERT_TRUE(users);
    EXPECT_EQ(users->RoomUserCollection, (std::vector<std::string>{"first", "second"}));

    const Ref<K9xConnMessage> meta = New<K9xConnMessage>();
    meta->Len = 2;
    meta->ServiceName = "svc";
    meta->MD = {{"k", "v"}};
    WillRead(*meta, reported);
    const Ref<K9xConnMessage> message = New<K9xConnMessage>(8);
    ASSERT_TRUE(New<NimbraK9xConnector>(false)->Read(message));
    EXPECT_EQ(message->Len, 2);
    EXPECT_EQ(message->ServiceName, "svc");
    // The map must come back whole, with no entry beyond the one sent.
    EXPECT_EQ(message->MD, (std::map<std::string, std::string>{{"k", "v"}}));
  }
}

TEST_F(NativeReadsTest, AConnectedConnectorSendsAnEmptyArrayAndRefusesOnlyNone) {
  const Ref<NimbraConnector> conn = New<NimbraConnector>(ConnectorType::Pivlo, false, false, 0);
  // The connector hears its notice by name, as the library sends it.
  NATIVE_CALL("nimbra", recording_SendBuffer)(conn->ObjectId, "OnConnected", nullptr, 0);
  // The writes below are about a connected connector, so the test stops here if the notice did not
  // arrive.
  ASSERT_TRUE(conn->Connected);
  // Drops what making and connecting recorded, which leaves only the writes for the last check.
  Calls();
  const std::string id = std::to_string(conn->ObjectId);
  // The length of -1 reaches the library as 0, the size of the empty array, and the write counts
  // as a success.
  EXPECT_TRUE(conn->Write(Bytes{}, -1));
  EXPECT_TRUE(conn->WriteUDP(Bytes{}, -1, 0));
  // No array is refused whether the length is 3 or -1, and nothing is recorded for it.
  EXPECT_FALSE(conn->Write(std::nullopt, 3));
  EXPECT_FALSE(conn->WriteUDP(std::nullopt, -1, 0));
  // Two lines for four writes: the refused ones never reached the library, and only the second
  // line carries the udp mark.
  EXPECT_EQ(Calls(), "write " + id + " 0\nwrite " + id + " 0 udp\n");
}

}  // namespace
}  // namespace Nimbra
