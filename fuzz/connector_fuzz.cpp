// A hostile connection server: a loopback server answers each connection with the input's bytes
// and closes it, while the client connects through the game-cloud binding and its native
// library as the game does, reads every block or gateway message that arrives into a bounded
// buffer, and waits for the link to end. Framing, message kinds and their bodies all come from
// the input.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "base/native_library.h"
#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/connector/nimbra_connector.h"
#include "sdk/cloud/connector/nimbra_k9x_connector.h"
#include "sdk/cloud/facade/nimbra.h"
#include "sdk/cloud/facade/zuvo.h"

namespace {

using namespace Nimbra;

// Serves one connection at a time with the bytes last handed to it.
class HostileServer {
 public:
  HostileServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      FUZZ_FAIL("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }

  int Port() const { return port_; }

  void SetAnswer(Bytes bytes) {
    const std::lock_guard lock(mutex_);
    answer_ = std::move(bytes);
  }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      Bytes answer;
      {
        const std::lock_guard lock(mutex_);
        answer = answer_;
      }
      // A connection of its own thread, so that a client that lingers holds up no other.
      std::thread([client, answer = std::move(answer)] { Answer(client, answer); }).detach();
    }
  }

  static void Answer(int client, const Bytes& answer) {
    size_t sent = 0;
    while (sent < answer.size()) {
      const ssize_t wrote = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) break;
      sent += static_cast<size_t>(wrote);
    }
    shutdown(client, SHUT_WR);
    // Until the client hangs up, or a little while: closing with its bytes unread would reset
    // the link before the client has read the answer.
    pollfd waiting{client, POLLIN, 0};
    char sink[512];
    while (poll(&waiting, 1, 200) > 0 && recv(client, sink, sizeof(sink), 0) > 0) {
    }
    close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  Bytes answer_;
};

HostileServer& Server() {
  static HostileServer* server = [] {
    FuzzEngine& engine = FuzzEngine::Get();
    NativeLibraries::SetHost({.dataFolder = engine.Scratch() + "/data"});
    const Ref<HelvarObjectManager> manager = HelvarObjectManager::get_Instance();
    manager->AddAcceptUpdatedObject(Zuvo::get_Instance());
    if (!INimbra::get_Instance()
             ->Initialize(New<InitializeInfo>(7, "0123456789abcdef0123456789abcdef"))
             ->IsSuccess()) {
      FUZZ_FAIL("the game-cloud binding does not start");
    }
    return new HostileServer();
  }();
  return *server;
}

// Runs frames until `done` holds, for at most half a second.
template <class Done>
void RunUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (!done() && std::chrono::steady_clock::now() < end) {
    FuzzEngine::Get().Step();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

// Static: a notice may still arrive for a connector after it is destroyed.
bool ended = false;
bool waiting = false;

// Listens to either kind of connector, connects it and reads with `read` whenever data waits,
// until the link ends.
template <class Connector, class Connect, class Read>
void Converse(const Ref<Connector>& conn, Connect connect, Read read) {
  ended = waiting = false;
  conn->DisconnectEvent.Add([](const Ref<ConnectorResult>&) { ended = true; });
  conn->StateChangedEvent.Add([](ConnectorState state, const Ref<ConnectorResult>&) {
    // The gateway reconnects by itself: its first reconnection ends the answer too.
    if (state == ConnectorState::Error || state == ConnectorState::Reconnecting) ended = true;
  });
  conn->ConnectEvent.Add([](const Ref<ConnectorResult>& result) {
    if (!result->IsSuccess()) ended = true;
  });
  conn->RecvedDataEvent.Add([] { waiting = true; });
  if (!connect()->IsSuccess()) return;
  RunUntil([&] {
    for (; waiting; waiting = false) {
      while (read()) {
      }
    }
    return ended;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HostileServer& server = Server();
  FuzzInput input(data, size);
  const bool gateway = input.Byte() % 2;
  const std::int32_t room = static_cast<std::int32_t>(input.Byte()) * 16;
  server.SetAnswer(input.Rest());
  const std::string url = "tcp://127.0.0.1:" + std::to_string(server.Port());
  const Ref<INimbra> nimbra = INimbra::get_Instance();
  if (gateway) {
    const Ref<NimbraK9xConnector> conn = nimbra->CreateK9xConnector(false).As<NimbraK9xConnector>();
    Converse(
        conn,
        [&] {
          const Ref<ConnectorResult> made = conn->Initialize(New<K9xConnectorInitInfo>());
          return made->IsSuccess() ? conn->Connect(url, true) : made;
        },
        [&] { return conn->Read(New<K9xConnMessage>(room)); });
    nimbra->DestroyK9xConnector(conn);
  } else {
    const Ref<NimbraConnector> conn =
        nimbra->CreateConnector(ConnectorType::Pivlo, false, false, 0).As<NimbraConnector>();
    std::optional<Bytes> buffer = Bytes(static_cast<size_t>(room));
    std::int32_t length = 0;
    Converse(
        conn,
        [&] {
          const Ref<ConnectorResult> made = conn->Initialize(New<ConnectorInitInfo>());
          return made->IsSuccess() ? conn->Connect(0, url, true) : made;
        },
        [&] { return conn->Read(buffer, length); });
    nimbra->DestroyConnector(conn);
  }
  FuzzEngine::Get().Step(2);
  return 0;
}
