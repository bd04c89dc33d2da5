#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/directory/i_zandor.h"
#include "sdk/cloud/directory/zandor_records.h"
#include "sdk/cloud/result.h"

/// The server directory over the game-cloud library. One peer per process, made on first use; the
/// library answers it by its type name. Main thread only.
namespace Nimbra {

class Zandor : public IZandor {
 public:
  static Ref<Zandor> get_Instance();

  void add_QueryAllEvent(const QueryAllHandler& handler) override { QueryAllEvent.Add(handler); }
  void remove_QueryAllEvent(const QueryAllHandler& handler) override {
    QueryAllEvent.Remove(handler);
  }
  void add_QueryTreeEvent(const QueryTreeHandler& handler) override { QueryTreeEvent.Add(handler); }
  void remove_QueryTreeEvent(const QueryTreeHandler& handler) override {
    QueryTreeEvent.Remove(handler);
  }
  void add_QueryLeafEvent(const QueryLeafHandler& handler) override { QueryLeafEvent.Add(handler); }
  void remove_QueryLeafEvent(const QueryLeafHandler& handler) override {
    QueryLeafEvent.Remove(handler);
  }
  void add_GetAccountBatchEvent(const GetAccountBatchHandler& handler) override {
    GetAccountBatchEvent.Add(handler);
  }
  void remove_GetAccountBatchEvent(const GetAccountBatchHandler& handler) override {
    GetAccountBatchEvent.Remove(handler);
  }
  bool Initialize(const Ref<ZandorInitInfo>& initInfo) override;
  void Update() override;
  bool IsConnected() override;
  /// Every tree at once; the answer arrives as `QueryAllEvent`.
  std::int32_t QueryAll();
  std::int32_t QueryTree(std::int32_t treeId) override;
  std::int32_t QueryLeaf(std::int32_t treeId, std::int32_t leafId) override;
  std::int32_t GetAccountBatch(std::int32_t treeId, const Ref<OpenIdList>& openIds) override;
  void Close() override;

  // Native notifications, reached by their names.
  void OnQueryAllProc(std::int32_t error, const Bytes& data);
  void OnQueryTreeProc(std::int32_t error, const Bytes& data);
  void OnQueryLeafProc(std::int32_t error, const Bytes& data);
  void OnGetAccountBatch(std::int32_t error, const Bytes& data);

  Event<void(const Ref<Result>&, const Ref<TreeCollection>&)> QueryAllEvent;
  Event<void(const Ref<Result>&, const Ref<TreeInfo>&)> QueryTreeEvent;
  Event<void(const Ref<Result>&, const Ref<NodeWrapper>&)> QueryLeafEvent;
  Event<void(const Ref<Result>&, const Ref<DirAccountInfoList>&)> GetAccountBatchEvent;
};

class ZandorFactory {
 public:
  static Ref<IZandor> CreateInstance() { return Zandor::get_Instance(); }
};

}  // namespace Nimbra
