// The connectors against the development server's echo server, and against peers that misbehave.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <asio.hpp>
#include <thread>

#include "notifications.h"
#include "support/dev_server.h"

namespace {

// The id under which the fixture registers its peer; notifications carry it, so a test can tell
// its own from others.
constexpr uint64_t kPeer = 41;

// The connection options record with the given encryption, written out by hand.
Wire::Bytes Options(uint8_t encryption) {
  // 37 bytes, with numbers in big-endian order. The encryption method ends at index 15, and the
  // time-out in seconds ends at index 27, where 10 is the default for these tests. Adding or
  // removing a byte shifts both, and one test changes index 27 directly.
  return {0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, encryption, 0, 0, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0,          0, 0};
}

// Registers a fresh peer for each test and gathers its notifications in events_. The helpers build
// on each other: Open creates and initialises the connector, Connect needs an opened one, and Echo
// needs a connected one.
class ConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kPeer, "Nimbra.NimbraConnector");
  }

  // Withdrawing the peer closes its connectors; the next test makes its own.
  void TearDown() override { NATIVE_CALL("nimbra", nimbra_remove_PlatformObject)(kPeer); }

  // A failing ASSERT leaves only this helper, not the test that called it; the test goes on with a
  // connector that is not ready.
  void Open(bool autoReconnect) {
    ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_create)(kPeer, 0, false, autoReconnect, 0), 0);
    const Wire::Bytes options = Options(0);
    ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_initialize)(kPeer, 0, options.data(), 37), 0);
  }

  // A return of 0 means only that the attempt has started. Whether the link stands is told by the
  // result in OnConnected, so that is awaited before anything is sent.
  void Connect(const std::string& url) {
    ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_connect)(kPeer, 0, url.c_str(), true), 0);
    EXPECT_EQ(ResultCode(events_.WaitFor(kPeer, "OnConnected").bytes), 0);
  }

  // Sends one block and returns what the server sends back. The read comes only after notification
  // 1001, since before that there may be nothing to read. A refused write gives "(not sent)" and a
  // failed read gives an empty text, so a mismatch shows which step failed. Answers are limited to
  // 256 bytes.
  std::string Echo(const std::string& text) {
    const bool sent = NATIVE_CALL("nimbra", nimbra_connector_writeData)(
        kPeer, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()),
        false, 0);
    if (!sent) return "(not sent)";
    events_.WaitForMethod(kPeer, 1001);
    uint8_t buffer[256];
    int32_t size = sizeof buffer;
    if (!NATIVE_CALL("nimbra", nimbra_connector_readData)(kPeer, buffer, &size, false)) return "";
    return std::string(reinterpret_cast<char*>(buffer), size);
  }

  Notifications events_;
};

