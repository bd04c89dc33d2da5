#include "sdk/cloud/directory/zandor.h"

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"
#include "sdk/cloud/bridge/helvar_object_manager.h"

namespace Nimbra {
namespace {

// The answer's record when the code is 0, else none; then the event, when anybody listens.
template <class Record, class E>
void Answer(const E& event, std::int32_t code, const Bytes& bytes) {
  const Ref<Result> result = New<Result>(static_cast<ErrorCode>(code));
  Ref<Record> record;
  if (code == 0) {
    record = New<Record>();
    record->DecodeView(bytes);
  }
  if (event) event(result, record);
}

}  // namespace

Ref<Zandor> Zandor::get_Instance() {
  static const Ref<Zandor> instance = New<Zandor>();
  return instance;
}

bool Zandor::Initialize(const Ref<ZandorInitInfo>& initInfo) {
  std::optional<Bytes> bytes;
  if (!initInfo || !initInfo->Encode(bytes)) return false;
  // The library answers the newest announced peer of this type.
  HelvarObjectManager::get_Instance()->Announce();
  return NATIVE_CALL("nimbra", nimbra_zandor_initialize)(bytes->data(),
                                                         static_cast<std::int32_t>(bytes->size()));
}

void Zandor::Update() { NATIVE_CALL("nimbra", nimbra_zandor_update)(); }

bool Zandor::IsConnected() { return NATIVE_CALL("nimbra", nimbra_zandor_isconnected)(); }

std::int32_t Zandor::QueryAll() { return NATIVE_CALL("nimbra", nimbra_zandor_queryall)(); }

std::int32_t Zandor::QueryTree(std::int32_t treeId) {
  return NATIVE_CALL("nimbra", nimbra_zandor_querytree)(treeId);
}

std::int32_t Zandor::QueryLeaf(std::int32_t treeId, std::int32_t leafId) {
  return NATIVE_CALL("nimbra", nimbra_zandor_queryleaf)(treeId, leafId);
}

std::int32_t Zandor::GetAccountBatch(std::int32_t treeId, const Ref<OpenIdList>& openIds) {
  std::optional<Bytes> bytes;
  if (!openIds || !openIds->Encode(bytes) || bytes->empty()) return -1;
  return NATIVE_CALL("nimbra", nimbra_zandor_get_account_batch)(
      treeId, bytes->data(), static_cast<std::int32_t>(bytes->size()));
}

void Zandor::Close() { NATIVE_CALL("nimbra", nimbra_zandor_close)(); }

void Zandor::OnQueryAllProc(std::int32_t error, const Bytes& data) {
  Answer<TreeCollection>(QueryAllEvent, error, data);
}

void Zandor::OnQueryTreeProc(std::int32_t error, const Bytes& data) {
  Answer<TreeInfo>(QueryTreeEvent, error, data);
}

void Zandor::OnQueryLeafProc(std::int32_t error, const Bytes& data) {
  Answer<NodeWrapper>(QueryLeafEvent, error, data);
}

void Zandor::OnGetAccountBatch(std::int32_t error, const Bytes& data) {
  Answer<DirAccountInfoList>(GetAccountBatchEvent, error, data);
}

}  // namespace Nimbra
