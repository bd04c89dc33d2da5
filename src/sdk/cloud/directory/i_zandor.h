#pragma once

#include <cstdint>

#include "base/callback.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/directory/zandor_records.h"
#include "sdk/cloud/result.h"

/// The server directory: its trees of server categories and servers, and the player's roles per
/// server. Queries answer through the events, with no record when they failed. The directory is a
/// peer of the object bridge; its answers arrive in the native pump on the main thread.
namespace Nimbra {

using QueryAllHandler = Callback<void(const Ref<Result>& result, const Ref<TreeCollection>& trees)>;
using QueryTreeHandler = Callback<void(const Ref<Result>& result, const Ref<TreeInfo>& tree)>;
using QueryLeafHandler = Callback<void(const Ref<Result>& result, const Ref<NodeWrapper>& leaf)>;
using GetAccountBatchHandler =
    Callback<void(const Ref<Result>& result, const Ref<DirAccountInfoList>& accounts)>;

class IZandor : public HelvarObject {
 public:
  using HelvarObject::HelvarObject;

  virtual void add_QueryAllEvent(const QueryAllHandler& handler) = 0;
  virtual void remove_QueryAllEvent(const QueryAllHandler& handler) = 0;
  virtual void add_QueryTreeEvent(const QueryTreeHandler& handler) = 0;
  virtual void remove_QueryTreeEvent(const QueryTreeHandler& handler) = 0;
  virtual void add_QueryLeafEvent(const QueryLeafHandler& handler) = 0;
  virtual void remove_QueryLeafEvent(const QueryLeafHandler& handler) = 0;
  virtual void add_GetAccountBatchEvent(const GetAccountBatchHandler& handler) = 0;
  virtual void remove_GetAccountBatchEvent(const GetAccountBatchHandler& handler) = 0;

  /// False, with nothing sent, for none or a record that cannot be encoded.
  virtual bool Initialize(const Ref<ZandorInitInfo>& initInfo) = 0;
  virtual std::int32_t QueryTree(std::int32_t treeId) = 0;
  virtual std::int32_t QueryLeaf(std::int32_t treeId, std::int32_t leafId) = 0;
  /// -1, with nothing sent, for none or a list that gives no bytes.
  virtual std::int32_t GetAccountBatch(std::int32_t treeId, const Ref<OpenIdList>& openIds) = 0;
  /// Drives the directory when manual updates were chosen.
  virtual void Update() = 0;
  virtual bool IsConnected() = 0;
  virtual void Close() = 0;
};

}  // namespace Nimbra