TEST_F(ConnectorTest, EchoesBlocksDatagramsPingsAndRoutes) {
  DevServer server;
  // Methods that this library cannot carry out are refused, never sent in the clear.
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_create)(kPeer, 0, false, false, 0), 0);
  // The connector exists but stays uninitialised after each refusal; Open then creates it again
  // with method 0, which must still work.
  for (const uint8_t method : {1, 2, 3, 4}) {
    const Wire::Bytes options = Options(method);
    EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_connector_initialize)(kPeer, 0, options.data(), 37), 10);
  }
  Open(false);
  const std::string url = server.Deployment()["sockets"]["echo"];
  // Initialised but not yet connected, so the write must be refused, not queued.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_connector_writeData)(
      kPeer, reinterpret_cast<const uint8_t*>("x"), 1, false, 0));
  Connect(url);
  EXPECT_EQ(Echo("hello"), "hello");

  // A block that does not fit stays for a larger buffer.
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_writeData)(
      kPeer, reinterpret_cast<const uint8_t*>("abcdef"), 6, false, 0));
  events_.WaitForMethod(kPeer, 1001);
  uint8_t small[4];
  int32_t size = sizeof small;
  // Six bytes do not fit into four. The call fails, leaves the size as it was and must not drop
  // the block, which the next read fetches whole.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_connector_readData)(kPeer, small, &size, false));
  EXPECT_EQ(size, 4);
  uint8_t buffer[64];
  size = sizeof buffer;
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_readData)(kPeer, buffer, &size, false));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), "abcdef");
  // A negative length is refused before any data is touched.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_connector_writeData)(kPeer, buffer, -1, false, 0));

  // One datagram, echoed to the port it came from.
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_writeData)(
      kPeer, reinterpret_cast<const uint8_t*>("udp!"), 4, true, 0));
  // Datagrams are announced with 1002 and blocks with 1001, and the last argument of the read
  // picks which of the two is taken.
  events_.WaitForMethod(kPeer, 1002);
  size = sizeof buffer;
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_readData)(kPeer, buffer, &size, true));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), "udp!");

  const int32_t sequence = NATIVE_CALL("nimbra", nimbra_connector_sendPing)(kPeer);
  // The first ping has number 1, and the same number opens the answer as a four-byte big-endian
  // value.
  EXPECT_EQ(sequence, 1);
  const Notification ping = events_.WaitForMethod(kPeer, 1003);
  ASSERT_EQ(ping.bytes.size(), 12u);
  EXPECT_EQ(Wire::Bytes(ping.bytes.begin(), ping.bytes.begin() + 4), (Wire::Bytes{0, 0, 0, 1}));

  // A relay connect drops the link and makes a new one to the same server.
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_relayconnect)(kPeer), 0);
  EXPECT_EQ(ResultCode(events_.WaitFor(kPeer, "OnRelayConnectedProc").bytes), 0);
  // The notification alone does not prove that the new link carries data, so one block is sent
  // across it.
  EXPECT_EQ(Echo("relayed"), "relayed");

  // A server route (type 2, loss allowed, server 77) moves the connection to that server.
  const Wire::Bytes route = {0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 77};
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_setRouteInfo)(kPeer, 2, route.data(), 13), 0);
  EXPECT_EQ(events_.WaitFor(kPeer, "OnRouteChangedProc").text, "77");
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_writeRoute)(
      kPeer, reinterpret_cast<const uint8_t*>("routed"), 6, 2, route.data(), 13));
  // The answer to a routed message arrives as an ordinary block.
  events_.WaitForMethod(kPeer, 1001);
  size = sizeof buffer;
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_readData)(kPeer, buffer, &size, false));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), "routed");

  // Connected info: the address as a counted text, then the server id.
  uint8_t info[256];
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_connector_get_connectedInfo)(kPeer, info, 256));
  // The port is what follows the last colon of the address. With a port of four digits the text
  // has 14 characters, so the whole record is 4 + 14 + 8 = 26 bytes.
  const std::string address = "127.0.0.1:" + url.substr(url.rfind(':') + 1);
  Wire::Bytes expected = {0, 0, 0, static_cast<uint8_t>(address.size())};
  expected.insert(expected.end(), address.begin(), address.end());
  expected.insert(expected.end(), {0, 0, 0, 0, 0, 0, 0, 77});
  // Only the bytes of the expected record are compared; the rest of the buffer is not looked at.
  EXPECT_EQ(Wire::Bytes(info, info + expected.size()), expected);
  // Eight bytes hold the count and only the start of the address, so the call must fail instead of
  // cutting the record short.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_connector_get_connectedInfo)(kPeer, info, 8));

  // A negative length is turned down with 4, the code that an address list of length 0 gets too.
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_connector_set_syncInfo)(kPeer, 0, buffer, -3), 4);
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_connector_set_syncInfo)(kPeer, 0, buffer, 8), 0);

  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_disconnect)(kPeer), 0);
  EXPECT_EQ(ResultCode(events_.WaitFor(kPeer, "OnDisconnectProc").bytes), 0);
  EXPECT_TRUE(events_.AllInsidePump());
  NATIVE_CALL("nimbra", nimbra_connector_clear_observer)(kPeer);
}

