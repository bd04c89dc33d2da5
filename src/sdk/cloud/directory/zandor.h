#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/directory/zandor_records.h"
#include "sdk/cloud/result.h"

/// The server directory: its trees of server categories and servers, and the player's roles per
/// server. Queries answer in the native pump through the events. One peer per process, made on
/// first use; the library answers it by its type name. Main thread only.
namespace Nimbra {

class Zandor : public HelvarObject {
 public:
  static Ref<Zandor> get_Instance();

  /// False, with nothing sent, for none or a record that cannot be encoded.
  bool Initialize(const Ref<ZandorInitInfo>& initInfo);
  void Update();
  bool IsConnected();
  std::int32_t QueryAll();
  std::int32_t QueryTree(std::int32_t treeId);
  std::int32_t QueryLeaf(std::int32_t treeId, std::int32_t leafId);
  /// -1, with nothing sent, for none or a list that gives no bytes.
  std::int32_t GetAccountBatch(std::int32_t treeId, const Ref<OpenIdList>& openIds);
  void Close();

  void OnNativeResultBuffer(const std::string& function, std::int32_t result,
                            const Bytes& bytes) override;

  Event<void(const Ref<Result>&, const Ref<TreeCollection>&)> QueryAllEvent;
  Event<void(const Ref<Result>&, const Ref<TreeInfo>&)> QueryTreeEvent;
  Event<void(const Ref<Result>&, const Ref<NodeWrapper>&)> QueryLeafEvent;
  Event<void(const Ref<Result>&, const Ref<DirAccountInfoList>&)> GetAccountBatchEvent;
};

class ZandorFactory {
 public:
  static Ref<Zandor> CreateInstance() { return Zandor::get_Instance(); }
};

}  // namespace Nimbra
