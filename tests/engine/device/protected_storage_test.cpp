/*
 * Checks that stored secrets read back, stay unreadable on disk, open as empty when the file was
 * altered or came from another install, and still get saved when the keyring does not answer. Each
 * test points the data path at a fresh temporary folder and picks the sealed-file store, so the
 * files it inspects are its own. Path and store are process-wide settings, so the tear-down resets
 * both before the engine fixture ends.
 */
#include "engine/device/protected_storage.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "base/files.h"
#include "engine/device/folders.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Clock = std::chrono::steady_clock;

class ProtectedStorageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine::Folders::SetPersistentDataPath(folder_.Path());
    // With the automatic choice the store could be the keyring, as in the last test, and there
    // would be no sealed file to inspect.
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::SealedFile);
  }
  void TearDown() override {
    Engine::Folders::SetPersistentDataPath("");
    Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
    EngineTest::TearDown();
  }

  std::string Sealed() const { return folder_ / ".protected/secrets.sealed"; }

  TempFolder folder_;
};

// Gives only the nine permission bits, or -1 when stat fails, so a missing file cannot match an
// expected mode.
int ModeOf(const std::string& path) {
  struct stat status{};
  return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

TEST_F(ProtectedStorageTest, KeepsSecretsSealedInOwnerOnlyFiles) {
  EXPECT_EQ(Engine::ProtectedStorage::StoreInUse(), "sealed file");
  EXPECT_EQ(Engine::ProtectedStorage::Get("access_token"), std::nullopt);
  Engine::ProtectedStorage::Set("access_token", "tok-123456789");
  // An empty secret still counts as stored: it reads back as an empty string, while an absent one
  // gives nullopt.
  Engine::ProtectedStorage::Set("other", "");
  EXPECT_EQ(Engine::ProtectedStorage::Get("access_token"), "tok-123456789");
  EXPECT_EQ(Engine::ProtectedStorage::Get("other"), "");

  EXPECT_THAT(Files::ReadText(Sealed()), Not(HasSubstr("tok-123456789")));
  EXPECT_THAT(Files::ReadText(Sealed()), Not(HasSubstr("access_token")));
  EXPECT_EQ(ModeOf(Sealed()), 0600);
  EXPECT_EQ(ModeOf(folder_ / ".protected/install.key"), 0600);
  EXPECT_EQ(ModeOf(folder_ / ".protected"), 0700);

  Engine::ProtectedStorage::Remove("access_token");
  EXPECT_EQ(Engine::ProtectedStorage::Get("access_token"), std::nullopt);
  EXPECT_EQ(Engine::ProtectedStorage::Get("other"), "");
}

TEST_F(ProtectedStorageTest, AFileThatWasTamperedWithOrMovedToAnotherInstallOpensEmpty) {
  Engine::ProtectedStorage::Set("access_token", "tok");
  const std::string sealed = Files::ReadText(Sealed());

  std::string flipped = sealed;
  // One flipped bit leaves the length as it was, so only a check of the contents can notice it.
  flipped[flipped.size() / 2] ^= 1;
  Files::WriteAtomically(Sealed(), flipped);
  EXPECT_EQ(Engine::ProtectedStorage::Get("access_token"), std::nullopt);
  EXPECT_THAT(Lines(Engine::LogType::Warning), testing::Contains(HasSubstr("set aside")));

  // Another install has a key of its own.
  const TempFolder other;
  Engine::Folders::SetPersistentDataPath(other.Path());
  Engine::ProtectedStorage::Set("x", "y");
  Files::WriteAtomically(other / ".protected/secrets.sealed", sealed);
  EXPECT_EQ(Engine::ProtectedStorage::Get("access_token"), std::nullopt);

  // The searched text is also part of "access_token", so neither the secret nor its name may reach
  // the warnings.
  for (const std::string& line : Lines(Engine::LogType::Warning)) {
    EXPECT_THAT(line, Not(HasSubstr("tok")));
  }
}

// A session bus that takes connections and never answers: the keyring is given up after the
// time-out, and the secret lands in the sealed file.
TEST_F(ProtectedStorageTest, AKeyringThatDoesNotAnswerFallsBackToTheSealedFile) {
  const std::string socketPath = folder_ / "bus";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Nothing ever accepts: the kernel completes connections from the backlog, so the client
  // connects and then waits for a reply.
  ASSERT_EQ(listen(listener, 8), 0);
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv may invalidate the pointer that getenv gave; later old is only tested
  // for null.
  const std::string saved = old ? old : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socketPath).c_str(), 1);

  Engine::ProtectedStorage::UseStore(Engine::SecretStore::Automatic);
  Engine::ProtectedStorage::SetKeyringTimeout(0.3);
  EXPECT_EQ(Engine::ProtectedStorage::StoreInUse(), "keyring");
  const auto started = Clock::now();
  Engine::ProtectedStorage::Set("access_token", "tok");
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(Engine::ProtectedStorage::StoreInUse(), "sealed file");
  EXPECT_EQ(Engine::ProtectedStorage::Get("access_token"), "tok");
  EXPECT_TRUE(Files::IsFile(Sealed()));

  Engine::ProtectedStorage::SetKeyringTimeout(2);
  if (old) {
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  close(listener);
}

}  // namespace