TEST_F(ConnectorTest, TriesAnAddressListInOrder) {
  DevServer server;
  Open(false);
  asio::io_context io;
  // Port 0 lets the system pick a free port. Its number has to be read before the acceptor closes;
  // afterwards nobody listens there, so a connect is refused at once.
  asio::ip::tcp::acceptor closed(io, {asio::ip::make_address("127.0.0.1"), 0});
  const std::string refused = "tcp://127.0.0.1:" + std::to_string(closed.local_endpoint().port());
  closed.close();
  const std::string good = server.Deployment()["sockets"]["echo"];
  Wire::Writer list;
  // The number of addresses, followed by each as a counted text. The refused one stands first so
  // that success proves the connector moved on to the next.
  list.I32(2).Text(refused).Text(good);
  EXPECT_EQ(
      NATIVE_CALL("nimbra", nimbra_connector_connectIPs)(kPeer, 0, list.Data().data(), 0, false),
      4);
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_connectIPs)(
                kPeer, 0, list.Data().data(), static_cast<int32_t>(list.Size()), false),
            0);
  EXPECT_EQ(ResultCode(events_.WaitFor(kPeer, "OnConnected").bytes), 0);
  EXPECT_EQ(Echo("second"), "second");

  // Only the refused address: the connect fails with its code.
  NATIVE_CALL("nimbra", nimbra_connector_disconnect)(kPeer);
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_connect)(kPeer, 0, refused.c_str(), false), 0);
  // The refusal is reported through the event; the connect call itself has already returned 0.
  EXPECT_EQ(ResultCode(events_.WaitFor(kPeer, "OnConnected").bytes), 201);
}

TEST_F(ConnectorTest, AConnectThatHangsTimesOut) {
  // A listener that never accepts, with its backlog full, leaves further connects hanging.
  asio::io_context io;
  asio::ip::tcp::acceptor silent(io, {asio::ip::make_address("127.0.0.1"), 0});
  // Listening again with a backlog of 0 shrinks the queue, so a few waiting connections are enough
  // to fill it.
  silent.listen(0);
  // Holds the sockets open until the test ends; closing them could make room in the queue.
  std::vector<asio::ip::tcp::socket> fillers;
  for (int i = 0; i < 4; ++i) {
    fillers.emplace_back(io);
    fillers.back().open(asio::ip::tcp::v4());
    fillers.back().native_non_blocking(true);
    const auto endpoint = silent.local_endpoint();
    // Started and left: a connect that cannot finish at once must not wait here.
    static_cast<void>(::connect(fillers.back().native_handle(), endpoint.data(), endpoint.size()));
  }
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_create)(kPeer, 0, false, false, 0), 0);
  Wire::Bytes options = Options(0);
  // Replaces the 10 seconds from Options.
  options[27] = 1;  // a time-out of one second
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_initialize)(kPeer, 0, options.data(), 37), 0);
  const std::string url = "tcp://127.0.0.1:" + std::to_string(silent.local_endpoint().port());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_connect)(kPeer, 0, url.c_str(), false), 0);
  // A hanging connect has a code of its own, unlike the 201 of a refused one.
  EXPECT_EQ(ResultCode(events_.WaitFor(kPeer, "OnConnected").bytes), 3);
  // Three seconds leaves slack above the one-second time-out but would catch a connector that
  // ignored it and waited for ten.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(ConnectorTest, ReconnectsByItselfAfterTheServerRestarts) {
  // Both servers use this folder, and the second must come back at the address of the first, as
  // checked below; otherwise the connector would have nothing to return to.
  TempFolder folder;
  auto server = std::make_unique<DevServer>(folder);
  const std::string url = server->Deployment()["sockets"]["echo"];
  Open(true);
  Connect(url);
  EXPECT_EQ(Echo("before"), "before");

  // Destroying the server breaks the link from its side, while the connector has not been asked to
  // disconnect.
  server.reset();
  const Notification lost = events_.WaitFor(kPeer, "OnStateChangedProc");
  // With automatic reconnecting on, a lost link is reported as state 1 and not as the final error
  // state 4 seen with misbehaving peers.
  EXPECT_EQ(lost.number, 1) << ResultCode(lost.bytes);
  EXPECT_EQ(ResultCode(lost.bytes), 204);

  server = std::make_unique<DevServer>(folder);
  ASSERT_EQ(server->Deployment()["sockets"]["echo"], url);
  // The test makes no connect call of its own, so state 2 can only come from the connector. The
  // longer limit allows for repeated attempts.
  const Notification back = events_.WaitFor(kPeer, "OnStateChangedProc", 10);
  EXPECT_EQ(back.number, 2);
  EXPECT_EQ(ResultCode(back.bytes), 0);
  EXPECT_EQ(Echo("after"), "after");
  NATIVE_CALL("nimbra", nimbra_connector_clear_observer)(kPeer);
}

