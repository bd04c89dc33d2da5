#pragma once

// One client connection to a connection server: TCP carrying length-prefixed messages, and a UDP
// socket to the same address for raw datagrams. Its notifications go to the peer with its id
// through the bridge. Runs on the library's Asio context, so every operation is called under
// `Net::Lock()` and every handler runs inside the pump.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nimbra/net/io.h"
#include "nimbra/wire/wire.h"

/// Closes and forgets the connectors of a peer that the client withdrew (connector_entries.cpp).
void ReleasePeerConnections(uint64_t peer);

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  struct Options {
    std::chrono::milliseconds timeout{10000};
    uint32_t maxMessage = Wire::kDefaultMaxMessage;
    bool clearOnReconnect = false;
  };

  /// `gateway` connections carry messages with metadata; the others carry plain blocks.
  Connection(uint64_t peer, bool gateway, bool autoReconnect);

  void SetOptions(const Options& options) { options_ = options; }

  /// For a service of its own over this framing: `message` takes the kinds this class does not
  /// know (false: a protocol error), and `connected` and `state` replace the peer's
  /// notifications. `connected` gets -1 for a disconnect.
  struct Listener {
    std::function<bool(uint8_t kind, Wire::Bytes& body)> message;
    std::function<void(int32_t code)> connected;
    std::function<void(int32_t state, int32_t code)> state;
  };
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  /// Starts connecting to the first address that answers; 0, or 202 while already busy.
  int32_t Connect(std::vector<std::string> addresses, bool clearBuffer);
  /// Drops the present link and connects to the last addresses again.
  int32_t Relay(bool clearBuffer);
  int32_t Disconnect();
  bool Connected() const { return state_ == State::kConnected; }

  /// Queues one message; false when not connected or the queue is full.
  bool Send(Wire::Kind kind, const Wire::Bytes& body);
  bool SendDatagram(const uint8_t* data, size_t size);
  /// Gives the sequence number, answered through method id 1003.
  int32_t Ping();
  void SetRoute(Wire::Bytes route);

  /// Moves the oldest block into `buffer` of `*size` bytes and sets `*size`; false when none is
  /// waiting or it does not fit (it then stays).
  bool Read(uint8_t* buffer, int32_t* size, bool udp);
  /// The oldest gateway message: payload and metadata, both bounded as `Read`.
  bool ReadMessage(uint8_t* payload, int32_t* payloadSize, uint8_t* meta, int32_t* metaSize);
  /// "ip:port" and the server id that routing gave.
  bool Info(std::string& address, uint64_t& serverId) const;
  void SetLinger(int seconds) { linger_ = seconds; }

  /// Ends everything without another notification.
  void Close();

 private:
  enum class State { kIdle, kConnecting, kConnected, kReconnecting };
  enum class Purpose { kConnect, kRelay, kReconnect };

  void Attempt(size_t index);
  void Established();
  void Failed(int32_t code);
  void ReadMore();
  void ReadDatagrams();
  void Handle(uint8_t kind, Wire::Bytes& body);
  void Lost(int32_t code, bool protocolError);
  void WriteMore();
  void DropLink();
  void Notify(Purpose purpose, int32_t code);
  void ReportState(int32_t state, int32_t code);
  size_t Queued() const;

  uint64_t peer_;
  bool gateway_;
  bool autoReconnect_;
  Options options_;
  Listener listener_;
  State state_ = State::kIdle;
  Purpose purpose_ = Purpose::kConnect;
  std::vector<std::string> addresses_;
  uint64_t generation_ = 0;  // a handler of an older link returns at once
  bool closed_ = false;
  bool reading_ = false;
  int linger_ = -1;
  uint64_t serverId_ = 0;
  int32_t pingSequence_ = 0;
  Wire::Bytes route_;

  asio::ip::tcp::socket socket_;
  asio::ip::udp::socket udp_;
  asio::ip::tcp::resolver resolver_;
  asio::steady_timer timer_;
  std::string peerAddress_;
  Wire::Deframer deframer_;
  std::vector<uint8_t> chunk_;
  std::vector<uint8_t> datagram_;
  std::deque<Wire::Bytes> outgoing_;
  bool writing_ = false;
  std::deque<Wire::Bytes> received_;  // blocks, or gateway messages as counted meta + payload
  std::deque<Wire::Bytes> datagrams_;
};
