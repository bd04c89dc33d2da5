/*
 * Routes each secret to the keyring or to the sealed file, with one process-wide state deciding
 * which. Every public call takes the state's mutex and holds it throughout, which also serialises
 * the file's read, change and write cycles. A keyring that gives no answer sets a flag in that
 * state, and the same call then goes on with the file, as do later ones until a store is chosen
 * again.
 */
#include "engine/device/protected_storage.h"

#include <mutex>

#include "engine/device/folders.h"
#include "engine/device/keyring.h"
#include "engine/device/sealed_file.h"
#include "engine/log.h"

namespace Engine {
namespace {

struct State {
  std::mutex mutex;
  SecretStore chosen = SecretStore::Automatic;
  bool keyringFailed = false;
  double timeout = 2;
};

State& TheState() {
  // Not destroyed at exit, so calls made while other statics are torn down still find it.
  static State& state = *new State;
  return state;
}

std::string SealedFolder() { return Folders::PersistentDataPath() + "/.protected"; }

bool UsesKeyring(const State& state) {
  if (state.chosen == SecretStore::SealedFile || state.keyringFailed) return false;
  return state.chosen == SecretStore::Keyring || Keyring::MayAnswer();
}

/// Notes a keyring that did not answer; the file serves for the rest of the run.
bool Answered(State& state, Keyring::Outcome outcome) {
  if (outcome != Keyring::Outcome::NoAnswer) return true;
  state.keyringFailed = true;
  Log::Warning("the keyring did not answer; secrets are kept in the sealed file from now on");
  return false;
}

void RemoveFromFile(const std::string& key) {
  auto secrets = SealedFile::Read(SealedFolder());
  // Writes only after a real removal, so an absent key causes no rewrite.
  if (secrets.erase(key)) SealedFile::Write(SealedFolder(), secrets);
}

}  // namespace

void ProtectedStorage::Set(const std::string& key, const std::string& value) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  if (UsesKeyring(state) &&
      Answered(state, Keyring::Store(SealedFolder(), key, value, state.timeout))) {
    // An older copy in the file would come back if the keyring were missing later.
    RemoveFromFile(key);
    return;
  }
  auto secrets = SealedFile::Read(SealedFolder());
  secrets[key] = value;
  SealedFile::Write(SealedFolder(), secrets);
}

std::optional<std::string> ProtectedStorage::Get(const std::string& key) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  if (UsesKeyring(state)) {
    std::string value;
    const Keyring::Outcome outcome = Keyring::Lookup(SealedFolder(), key, value, state.timeout);
    if (outcome == Keyring::Outcome::Done) return value;
    // Any outcome but Done goes on to the file, which may still hold a secret stored while the
    // keyring was out of use.
    Answered(state, outcome);
  }
  const auto secrets = SealedFile::Read(SealedFolder());
  const auto found = secrets.find(key);
  if (found == secrets.end()) return std::nullopt;
  return found->second;
}

void ProtectedStorage::Remove(const std::string& key) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  if (UsesKeyring(state)) Answered(state, Keyring::Clear(SealedFolder(), key, state.timeout));
  // Done whichever store is in use, since the file may hold a copy from an earlier fallback.
  RemoveFromFile(key);
}

std::string ProtectedStorage::StoreInUse() {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  return UsesKeyring(state) ? "keyring" : "sealed file";
}

void ProtectedStorage::UseStore(SecretStore store) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  state.chosen = store;
  state.keyringFailed = false;
}

void ProtectedStorage::SetKeyringTimeout(double seconds) {
  State& state = TheState();
  const std::lock_guard lock(state.mutex);
  // Zero, negative and NaN become one millisecond, so the limit stays positive.
  state.timeout = seconds > 0 ? seconds : 0.001;
}

}  // namespace Engine
