// The server directory: the server's trees of categories and servers, and the players' roles,
// fetched over HTTPS from a thread of its own and answered, as records, to the newest peer of
// the directory type.

#include <atomic>

#include "base/json.h"
#include "nimbra/bridge/bridge.h"
#include "nimbra/net/background.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/wire/wire.h"

namespace {

constexpr const char* kPeerType = "Nimbra.Zandor";
constexpr int32_t kNetworkException = 2, kInvalidArgument = 4, kNotInitialized = 9,
                  kLeafNotFound = 500;

struct Directory {
  std::mutex mutex;
  std::string url;
  std::atomic<bool> connected = false;
  std::atomic<int32_t> sequence = 0;
};

Directory& The() {
  static Directory& directory = *new Directory;
  return directory;
}

Background& Worker() {
  static Background& worker = *new Background;
  return worker;
}

int32_t Int(const Json& value, const char* name) { return value.value(name, 0); }
std::string Text(const Json& value, const char* name) { return value.value(name, ""); }

// A node wrapper: the type, then the node with the common part first.
void Node(Wire::Writer& out, const Json& node, int32_t treeId) {
  const bool leaf = Text(node, "type") == "leaf";
  out.I32(leaf ? 1 : 0).I32(leaf ? 1 : 0).I32(Int(node, "id")).I32(node.value("parentId", -1));
  out.Text(Text(node, "name")).I32(Int(node, "tag"));
  out.I32(Int(node, "attr1")).I32(Int(node, "attr2")).Text(Text(node, "userData"));
  if (!leaf) return;
  out.I32(Int(node, "flag")).Text(Text(node, "url"));
  const Json roles = node.value("roles", Json::array());
  out.I32(static_cast<int32_t>(roles.size()));
  for (const Json& role : roles) {
    out.Text(Text(role, "openId")).I32(treeId).I32(Int(node, "id"));
    out.U64(role.value("lastLoginTime", uint64_t{0})).U64(role.value("roleId", uint64_t{0}));
    out.I32(Int(role, "roleLevel")).Text(Text(role, "roleName")).Text(Text(role, "userData"));
  }
}

int32_t TreeIdOf(const Json& tree) {
  for (const Json& node : tree.value("nodes", Json::array())) {
    if (Text(node, "type") != "leaf" && node.value("parentId", 0) == -1) return Int(node, "id");
  }
  return -1;
}

void Tree(Wire::Writer& out, const Json& tree) {
  const Json nodes = tree.value("nodes", Json::array());
  out.I32(static_cast<int32_t>(nodes.size()));
  for (const Json& node : nodes) Node(out, node, TreeIdOf(tree));
}

// Runs `answer` on the directory document; the record it writes goes out with code 0, or none
// with the code it gives.
void Query(const char* function, std::function<int32_t(const Json&, Wire::Writer&)> answer) {
  std::string url;
  {
    const std::lock_guard lock(The().mutex);
    url = The().url;
  }
  Worker().Post([function, url, answer = std::move(answer)] {
    int32_t code = kNetworkException;
    Wire::Writer record;
    if (const auto text = Net::FetchDocument(url)) {
      try {
        const Json document = ParseJson(*text);
        code = answer(document, record);
        The().connected = true;
      } catch (const std::exception&) {
        code = kNetworkException;
      }
    }
    if (const auto peer = Bridge::PeerOfType(kPeerType)) {
      Bridge::PostResultBuffer(*peer, function, code, code == 0 ? record.Take() : Wire::Bytes{});
    }
  });
}

bool Ready() {
  const std::lock_guard lock(The().mutex);
  return !The().url.empty();
}

}  // namespace

NATIVE_ENTRY bool nimbra_zandor_initialize(const uint8_t* bytes, int32_t length) {
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  reader.Text();
  const std::string url = reader.Text();
  reader.Bool();
  reader.I32();
  reader.Text();
  reader.I32();
  if (!reader.Ok() || !url.starts_with("https://")) return false;
  const std::lock_guard lock(The().mutex);
  The().url = url;
  return true;
}

NATIVE_ENTRY void nimbra_zandor_update() {}

NATIVE_ENTRY bool nimbra_zandor_isconnected() { return The().connected; }

NATIVE_ENTRY int32_t nimbra_zandor_queryall() {
  if (!Ready()) return kNotInitialized;
  Query("OnQueryAllProc", [](const Json& document, Wire::Writer& out) {
    const Json trees = document.value("trees", Json::array());
    out.I32(static_cast<int32_t>(trees.size()));
    for (const Json& tree : trees) Tree(out, tree);
    return 0;
  });
  return 0;
}

NATIVE_ENTRY int32_t nimbra_zandor_querytree(int32_t treeId) {
  if (!Ready()) return kNotInitialized;
  Query("OnQueryTreeProc", [treeId](const Json& document, Wire::Writer& out) {
    for (const Json& tree : document.value("trees", Json::array())) {
      if (TreeIdOf(tree) == treeId) {
        Tree(out, tree);
        return 0;
      }
    }
    return kLeafNotFound;
  });
  return 0;
}

NATIVE_ENTRY int32_t nimbra_zandor_queryleaf(int32_t treeId, int32_t leafId) {
  if (!Ready()) return kNotInitialized;
  Query("OnQueryLeafProc", [treeId, leafId](const Json& document, Wire::Writer& out) {
    for (const Json& tree : document.value("trees", Json::array())) {
      if (TreeIdOf(tree) != treeId) continue;
      for (const Json& node : tree.value("nodes", Json::array())) {
        if (Text(node, "type") == "leaf" && Int(node, "id") == leafId) {
          Node(out, node, treeId);
          return 0;
        }
      }
    }
    return kLeafNotFound;
  });
  return 0;
}

NATIVE_ENTRY int32_t nimbra_zandor_get_account_batch(int32_t treeId, const uint8_t* bytes,
                                                     int32_t length) {
  if (!Ready()) return kNotInitialized;
  Wire::Reader reader(bytes, length > 0 ? length : 0);
  const size_t count = reader.Count();
  if (count > reader.Left() / 4) return kInvalidArgument;
  std::vector<std::string> openIds;
  for (size_t i = 0; i < count; ++i) openIds.push_back(reader.Text());
  if (!reader.Ok() || length < 1) return kInvalidArgument;
  Query("OnGetAccountBatch", [treeId, openIds](const Json& document, Wire::Writer& out) {
    std::vector<Json> found;
    for (const Json& account : document.value("accounts", Json::array())) {
      if (Int(account, "treeId") == treeId &&
          std::find(openIds.begin(), openIds.end(), Text(account, "openid")) != openIds.end()) {
        found.push_back(account);
      }
    }
    out.I32(static_cast<int32_t>(found.size()));
    for (const Json& a : found) {
      out.Text(Text(a, "openid")).I32(treeId).I32(Int(a, "leafId"));
      out.I64(a.value("loginTime", int64_t{0})).I64(a.value("roleId", int64_t{0}));
      out.I32(Int(a, "roleLevel")).Text(Text(a, "roleName")).Text(Text(a, "userData"));
    }
    return 0;
  });
  return 0;
}

NATIVE_ENTRY void nimbra_zandor_close() { The().connected = false; }