TEST_F(ConnectorTest, GatewayMessagesKeepTheirMetadata) {
  DevServer server;
  constexpr uint64_t kGateway = 42;
  NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kGateway, "Nimbra.NimbraK9xConnector");
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_k9xconnector_create)(kGateway, true), 0);
  // Game id 9, no texts, enumerations 0, no metadata, 4096 bytes at most, then the methods.
  const auto init = [](uint8_t encryption, uint8_t compression) {
    // Byte 7 is the low end of an eight-byte id, hence 9. The twelve bytes appended are three
    // four-byte numbers, the first being 0x1000 = 4096, which brings the record to 60 bytes.
    Wire::Bytes record(48, 0);
    record[7] = 9;
    record.insert(record.end(), {0, 0, 0x10, 0, 0, 0, 0, encryption, 0, 0, 0, compression});
    return record;
  };
  // Encryption 3 and compression 2 are each refused with 10 while the other field is acceptable.
  // The accepted pair must stay last, because the connect below relies on it.
  for (const auto& [encryption, compression, code] :
       {std::tuple{3, 0, 10}, std::tuple{0, 2, 10}, std::tuple{1, 1, 0}}) {
    const Wire::Bytes record = init(encryption, compression);
    EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_k9xconnector_initialize)(
                  kGateway, record.data(), static_cast<int32_t>(record.size())),
              code);
  }
  const std::string url = server.Deployment()["sockets"]["gateway"];
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_k9xconnector_connect)(kGateway, url.c_str(), true), 0);
  EXPECT_EQ(ResultCode(events_.WaitFor(kGateway, "OnConnected").bytes), 0);

  // Length 3, client message, no flags, service "svc", no service id (-1), metadata {k: v}.
  const Wire::Bytes meta = {0, 0, 0,   3,   0,   0,    0,    2,    0,    0,    0,    0,    0,    0,
                            0, 3, 's', 'v', 'c', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0,
                            0, 0, 1,   0,   0,   0,    1,    'k',  0,    0,    0,    1,    'v'};
  const std::string payload = "abcdef";
  const auto* bytes = reinterpret_cast<const uint8_t*>(payload.data());
  // The metadata announces 3 bytes but only 2 are given, so the message is refused.
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_k9xconnector_writeData)(
      kGateway, bytes, 2, meta.data(), static_cast<int32_t>(meta.size())));
  // Six bytes are offered, yet the length in the metadata decides: only "abc" travels.
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_k9xconnector_writeData)(
      kGateway, bytes, 6, meta.data(), static_cast<int32_t>(meta.size())));
  events_.WaitForMethod(kGateway, 1001);
  uint8_t received[16];
  uint8_t receivedMeta[4096];
  int32_t size = sizeof received;
  int32_t metaSize = sizeof receivedMeta;
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_k9xconnector_readData)(kGateway, received, &size,
                                                                  receivedMeta, &metaSize));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(received), size), "abc");
  // The 41 bytes must come back unchanged, which includes the service id of -1 and the key with
  // its value.
  EXPECT_EQ(Wire::Bytes(receivedMeta, receivedMeta + metaSize), meta);
  // The fixture withdraws only its own peer, so this second one has to be removed here.
  NATIVE_CALL("nimbra", nimbra_remove_PlatformObject)(kGateway);
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_k9xconnector_canRelayconnect)(kGateway))
      << "a withdrawn peer's gateway connection is closed";
}

