// DNS, the login queue and the server directory, against the system's resolver and the
// development server.

#include <gtest/gtest.h>

#include "base/deployment.h"
#include "base/files.h"
#include "base/native_library.h"
#include "notifications.h"
#include "support/dev_server.h"

namespace {

// Starts the library with the server's authority, as the client does.
class ServicesTest : public ::testing::Test {
 protected:
  std::string Service(const char* name) const {
    return server_.Deployment()["cloudServices"][name];
  }
  DevServer server_;
  // Before the first entry, which starts the library; a library started by an earlier test starts
  // again with this server's deployment.
  bool loaded_ =
      (Deployment::Load(server_.DeploymentFile()), NativeLibraries::RestartLoaded(), true);
  Notifications events_;
};

TEST_F(ServicesTest, ResolvesNamesOffThePump) {
  constexpr uint64_t kPeer = 3;
  NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kPeer, "Nimbra.NimbraDNS");
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_dns_localdns)(kPeer, 0, 0, ""), -1);
  const int32_t sequence =
      NATIVE_CALL("nimbra", nimbra_dns_localdns)(kPeer, 0, 1, "echo.farm.localhost");
  EXPECT_EQ(sequence, 1);
  Notification answer = events_.WaitFor(kPeer, "OnLocalDNSNotify");
  // Sequence 1, success, one address, the name, "127.0.0.1".
  Wire::Writer expected;
  expected.I32(1).I32(0).I32(1).Text("echo.farm.localhost").Text("127.0.0.1");
  EXPECT_EQ(answer.bytes, expected.Data());

  NATIVE_CALL("nimbra", nimbra_dns_localdns)(kPeer, 0, 1, "127.0.0.1");
  answer = events_.WaitFor(kPeer, "OnLocalDNSNotify");
  Wire::Reader reader(answer.bytes);
  EXPECT_EQ(reader.I32(), 2);
  EXPECT_EQ(reader.I32(), 0);
  reader.I32();
  EXPECT_EQ(reader.Text(), "127.0.0.1");
  EXPECT_EQ(reader.Text(), "127.0.0.1");

  NATIVE_CALL("nimbra", nimbra_dns_localdns)(kPeer, 0, 0, "no-such-host.invalid");
  answer = events_.WaitFor(kPeer, "OnLocalDNSNotify");
  reader = Wire::Reader(answer.bytes);
  reader.I32();
  EXPECT_EQ(reader.I32(), 214);
  EXPECT_EQ(reader.I32(), 0);
}

TEST_F(ServicesTest, TheQueueCountsDownAndPasses) {
  constexpr uint64_t kPeer = 4;
  NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kPeer, "Nimbra.QueueService");
  EXPECT_FALSE(NATIVE_CALL("nimbra", nimbra_queue_join)("zone", ""));
  Wire::Writer init;
  init.Text(Service("queue"))
      .Text("353")
      .Text("player")
      .Text("secret")
      .I32(4096)
      .I32(2)
      .Bool(false);
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_queue_initialize)(init.Data().data(),
                                                             static_cast<int32_t>(init.Size())));
  EXPECT_TRUE(NATIVE_CALL("nimbra", nimbra_queue_is_service_enabled)());
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_queue_join)("zone-1", "vip"));

  std::vector<int32_t> places;
  Notification passed;
  for (;;) {
    passed = events_.WaitFor(
        [](const Notification& n) {
          return n.function == "OnQueueStatusProc" || n.function == "OnQueueFinishedProc";
        },
        10);
    if (passed.function == "OnQueueFinishedProc") break;
    Wire::Reader reader(passed.bytes);
    reader.I32();
    reader.I32();
    reader.Text();
    places.push_back(reader.I32());
  }
  EXPECT_EQ(passed.number, 0);
  Wire::Reader reader(passed.bytes);
  EXPECT_EQ(reader.I32(), 0);
  EXPECT_EQ(reader.Text(), "");
  EXPECT_EQ(reader.Text().size(), 32u);
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.front(), 3);
  EXPECT_TRUE(std::is_sorted(places.rbegin(), places.rend())) << testing::PrintToString(places);
}

TEST_F(ServicesTest, TheDirectoryIsServedFromItsFile) {
  constexpr uint64_t kPeer = 5;
  NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(kPeer, "Nimbra.Zandor");
  Files::CreateFolders(server_.StaticFolder() + "/cloud");
  Files::WriteAtomically(server_.StaticFolder() + "/cloud/directory.json", R"({
    "trees": [{"nodes": [{"type": "category", "id": 2, "parentId": -1, "name": "R", "tag": 1},
                         {"type": "leaf", "id": 9, "parentId": 2, "name": "S", "flag": 16,
                          "url": "u", "roles": [{"openId": "o", "roleId": 5, "roleLevel": 3}]}]}],
    "accounts": [{"openid": "o", "treeId": 2, "leafId": 9, "roleId": 5, "roleName": "Ann"}]})");
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_zandor_queryall)(), 9);
  Wire::Writer init;
  init.Text("o").Text(Service("directory")).Bool(false).I32(3).Text("").I32(0);
  ASSERT_TRUE(NATIVE_CALL("nimbra", nimbra_zandor_initialize)(init.Data().data(),
                                                              static_cast<int32_t>(init.Size())));
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_zandor_queryleaf)(2, 9), 0);
  const Notification leaf = events_.WaitFor(kPeer, "OnQueryLeafProc");
  EXPECT_EQ(leaf.number, 0);
  // Wrapper type 1, node type 1, id 9, parent 2, name "S", tag 0, custom data 0, 0, "", flag 16,
  // url "u", one role: "o", tree 2, leaf 9, login time 0, role 5, level 3, two empty texts.
  Wire::Writer expected;
  expected.I32(1).I32(1).I32(9).I32(2).Text("S").I32(0).I32(0).I32(0).Text("").I32(16).Text("u");
  expected.I32(1).Text("o").I32(2).I32(9).U64(0).U64(5).I32(3).Text("").Text("");
  EXPECT_EQ(leaf.bytes, expected.Data());
  EXPECT_TRUE(NATIVE_CALL("nimbra", nimbra_zandor_isconnected)());

  NATIVE_CALL("nimbra", nimbra_zandor_querytree)(77);
  const Notification missing = events_.WaitFor(kPeer, "OnQueryTreeProc");
  EXPECT_EQ(missing.number, 500);
  EXPECT_TRUE(missing.bytes.empty());

  Wire::Writer ids;
  ids.I32(2).Text("o").Text("nobody");
  ASSERT_EQ(NATIVE_CALL("nimbra", nimbra_zandor_get_account_batch)(
                2, ids.Data().data(), static_cast<int32_t>(ids.Size())),
            0);
  const Notification batch = events_.WaitFor(kPeer, "OnGetAccountBatch");
  Wire::Reader accounts(batch.bytes);
  EXPECT_EQ(accounts.I32(), 1);
  EXPECT_EQ(accounts.Text(), "o");
  EXPECT_EQ(NATIVE_CALL("nimbra", nimbra_zandor_get_account_batch)(2, ids.Data().data(), 6), 4);

  NATIVE_CALL("nimbra", nimbra_zandor_queryall)();
  const Notification everything = events_.WaitFor(kPeer, "OnQueryAllProc");
  Wire::Reader all(everything.bytes);
  EXPECT_EQ(all.I32(), 1);
  EXPECT_EQ(all.I32(), 2);
}

}  // namespace
