#include "engine/device/keyring.h"

#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/error.h"
#include "base/system_library.h"

// The keyring's library, with the bus and object libraries under it, opens with the first question
// to the keyring rather than with the program.
#define SECRET_CALL(function) SYSTEM_CALL("libsecret-1.so.0", function)
#define GLIB_CALL(function) SYSTEM_CALL("libglib-2.0.so.0", function)

namespace Engine::Keyring {
namespace {

const SecretSchema* Schema() {
  static const SecretSchema schema = {"farm.client.Secret",
                                      SECRET_SCHEMA_NONE,
                                      {{"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

struct Call {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  Outcome outcome = Outcome::NoAnswer;
  std::string value;
};

Outcome FromError(GError* error, bool found) {
  if (error) {
    GLIB_CALL(g_error_free)(error);
    return Outcome::NoAnswer;
  }
  return found ? Outcome::Done : Outcome::Missing;
}

// The library's calls wait as long as the bus lets them, so they run on a thread of their own,
// which is left to end by itself, at the bus's own time-out, when it takes too long. (Cancelling
// it from here would touch the library's state from a thread it does not expect.)
Outcome Within(double timeout, std::function<Outcome(std::string&)> body,
               std::string* value = nullptr) {
  auto call = std::make_shared<Call>();
  std::thread([call, body = std::move(body)] {
    std::string found;
    Outcome outcome = Outcome::NoAnswer;
    try {
      outcome = body(found);
    } catch (const InvalidProgramError&) {
      // The keyring's library is not installed: no keyring answers.
    }
    const std::lock_guard lock(call->mutex);
    call->outcome = outcome;
    call->value = std::move(found);
    call->done = true;
    call->ended.notify_all();
  }).detach();
  std::unique_lock lock(call->mutex);
  if (!call->ended.wait_for(lock, std::chrono::duration<double>(timeout),
                            [&] { return call->done; })) {
    return Outcome::NoAnswer;
  }
  if (value) *value = call->value;
  return call->outcome;
}

}  // namespace

bool MayAnswer() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ignored);
}

Outcome Store(const std::string& scope, const std::string& key, const std::string& value,
              double timeout) {
  return Within(timeout, [scope, key, value](std::string&) {
    GError* error = nullptr;
    const gboolean stored = SECRET_CALL(secret_password_store_sync)(
        Schema(), SECRET_COLLECTION_DEFAULT, ("farm client: " + key).c_str(), value.c_str(),
        nullptr, &error, "scope", scope.c_str(), "key", key.c_str(), nullptr);
    return FromError(error, stored);
  });
}

Outcome Lookup(const std::string& scope, const std::string& key, std::string& value,
               double timeout) {
  return Within(
      timeout,
      [scope, key](std::string& found) {
        GError* error = nullptr;
        gchar* secret = SECRET_CALL(secret_password_lookup_sync)(
            Schema(), nullptr, &error, "scope", scope.c_str(), "key", key.c_str(), nullptr);
        if (secret) {
          found = secret;
          SECRET_CALL(secret_password_free)(secret);
        }
        return FromError(error, secret != nullptr);
      },
      &value);
}

Outcome Clear(const std::string& scope, const std::string& key, double timeout) {
  return Within(timeout, [scope, key](std::string&) {
    GError* error = nullptr;
    const gboolean cleared = SECRET_CALL(secret_password_clear_sync)(
        Schema(), nullptr, &error, "scope", scope.c_str(), "key", key.c_str(), nullptr);
    return FromError(error, cleared);
  });
}

}  // namespace Engine::Keyring
