#pragma once

// Catches every notification that the library sends through the bridge, as the client's object
// bridge would receive it, and pumps the library until one arrives. One at a time, for a test.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/wire/wire.h"

struct Notification {
  uint64_t id = 0;
  std::string function;  // empty for the method-id kinds
  int32_t number = 0;    // result, state or method id
  std::string text;
  Wire::Bytes bytes;
  bool insidePump = false;
};

class Notifications {
 public:
  Notifications() {
    The() = this;
    NATIVE_CALL("nimbra", nimbra_set_SendMessageCallback)(
        [](uint64_t id, const char* function, const char* text) {
          The()->Add({.id = id, .function = function, .text = text});
        });
    NATIVE_CALL("nimbra", nimbra_set_SendResultCallback)(
        [](uint64_t id, const char* function, int32_t result) {
          The()->Add({.id = id, .function = function, .number = result});
        });
    NATIVE_CALL("nimbra", nimbra_set_SendBufferCallback)(
        [](uint64_t id, const char* function, const uint8_t* bytes, int32_t length) {
          The()->Add({.id = id, .function = function, .bytes = Wire::Bytes(bytes, bytes + length)});
        });
    NATIVE_CALL("nimbra", nimbra_set_SendResultBufferCallback)(
        [](uint64_t id, const char* function, int32_t result, const uint8_t* bytes,
           int32_t length) {
          The()->Add({.id = id,
                      .function = function,
                      .number = result,
                      .bytes = Wire::Bytes(bytes, bytes + length)});
        });
    NATIVE_CALL("nimbra", nimbra_set_SendVoidMethodCallback)(
        [](uint64_t id, int32_t method) { The()->Add({.id = id, .number = method}); });
    NATIVE_CALL("nimbra", nimbra_set_SendVoidMethodBufferCallback)(
        [](uint64_t id, int32_t method, const uint8_t* bytes, int32_t length) {
          The()->Add({.id = id, .number = method, .bytes = Wire::Bytes(bytes, bytes + length)});
        });
  }

  Notifications(const Notifications&) = delete;
  Notifications& operator=(const Notifications&) = delete;

  // The library forgets every peer of the test and the callbacks above, so that nothing of one
  // test reaches the next.
  ~Notifications() {
    NATIVE_CALL("nimbra", nimbra_quit)();
    The() = nullptr;
  }

  void Pump() {
    pumping_ = true;
    NATIVE_CALL("nimbra", nimbra_target_motra_update)();
    pumping_ = false;
  }

  /// Pumps, a frame each millisecond, until a notification fits; throws after `seconds`.
  Notification WaitFor(const std::function<bool(const Notification&)>& fits, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
    for (;;) {
      for (size_t i = 0; i < received_.size(); ++i) {
        if (fits(received_[i])) {
          Notification found = received_[i];
          received_.erase(received_.begin() + static_cast<std::ptrdiff_t>(i));
          return found;
        }
      }
      if (std::chrono::steady_clock::now() > deadline) {
        throw std::runtime_error("no such notification arrived");
      }
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  Notification WaitFor(uint64_t id, const std::string& function, double seconds = 5) {
    return WaitFor([&](const Notification& n) { return n.id == id && n.function == function; },
                   seconds);
  }

  Notification WaitForMethod(uint64_t id, int32_t method, double seconds = 5) {
    return WaitFor(
        [&](const Notification& n) {
          return n.id == id && n.function.empty() && n.number == method;
        },
        seconds);
  }

  /// Pumps for a while and gives everything that came.
  std::vector<Notification> Drain(int frames = 50) {
    for (int i = 0; i < frames; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::exchange(received_, {});
  }

  bool AllInsidePump() const { return outsidePump_ == 0; }

 private:
  static Notifications*& The() {
    static Notifications* the = nullptr;
    return the;
  }

  void Add(Notification notification) {
    notification.insidePump = pumping_;
    if (!pumping_) ++outsidePump_;
    received_.push_back(std::move(notification));
  }

  std::vector<Notification> received_;
  bool pumping_ = false;
  int outsidePump_ = 0;
};

/// The error code at the head of an encoded result record.
inline int32_t ResultCode(const Wire::Bytes& record) {
  Wire::Reader reader(record);
  return reader.I32();
}
