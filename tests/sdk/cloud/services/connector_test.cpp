// The connectors: their records against literal bytes, and echoes over TCP, UDP and the gateway
// from Lua against the development server.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "sdk/cloud/connector/connector_records.h"
#include "sdk/cloud/connector/nimbra_connector.h"
#include "services_fixture.h"

namespace Nimbra {
namespace {

// EXPECT is used because gtest's ASSERT macros need a function that returns void. A record that
// fails to encode yields an empty array, so the caller's comparison fails as well.
Bytes Encoded(const HelvarBufferBase& record) {
  std::optional<Bytes> bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes.value_or(Bytes());
}

// Integers are written with the high byte first, and a string follows its length in four bytes.
// ZoneRouteInfo(3, 4) ends in 0, 0, 0, 3, 0, 0, 0, 4. The literals pin the order and width of the
// fields, so moving a member in a record shows up here.
TEST(ConnectorRecords, EncodeToTheLayoutTheLibraryReads) {
  EXPECT_EQ(Encoded(*New<ConnectorInitInfo>()),
            (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Encoded(*New<WistroInitInfo>(9, "s")),
            (Bytes{0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 's'}));
  EXPECT_EQ(Encoded(*New<ZoneRouteInfo>(3, 4)), (Bytes{0, 0, 0, 1, 1, 0, 0, 0, 3, 0, 0, 0, 4}));
  const Ref<NameDataRouteInfo> name = New<NameDataRouteInfo>();
  name->ServiceName = "a";
  EXPECT_EQ(Encoded(*name), (Bytes{0, 0, 0, 5, 1, 0, 0, 0, 1, 'a', 0, 0, 0, 0}));
  // A type number without a record gives an empty reference, so a caller has to test the result
  // before using it.
  EXPECT_FALSE(RouteInfoBase::CreateRouteInfo(3));
  EXPECT_EQ(RouteInfoBase::CreateRouteInfo(2)->RouteType, 2);

  // The 4 given to the constructor appears nowhere in the bytes. The map is written as its count,
  // then each key and value with a length of its own.
  const Ref<K9xConnMessage> message = New<K9xConnMessage>(4);
  message->MD["k"] = "v";
  EXPECT_EQ(
      Encoded(*message),
      (Bytes{0,    0,    0,    0,    0,    0, 0, 2, 0, 0, 0, 0, 0, 0,   0, 0, 0xFF, 0xFF, 0xFF,
             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 1, 'k', 0, 0, 0,    1,    'v'}));
  const Ref<StringList> list = New<StringList>();
  // The empty string still takes its four length bytes, so the list needs 4 + 4 + 2 + 4 = 14
  // bytes.
  list->Slist = {"ab", ""};
  EXPECT_EQ(Encoded(*list), (Bytes{0, 0, 0, 2, 0, 0, 0, 2, 'a', 'b', 0, 0, 0, 0}));
}

TEST(ConnectorRecords, SendLengthsStayWithinTheArray) {
  // Any negative length means the whole array, and so does one past its end: -5 and 14 both become
  // 4. Zero stays zero and does not stand for "everything".
  const Bytes data{1, 2, 3, 4};
  for (const auto& [given, sent] :
       std::vector<std::pair<int, int>>{{-5, 4}, {-1, 4}, {14, 4}, {3, 3}, {0, 0}, {4, 4}}) {
    EXPECT_EQ(BoundedLength(data, given), sent) << given;
  }
  // A result block that is cut short keeps the code read so far.
  EXPECT_TRUE(ConnectorResultOf({})->IsSuccess());
  // The first four bytes give 201. The two left over are too few for another integer, and the code
  // survives that.
  EXPECT_EQ(static_cast<int>(ConnectorResultOf({0, 0, 0, 201, 0, 0})->ErrorCode), 201);
}

// Connect, Disconnect and the sends finish later, so their return values only say that the request
// was accepted. Each stage therefore waits for its event before the next chunk runs, and conn,
// events, gate and gevents are globals to outlive their chunk.
TEST_F(CloudServicesTest, EchoesOverTcpUdpAndTheGatewayFromLua) {
  // The first address is one where no server is expected, so a successful connect event shows that
  // the connector went on to the second entry of the list. The handlers are added before Connect,
  // so that no early notification is missed.
  env->DoString(R"(
    local nimbra = CS.Nimbra.INimbra.Instance
    conn = nimbra:CreateConnector(CS.Nimbra.ConnectorType.Pivlo, false, false, 0)
    assert(conn:Initialize(CS.Nimbra.ConnectorInitInfo()):IsSuccess())
    assert(not conn:Write("early", -1), "no send before the connect notification")
    conn:SetSyncInfo(0, nil, 4)
    events = {}
    conn.ConnectEvent:Add(function(result) events.connect = result end)
    conn.RecvedDataEvent:Add(function() events.data = true end)
    conn.RecvedUDPDataEvent:Add(function() events.udp = true end)
    -- The same subscriptions through the connector's interface.
    conn:add_PingEvent(function(seq, rtt) events.ping = seq end)
    CS.Nimbra.IConnector.add_DisconnectEvent(conn, function(result) events.disconnect = result end)
    assert(conn:Connect(0, { "tcp://127.0.0.1:1", deployment.sockets.echo }, true):IsSuccess())
  )");
  ASSERT_TRUE(WaitFor("events.connect")) << "no connect notification";
  // The length cuts the text: 5 of the 11 characters go out, and the echo read back below is
  // "hello".
  env->DoString(R"(
    assert(events.connect:IsSuccess(), events.connect:ToString())
    assert(conn.Connected)
    assert(conn:Write("hello there", 5))
  )");
  ASSERT_TRUE(WaitFor("events.data"));
  // The refused read without a buffer must not consume the message, because the next read still
  // expects it whole.
  env->DoString(R"(
    assert(not conn:Read(nil, 0), "no buffer reads nothing")
    local ok, buffer, length = conn:Read(string.rep("\0", 64), 0)
    assert(ok and buffer:sub(1, length) == "hello", tostring(length))
    assert(conn:WriteUDP("datagram", -1, 0))
    assert(conn:SendPing() >= 1)
  )");
  // Both flags are awaited together, since the datagram and the ping answer may arrive in either
  // order.
  ASSERT_TRUE(WaitFor("events.udp and events.ping"));
  env->DoString(R"(
    local ok, buffer, length = conn:ReadUDP(string.rep("\0", 64), 0)
    assert(ok and buffer:sub(1, length) == "datagram")
    local info = CS.Nimbra.ConnectedInfo()
    assert(conn:GetConnectedInfo(info) and info.currentIP:find("127.0.0.1", 1, true))
    assert(conn:Disconnect():IsSuccess())
  )");
  ASSERT_TRUE(WaitFor("events.disconnect"));
  env->DoString(R"(
    assert(not conn.Connected)
    CS.Nimbra.INimbra.Instance:DestroyConnector(conn)
    assert(conn.Removable)

    gate = CS.Nimbra.INimbra.Instance:CreateK9xConnector(false)
    assert(gate:Initialize(CS.Nimbra.K9xConnectorInitInfo()):IsSuccess())
    gevents = {}
    gate.ConnectEvent:Add(function(result) gevents.connect = result end)
    gate:add_RecvedDataEvent(function() gevents.data = true end)
    assert(gate:Connect(deployment.sockets.gateway, true):IsSuccess())
  )");
  ASSERT_TRUE(WaitFor("gevents.connect and gate.Connected"));
  // A Len of -1 sends the whole Msg, and Write puts the real length, 8 for "payload!", back into
  // the message.
  env->DoString(R"(
    local message = CS.Nimbra.K9xConnMessage()
    message.Msg = "payload!"
    message.Len = -1
    message.ServiceName = "farm"
    message.MD = { trace = "7" }
    assert(gate:Write(message))
    assert(message.Len == 8)
  )");
  ASSERT_TRUE(WaitFor("gevents.data"));
  // The reply is made with room for 64 bytes, so Len, not the size of Msg, tells where the payload
  // ends. The service name and the metadata have to come back with it.
  env->DoString(R"(
    local reply = CS.Nimbra.K9xConnMessage(64)
    assert(gate:Read(reply))
    assert(reply.Len == 8 and reply.Msg:sub(1, reply.Len) == "payload!", reply.Len)
    assert(reply.ServiceName == "farm" and reply.MD.trace == "7")
    CS.Nimbra.INimbra.Instance:DestroyK9xConnector(gate)
    -- Only marked: the library hears of it when the next pass withdraws the peer.
    assert(gate.Removable and gate:CanRelayConnect())
  )");
  // A single pass is enough to withdraw the peer. Lua still holds its reference, and the call on
  // it must answer false.
  Step();
  env->DoString("assert(not gate:CanRelayConnect(), 'the withdrawn peer has no connection left')");
}

// No server takes part in the notifications here: the procs are called directly with hand-made
// blocks, which fixes their order and their content.
TEST_F(CloudServicesTest, RefusalsAndNotificationsChangeTheFlagAsTheyShould) {
  const Ref<NimbraConnector> conn =
      INimbra::get_Instance()
          ->CreateConnector(ConnectorType::Pivlo, false, false, std::int32_t{0})
          .As<NimbraConnector>();
  // An empty address list is refused at once in the returned result, without waiting for an event.
  EXPECT_TRUE(
      conn->Connect(0, std::vector<std::string>{}, true)->Is(ConnectorErrorCode::InvalidArgument));
  std::optional<Bytes> buffer = Bytes(8);
  // The odd start value shows that a failed read leaves the caller's length alone; a 0 could not
  // be told from a length that was reset.
  std::int32_t length = -7;
  EXPECT_FALSE(conn->Read(buffer, length));
  EXPECT_EQ(length, -7);

  std::vector<std::uint64_t> routes;
  conn->RouteChangedEvent.Add([&](std::uint64_t id) { routes.push_back(id); });
  // This is the largest unsigned 64-bit number, 2^64 - 1, so the id must not pass through a signed
  // or a floating-point type. The two texts after it raise no event, and "12x" is not cut down to
  // 12.
  conn->OnRouteChangedProc("18446744073709551615");
  conn->OnRouteChangedProc("12x");
  conn->OnRouteChangedProc("");
  EXPECT_EQ(routes, std::vector<std::uint64_t>{18446744073709551615u});

  // The subscriber throws on purpose. The exception must not leave OnConnected, and the flag must
  // be set in spite of it.
  int raised = 0;
  conn->ConnectEvent.Add([&](const Ref<ConnectorResult>&) {
    ++raised;
    throw ArgumentError("a subscriber fails");
  });
  conn->OnConnected({});
  EXPECT_TRUE(conn->Connected);
  EXPECT_EQ(raised, 1);
  // The four bytes give code 201, a failure, so the connection still counts as up.
  conn->OnDisconnectProc({0, 0, 0, 201});
  EXPECT_TRUE(conn->Connected) << "a failed disconnect leaves the flag";
  // With an empty, hence successful, result the state number alone decides: 0 clears the flag and
  // 2 sets it again.
  conn->OnStateChangedProc(0, {});
  EXPECT_FALSE(conn->Connected);
  conn->OnStateChangedProc(2, {});
  EXPECT_TRUE(conn->Connected);

  std::vector<std::pair<int, std::uint64_t>> pings;
  conn->PingEvent.Add([&](std::int32_t seq, std::uint64_t rtt) { pings.emplace_back(seq, rtt); });
  // The record is a four-byte sequence number, 3, and an eight-byte round-trip time, 9, twelve
  // bytes in all. Of the three calls only the first raises the event; the stated length of 40 and
  // the null pointer must be turned away before anything is read.
  const Bytes ping{0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 9};
  conn->PerformVoidMethodWithBuffer(1003, ping.data(), 12);
  conn->PerformVoidMethodWithBuffer(1003, ping.data(), 40);
  conn->PerformVoidMethodWithBuffer(1003, nullptr, 12);
  EXPECT_EQ(pings, (std::vector<std::pair<int, std::uint64_t>>{{3, 9}}));
  conn->Destroy();
}

TEST_F(CloudServicesTest, AConnectorFindsTheServerAgainAfterARestart) {
  // Each state is stored as "state:code", so one string comparison checks both. echo clears
  // waiting before it writes, so an earlier notification cannot pass for the new answer.
  env->DoString(R"(
    conn = CS.Nimbra.INimbra.Instance:CreateConnector(CS.Nimbra.ConnectorType.Pivlo, false, true, 0)
    assert(conn:Initialize(CS.Nimbra.PivloInitInfo()):IsSuccess())
    states = {}
    conn.StateChangedEvent:Add(function(state, result)
      states[#states + 1] = state .. ":" .. result.ErrorCode
    end)
    conn.ConnectEvent:Add(function(result) connected = result:IsSuccess() end)
    conn.RecvedDataEvent:Add(function() waiting = true end)
    assert(conn:Connect(0, deployment.sockets.echo, true):IsSuccess())
    function echo(text)
      waiting = false
      assert(conn:Write(text, -1))
    end
    function answer()
      local ok, buffer, length = conn:Read(string.rep("\0", 32), 0)
      return ok and buffer:sub(1, length)
    end
  )");
  ASSERT_TRUE(WaitFor("connected"));
  env->DoString("echo('before')");
  // The test of waiting comes first, so answer() does not read until data has been announced.
  ASSERT_TRUE(WaitFor("waiting and answer() == 'before'"));
  StopServer();
  // The loss arrives as state 1 with code 204, and Connected has to be false by then.
  ASSERT_TRUE(WaitFor("states[1] == '1:204' and not conn.Connected")) << "the loss is reported";
  RestartServer();
  ASSERT_TRUE(WaitFor("states[2] == '2:0' and conn.Connected", 10));
  // Connect is not called again: the same connector, with its handlers still attached, carries the
  // second echo.
  env->DoString("echo('after')");
  ASSERT_TRUE(WaitFor("waiting and answer() == 'after'"));
  env->DoString("CS.Nimbra.INimbra.Instance:DestroyConnector(conn)");
}

// A loopback peer that greets the first client with the given bytes and then hangs up.
class BadPeer {
 public:
  // The socket is bound and listening before the constructor returns, so a client may use Url() at
  // once; the system queues its connection until the thread accepts it. The thread starts last
  // because it uses the listener and the greeting.
  explicit BadPeer(Bytes greeting) : greeting_(std::move(greeting)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one. getsockname then reads it back
    // for Url().
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::listen(listener_, 1), 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      const int client = ::accept(listener_, nullptr, nullptr);
      // accept fails when the destructor shuts the listener down before a client came, and the
      // thread ends here.
      if (client < 0) return;
      if (!greeting_.empty()) (void)::write(client, greeting_.data(), greeting_.size());
      // The pause keeps the connection open for a moment, so that the greeting and the hang-up
      // reach the client as separate happenings.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::close(client);
    });
  }
  // The shutdown wakes a thread still blocked in accept; without it join could wait forever. The
  // descriptor is closed after the join, so its number cannot be reused while the thread may still
  // need it.
  ~BadPeer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string Url() const { return "tcp://127.0.0.1:" + std::to_string(port_); }

 private:
  Bytes greeting_;
  int listener_ = -1;
  int port_ = 0;
  // It has to be joined before it is destroyed, since destroying a joinable std::thread terminates
  // the program.
  std::thread thread_;
};

// One connector goes through all the cases, so each failure must also leave it fit for another
// Connect.
TEST_F(CloudServicesTest, APeerThatMisbehavesEndsInAnErrorEvent) {
  const Ref<NimbraConnector> conn = INimbra::get_Instance()
                                        ->CreateConnector(ConnectorType::Pivlo, false, false, false)
                                        .As<NimbraConnector>();
  ASSERT_TRUE(conn->Initialize(New<ConnectorInitInfo>())->IsSuccess());
  env->Global()->Set("conn", conn);
  // failed holds the error code in the error state and false in any other. Every number is true in
  // Lua, even 0, so the wait ends whatever the code is.
  env->DoString(R"(
    conn.StateChangedEvent:Add(function(state, result)
      failed = state == CS.Nimbra.ConnectorState.Error and result.ErrorCode
    end)
    conn.ConnectEvent:Add(function(result) connected = result:IsSuccess() end)
  )");
  // The first four bytes announce a length. The garbage keeps its promise of 2 bytes, the second
  // case promises 4294967295 and sends 1, and the third promises 9 and sends 3.
  const std::pair<const char*, Bytes> cases[] = {
      {"garbage", {0, 0, 0, 2, 99, 1}},
      {"an oversized length", {0xff, 0xff, 0xff, 0xff, 1}},
      {"half a message", {0, 0, 0, 9, 1, 'a', 'b'}},
      {"nothing at all", {}},
  };
  for (const auto& [name, greeting] : cases) {
    SCOPED_TRACE(name);
    BadPeer peer(greeting);
    // Without the reset, the error left from the previous case would satisfy the wait at once.
    env->DoString("failed, connected = nil, nil");
    ASSERT_TRUE(conn->Connect(0, peer.Url(), true)->IsSuccess());
    ASSERT_TRUE(WaitFor("failed", 3)) << "no error event";
    EXPECT_FALSE(conn->Connected);
    std::optional<Bytes> buffer = Bytes(16);
    std::int32_t length = 0;
    // Bytes of a broken message must not reach the reader as data.
    EXPECT_FALSE(conn->Read(buffer, length));
  }
  conn->Destroy();
}

}  // namespace
}  // namespace Nimbra
