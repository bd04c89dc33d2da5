// DNS, the login queue, the server directory, the remote configuration and the game log: their
// records against literal bytes, and each service from Lua against the development server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "sdk/cloud/directory/zandor_records.h"
#include "sdk/cloud/dns/nimbra_dns.h"
#include "sdk/cloud/queue/queue_records.h"
#include "services_fixture.h"
#include "support/subscriptions.h"

namespace Nimbra {
namespace {

// A record that fails to encode is reported here and yields no bytes, so the comparison in the
// caller fails as well instead of reading an absent value.
Bytes Encoded(const HelvarBufferBase& record) {
  std::optional<Bytes> bytes;
  EXPECT_TRUE(record.Encode(bytes));
  return bytes.value_or(Bytes());
}

// Count and bytes of a text.
Bytes Text(const std::string& text) {
  // The count is four bytes, big-endian, and only the lowest is filled, so this serves texts of up
  // to 255 bytes. "S" becomes 0, 0, 0, 1, 0x53.
  Bytes bytes(4 + text.size(), 0);
  bytes[3] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + 4);
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(ServiceRecords, DirectoryNodesHaveTheLayoutOfTheLibrary) {
  // Wrapper 1, node type 1, id 9, parent 2, "S", tag 0, custom data 0 0 "", flag 16, "u", one
  // role: "o", tree 2, leaf 9, login 0, role 5, level 3, "", "".
  const Bytes leaf = Join({{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 2},
                           Text("S"),
                           {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16},
                           Text("u"),
                           {0, 0, 0, 1},
                           Text("o"),
                           {0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}});
  const Ref<NodeWrapper> wrapper = New<NodeWrapper>();
  // These two checks stop the test on failure, because the lines after them go through the Leaf
  // pointer.
  ASSERT_TRUE(wrapper->DecodeView(leaf));
  ASSERT_TRUE(wrapper->IsLeaf());
  const Ref<LeafNode> node = wrapper->Leaf;
  EXPECT_EQ(node->Id, 9);
  EXPECT_EQ(node->Flag, 16);
  EXPECT_EQ(node->Url, "u");
  ASSERT_EQ(node->RoleCollection->RoleInfos.size(), 1u);
  EXPECT_EQ(node->RoleCollection->RoleInfos[0]->RoleId, 5u);
  // Encoding the decoded record must give back the whole input, which also covers the fields that
  // are not compared one by one above.
  EXPECT_EQ(Encoded(*wrapper), leaf);

  // A tree's id is that of its first root category; none gives -1.
  const auto category = [](int id, int parent) {
    const Ref<NodeWrapper> wrapped = New<NodeWrapper>();
    wrapped->Category = New<CategoryNode>();
    wrapped->Category->Id = id;
    wrapped->Category->ParentId = parent;
    return wrapped;
  };
  // A parent of -1 marks a root. Category 4 under parent 5 is therefore passed over and the id
  // stays -1, until category 6 with parent -1 is added and gives 6.
  const Ref<TreeInfo> tree = New<TreeInfo>();
  EXPECT_EQ(tree->get_TreeId(), -1);
  tree->nodeList = {category(4, 5)};
  EXPECT_EQ(tree->get_TreeId(), -1);
  tree->nodeList.push_back(category(6, -1));
  EXPECT_EQ(tree->get_TreeId(), 6);

  // After the text come twelve zero bytes for fields left at their defaults, then the two
  // enumerations as four-byte numbers, 4096 and 2, and the flag as a single byte.
  const Ref<QueueInitInfo> queue = New<QueueInitInfo>();
  queue->Url = "q";
  queue->AuthType = AuthType::Pelkv5;
  queue->Channel = ChannelType::Kavo;
  queue->EnableManualUpdate = true;
  EXPECT_EQ(
      Encoded(*queue),
      Join({Text("q"), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0x10, 0, 0, 0, 0, 2, 1}}));
  // An untouched record encodes to 21 bytes, all zero but for the 3 at offset 12, so a changed
  // default or field width shows up here.
  const Ref<ZandorInitInfo> directory = New<ZandorInitInfo>();
  EXPECT_EQ(Encoded(*directory),
            (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Zandor::get_Instance()->GetAccountBatch(3, nullptr), -1);
}

TEST(ServiceRecords, DnsAnswersSplitTheirAddresses) {
  const Ref<NimbraDNS> dns = NimbraDNS::get_Instance();
  // The element is optional because the listener must tell "no list" apart from a list that holds
  // an empty text; both occur below.
  std::vector<std::optional<std::vector<std::string>>> answers;
  const auto listener = [&](std::int32_t, std::int32_t, const std::string&,
                            const std::optional<std::vector<std::string>>& list) {
    answers.push_back(list);
  };
  // The service is a shared instance and the listener writes to a local by reference, so the
  // subscription must not outlive this test. Being declared after answers, this object is also
  // destroyed before it.
  Subscriptions subscriptions;
  subscriptions.Add(dns->OnLocalDNSEvent, listener);
  // Code and count are each put into the lowest of four bytes, so they must stay below 256, as 214
  // does.
  const auto answer = [](int code, int count, const std::string& list) {
    return Join({{0, 0, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(code), 0, 0, 0,
                  static_cast<std::uint8_t>(count)},
                 Text("d"),
                 Text(list)});
  };
  // A list is passed on only for code 0 with a count above zero: the second answer has addresses
  // but a count of 0, the third a code of 214, and both arrive without a list. In the fourth, the
  // text after the last semicolon counts as an empty entry although the count says 1, so the split
  // follows the text and not the count.
  dns->OnLocalDNSNotify(answer(0, 2, "1.1.1.1;2.2.2.2"));
  dns->OnLocalDNSNotify(answer(0, 0, "1.1.1.1;2.2.2.2"));
  dns->OnLocalDNSNotify(answer(214, 1, "x"));
  dns->OnLocalDNSNotify(answer(0, 1, "1.1.1.1;"));
  dns->OnLocalDNSNotify({0, 0, 0, 1, 0, 0});  // cut short: dropped
  using List = std::vector<std::string>;
  // Five notifications give four answers, since the truncated one never reaches the listener.
  EXPECT_EQ(answers, (std::vector<std::optional<List>>{List{"1.1.1.1", "2.2.2.2"}, std::nullopt,
                                                       std::nullopt, List{"1.1.1.1", ""}}));
}

// The data files are written first, then one script subscribes to and calls every service, one
// wait covers all the answers, and a second script checks them. The last part reads the log output
// from the C++ side.
TEST_F(CloudServicesTest, EachServiceAnswersAScript) {
  Files::CreateFolders(server->StaticFolder() + "/cloud");
  Files::WriteAtomically(server->StaticFolder() + "/cloud/directory.json", R"({
    "trees": [{"nodes": [{"type": "category", "id": 2, "parentId": -1, "name": "R", "tag": 1},
                         {"type": "leaf", "id": 9, "parentId": 2, "name": "S", "flag": 16,
                          "url": "u", "roles": [{"openId": "o", "roleId": 5, "roleLevel": 3}]}]}],
    "accounts": [{"openid": "o", "treeId": 2, "leafId": 9, "roleId": 5, "roleName": "Ann"}]})");
  // The empty value is there to be told apart from a missing key: GetString must return "" for
  // "empty" but the default for "none".
  Files::WriteAtomically(server->StaticFolder() + "/cloud/config.json",
                         R"({"bonus": 3, "motto": "grow", "empty": ""})");
  // Each handler is added before the call that triggers it, so an answer cannot slip by unheard.
  // Tree 77 and the id "nobody" are absent from the data on purpose, to show a failed query and a
  // batch that returns fewer accounts than asked for. GetInt is called before any address is set
  // and must fall back to its default of -1.
  env->DoString(R"(
    got = {}
    local dns = CS.Nimbra.NimbraDNS.Instance
    dns.OnLocalDNSEvent:Add(function(seq, code, domain, list) got.dns = list end)
    assert(dns:LocalDNS(CS.Nimbra.NimbraDNSProto.TCP, CS.Nimbra.NimbraDNSIPVersion.V4,
                        "echo.farm.localhost") >= 1)

    local queue = CS.Nimbra.QueueServiceFactory.CreateInstance()
    local places = {}
    queue.QueueStatusEvent:Add(function(result, info) places[#places + 1] = info.CurPosition end)
    queue.QueueFinishedEvent:Add(function(result, info) got.pass = info end)
    local init = CS.Nimbra.QueueInitInfo()
    init.Url = deployment.cloudServices.queue
    init.OpenId = "player"
    assert(queue:Initialize(init))
    assert(queue:JoinQueue("zone-1", "vip"))
    got.places = places

    local directory = CS.Nimbra.ZandorFactory.CreateInstance()
    directory.QueryLeafEvent:Add(function(result, node) got.leaf = node end)
    directory.QueryTreeEvent:Add(function(result, tree) got.missing = result end)
    directory.GetAccountBatchEvent:Add(function(result, list) got.accounts = list end)
    local zinit = CS.Nimbra.ZandorInitInfo()
    zinit.OpenID = "o"
    zinit.Url = deployment.cloudServices.directory
    assert(directory:Initialize(zinit))
    assert(directory:QueryLeaf(2, 9) == 0)
    directory:QueryTree(77)
    local ids = CS.Nimbra.OpenIdList()
    ids.openIds = { "o", "nobody" }
    assert(directory:GetAccountBatch(2, ids) == 0)

    CS.Nimbra.RemoteConfig.RemoteConfigRefreshedEvent:Add(function(keys) got.keys = keys end)
    assert(CS.Nimbra.RemoteConfig.Instance:GetInt("bonus", -1) == -1)
    assert(CS.Nimbra.NimbraCore.Instance:SetRemoteConfigUrl(deployment.cloudServices.remoteConfig))
  )");
  // The answers may come in any order, so they are awaited together. Here got.missing holds the
  // result of the failed query, which is a value like the others and thus ends the wait too.
  ASSERT_TRUE(
      WaitFor("got.dns and got.pass and got.leaf and got.missing and got.accounts and "
              "got.keys",
              10));
  // Lists from the SDK are indexed from 1 in the script. The key list keeps the order of
  // config.json: sorted, "empty" would come before "motto". With the level at Info, the Error line
  // must be written and the Debug line dropped, which the file check below relies on.
  env->DoString(R"(
    assert(#got.dns == 1 and got.dns[1] == "127.0.0.1")
    assert(got.pass.ErrCode == CS.Nimbra.ErrorCode.Success and #got.pass.Token == 32)
    assert(got.places[1] == 3, tostring(got.places[1]))
    assert(got.leaf:IsLeaf() and got.leaf.Leaf.Url == "u")
    assert(got.leaf.Leaf.RoleCollection.RoleInfos[1].RoleLevel == 3)
    assert(got.missing.ErrorCode == CS.Nimbra.ErrorCode.LeafNotFound)
    assert(#got.accounts.AccountInfos == 1 and got.accounts.AccountInfos[1].role_name == "Ann")
    assert(CS.Nimbra.Zandor.Instance:IsConnected())

    assert(got.keys == "bonus,motto,empty", got.keys)
    local config = CS.Nimbra.RemoteConfig.Instance
    assert(config:GetInt("bonus", -1) == 3)
    assert(config:GetString("motto", "d") == "grow")
    assert(config:GetString("empty", "d") == "", "an empty value is empty whatever the default")
    assert(config:GetString("none", "d") == "d")

    local log = CS.Nimbra.NimbraGameLog.Instance
    log:Init()
    log:SetLogLevel(CS.Nimbra.ALogPriority.Info)
    assert(log:GetLogLevel() == 1)
    log:SetOption("prefix", "farm")
    log:Log(CS.Nimbra.ALogPriority.Error, "harvest failed", "farm.lua", 12, "Harvest", "crop")
    log:Log(CS.Nimbra.ALogPriority.Debug, "not written", "farm.lua", 13, "Harvest", "crop")
    assert(CS.Nimbra.NetworkService.Instance:GetNetworkState() == CS.Nimbra.NetworkState.ReachableViaWiFi)
  )");
  EXPECT_THAT(
      Lines(Engine::LogType::Info),
      testing::Contains(testing::HasSubstr("OnConfigureRefreshed KeyList : bonus,motto,empty")));
  // The texts of all files in the log folder are joined, so the check does not depend on how a log
  // file is named. Iterating throws if the folder was never created, which fails the test too.
  std::string written;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder() + "/NimbraLog")) {
    written += Files::ReadText(entry.path().string());
  }
  EXPECT_THAT(written, testing::HasSubstr("harvest failed"));
  EXPECT_THAT(written, testing::Not(testing::HasSubstr("not written")));
}

// Unlike the test above, this script never touches RemoteConfig.Instance: adding a handler to the
// static event has to be enough for the refresh to be fetched and told.
TEST_F(CloudServicesTest, AScriptThatOnlySubscribesHearsTheRefresh) {
  env->DoString(R"(
    CS.Nimbra.RemoteConfig.RemoteConfigRefreshedEvent:Add(function(keys) refreshed = keys end)
    assert(CS.Nimbra.NimbraCore.Instance:SetRemoteConfigUrl(deployment.cloudServices.remoteConfig))
  )");
  ASSERT_TRUE(WaitFor("refreshed", 10));
  // The fourth argument of find turns pattern matching off. No config.json is written in this
  // test, so the key comes from what the server answers by itself.
  env->DoString("assert(refreshed:find('harvestBonus', 1, true), refreshed)");
}

}  // namespace
}  // namespace Nimbra