// A peer that misbehaves in one way each time a client connects.
class BadPeer {
 public:
  // The thread serves a single connection: it accepts, sends the greeting, waits and lets the
  // socket close. It is started in the constructor body, when all members it uses exist. The
  // acceptor already listens by then, so a client may connect before the thread reaches accept.
  explicit BadPeer(Wire::Bytes greeting) : greeting_(std::move(greeting)) {
    thread_ = std::thread([this] {
      asio::ip::tcp::socket socket(io_);
      asio::error_code error;
      acceptor_.accept(socket, error);
      if (error) return;
      asio::write(socket, asio::buffer(greeting_), error);
      // Keeps the link open briefly after the greeting; the socket then closes as it goes out of
      // scope, which is how the peer goes away.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
  }
  // The thread uses io_, acceptor_ and greeting_, so it must be joined before they are destroyed.
  // Destroying a thread that is still joinable would end the program.
  ~BadPeer() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    thread_.join();
  }
  std::string Url() const {
    return "tcp://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_, {asio::ip::make_address("127.0.0.1"), 0}};
  Wire::Bytes greeting_;
  std::thread thread_;
};

TEST_F(ConnectorTest, APeerThatMisbehavesEndsInAnErrorEvent) {
  struct Case {
    const char* name;
    Wire::Bytes greeting;
    int32_t code;
  };
  // Each message starts with a four-byte big-endian length. The first row announces 2 bytes and
  // then an unknown kind, 99. The second has no room for a kind, and the third announces
  // 0xffffffff bytes. The fourth promises 9 bytes but sends 3, so the closing link is what gets
  // reported, with the same 204 as when nothing was sent.
  const Case cases[] = {
      {"unknown kind", {0, 0, 0, 2, 99, 1}, 208},
      {"empty message", {0, 0, 0, 0}, 208},
      {"oversized length", {0xff, 0xff, 0xff, 0xff, 1}, 213},
      {"half a message, then gone", {0, 0, 0, 9, 1, 'a', 'b'}, 204},
      {"gone at once", {}, 204},
  };
  // One connector goes through all the cases, so each case also checks that a new connect works
  // after the previous error.
  Open(false);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    BadPeer peer(test.greeting);
    Connect(peer.Url());
    const auto start = std::chrono::steady_clock::now();
    const Notification error = events_.WaitFor(kPeer, "OnStateChangedProc");
    // State 4 is the end of the link, as reconnecting is off here.
    EXPECT_EQ(error.number, 4);
    EXPECT_EQ(ResultCode(error.bytes), test.code);
    // Well below the connector's ten-second time-out, so the error must come from what the peer
    // did and not from waiting.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    uint8_t buffer[16];
    int32_t size = sizeof buffer;
    // Nothing of a broken message may be handed out, not even the two letters that did arrive in
    // the half message.
    EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_connector_readData)(kPeer, buffer, &size, false));
  }
}

TEST_F(ConnectorTest, NothingReachesAPeerThatWasWithdrawn) {
  DevServer server;
  Open(false);
  const std::string url = server.Deployment()["sockets"]["echo"];
  // Called directly because the Connect helper would wait for OnConnected, and the peer has to be
  // withdrawn while that notification may still be on its way.
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_connector_connect)(kPeer, 0, url.c_str(), true), 0);
  NATIVE_CALL("nimbra", nimbra_remove_PlatformObject)(kPeer);
  // Collects what still arrives after the withdrawal; notifications for other ids are allowed,
  // those for this peer are not.
  for (const Notification& n : events_.Drain(200)) EXPECT_NE(n.id, kPeer) << n.function;
  NATIVE_CALL("nimbra", nimbra_connector_clear_observer)(kPeer);
}

}  // namespace
