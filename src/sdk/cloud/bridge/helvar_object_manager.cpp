#include "sdk/cloud/bridge/helvar_object_manager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/native_library.h"
#include "engine/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"
#include "nimbra/nimbra_entries.h"
#include "reflect/registry.h"

namespace Nimbra {
namespace {

// Calls the peer's operation of that name whose parameters are exactly of the arguments' types,
// found once for each run-time type and name; nothing when it has none.
template <class... A>
void CallByName(const Ref<HelvarObject>& peer, const char* function, A&... arguments) {
  if (!peer || !function) return;
  static std::unordered_map<const Reflect::Type*,
                            std::map<std::string, const Reflect::Method*, std::less<>>>
      found;
  const HelvarObject& object = *peer.Get();
  const Reflect::Type* type = Reflect::Find(typeid(object));
  if (!type) return;
  auto& byName = found[type];
  auto at = byName.find(std::string_view(function));
  if (at == byName.end()) {
    const std::span<const Reflect::ParameterType> parameters(Reflect::kParameterTypes<A...>,
                                                             sizeof...(A));
    at = byName.emplace(function, Reflect::FindExact(*type, function, parameters)).first;
  }
  if (!at->second) return;
  void* const pointers[] = {static_cast<void*>(&arguments)..., nullptr};
  try {
    at->second->exactCall(peer.Get(), pointers);
  } catch (const std::exception& failure) {
    Engine::Log::Failure(function, failure);
  }
}

Ref<HelvarObject> Peer(std::uint64_t id) { return HelvarObjectManager::get_Instance()->Find(id); }

std::string Name(const char* text) { return text ? text : ""; }

Bytes Copy(const std::uint8_t* bytes, std::int32_t length) {
  return bytes && length > 0 ? Bytes(bytes, bytes + length) : Bytes();
}

// A fresh record for every callback: peers may keep what they are given.
Ref<Result> DecodedResult(const std::uint8_t* bytes, std::int32_t length) {
  const Ref<Result> result = New<Result>(ErrorCode::Unknown);
  if (!bytes || length < 1) return result;
  return result->DecodeView(ByteView(bytes, static_cast<size_t>(length))) ? result : nullptr;
}

// None of these may let a failure back into the library.
template <class Body>
void Guard(const char* where, Body&& body) {
  try {
    body();
  } catch (const std::exception& failure) {
    Engine::Log::Failure(where, failure);
  }
}

void OnMessage(uint64_t id, const char* function, const char* text) {
  Guard("SendMessage", [&] {
    std::string value = Name(text);
    CallByName(Peer(id), function, value);
  });
}
void OnStruct(uint64_t id, const char* function, void* pointer) {
  Guard("SendStruct", [&] { CallByName(Peer(id), function, pointer); });
}
void OnResult(uint64_t id, const char* function, int32_t result) {
  Guard("SendResult", [&] { CallByName(Peer(id), function, result); });
}
void OnResultStruct(uint64_t id, const char* function, const uint8_t* bytes, int32_t length) {
  Guard("SendResultStruct", [&] {
    const auto peer = Peer(id);
    if (!peer) return;
    if (Ref<Result> result = DecodedResult(bytes, length)) CallByName(peer, function, result);
  });
}
void OnBuffer(uint64_t id, const char* function, const uint8_t* bytes, int32_t length) {
  Guard("SendBuffer", [&] {
    const auto peer = Peer(id);
    if (!peer) return;
    Bytes copy = Copy(bytes, length);
    CallByName(peer, function, copy);
  });
}
void OnResultBuffer(uint64_t id, const char* function, int32_t result, const uint8_t* bytes,
                    int32_t length) {
  Guard("SendResultBuffer", [&] {
    const auto peer = Peer(id);
    if (!peer) return;
    Bytes copy = Copy(bytes, length);
    CallByName(peer, function, result, copy);
  });
}
void OnResultStructBuffer(uint64_t id, const char* function, const uint8_t* result,
                          int32_t resultLength, const uint8_t* bytes, int32_t length) {
  Guard("SendResultStructBuffer", [&] {
    const auto peer = Peer(id);
    if (!peer || !result || resultLength < 1) return;
    if (Ref<Result> decoded = DecodedResult(result, resultLength)) {
      Bytes copy = Copy(bytes, length);
      CallByName(peer, function, decoded, copy);
    }
  });
}
void OnVoidMethod(uint64_t id, int32_t methodId) {
  Guard("SendVoidMethod", [&] {
    if (const auto peer = Peer(id)) peer->PerformVoidMethodWithId(methodId);
  });
}
void OnVoidMethodParam(uint64_t id, int32_t methodId, const char* text) {
  Guard("SendVoidMethodParam", [&] {
    if (const auto peer = Peer(id)) peer->PerformVoidMethodWithParam(methodId, Name(text));
  });
}
void OnVoidMethodBuffer(uint64_t id, int32_t methodId, const uint8_t* bytes, int32_t length) {
  Guard("SendVoidMethodBuffer", [&] {
    if (const auto peer = Peer(id)) peer->PerformVoidMethodWithBuffer(methodId, bytes, length);
  });
}

}  // namespace

HelvarObjectManager::HelvarObjectManager() {
  NATIVE_CALL("nimbra", nimbra_set_SendMessageCallback)(&OnMessage);
  NATIVE_CALL("nimbra", nimbra_set_SendStructCallback)(&OnStruct);
  NATIVE_CALL("nimbra", nimbra_set_SendResultCallback)(&OnResult);
  NATIVE_CALL("nimbra", nimbra_set_SendResultStructCallback)(&OnResultStruct);
  NATIVE_CALL("nimbra", nimbra_set_SendBufferCallback)(&OnBuffer);
  NATIVE_CALL("nimbra", nimbra_set_SendResultBufferCallback)(&OnResultBuffer);
  NATIVE_CALL("nimbra", nimbra_set_SendResultStructBufferCallback)(&OnResultStructBuffer);
  NATIVE_CALL("nimbra", nimbra_set_SendVoidMethodCallback)(&OnVoidMethod);
  NATIVE_CALL("nimbra", nimbra_set_SendVoidMethodParamCallback)(&OnVoidMethodParam);
  NATIVE_CALL("nimbra", nimbra_set_SendVoidMethodBufferCallback)(&OnVoidMethodBuffer);
}

Ref<HelvarObjectManager> HelvarObjectManager::get_Instance() {
  if (instance) return instance;
  container = Engine::SceneObject::Create("");
  container->KeepAcrossLoads();
  instance = container->AddComponent<HelvarObjectManager>();
  init = true;
  return instance;
}

void HelvarObjectManager::AddObject(const Ref<HelvarObject>& obj) {
  if (!obj || dictObjectCollection.contains(obj->ObjectId)) return;
  dictObjectCollection.emplace(obj->ObjectId, obj);
  // A peer joins while its base is being made, before its own type is known: native hears of it
  // with its full type name once it is complete, before anything can reach it.
  unannounced_.push_back(obj);
}

void HelvarObjectManager::Announce() {
  for (const Ref<HelvarObject>& obj : std::exchange(unannounced_, {})) {
    if (dictObjectCollection.contains(obj->ObjectId)) {
      NATIVE_CALL("nimbra", nimbra_add_PlatformObject)(obj->ObjectId, obj->TypeName().c_str());
    }
  }
}

void HelvarObjectManager::RemoveObject(const Ref<HelvarObject>& obj) {
  if (!obj) return;
  Announce();
  const std::uint64_t id = obj->ObjectId;
  const auto found = dictObjectCollection.find(id);
  if (found == dictObjectCollection.end()) return;
  // The entry may hold the last reference to the peer.
  const Ref<HelvarObject> held = found->second;
  dictObjectCollection.erase(found);
  NATIVE_CALL("nimbra", nimbra_remove_PlatformObject)(id);
}

void HelvarObjectManager::AddAcceptUpdatedObject(const Ref<HelvarObject>& obj) {
  if (obj && std::find(acceptUpdatedObjectList.begin(), acceptUpdatedObjectList.end(), obj) ==
                 acceptUpdatedObjectList.end()) {
    acceptUpdatedObjectList.push_back(obj);
  }
}

void HelvarObjectManager::RemoveAcceptUpdatedObject(const Ref<HelvarObject>& obj) {
  std::erase(acceptUpdatedObjectList, obj);
}

void HelvarObjectManager::ClearObjects() {
  Announce();
  const auto registered = std::exchange(dictObjectCollection, {});
  for (const auto& [id, obj] : registered) NATIVE_CALL("nimbra", nimbra_remove_PlatformObject)(id);
}

Ref<HelvarObject> HelvarObjectManager::Find(std::uint64_t id) const {
  const auto found = dictObjectCollection.find(id);
  return found != dictObjectCollection.end() ? found->second : nullptr;
}

void HelvarObjectManager::OnFrame() { Pass(Engine::Time::DeltaTime()); }

void HelvarObjectManager::Pass(float deltaTime) {
  const Ref<HelvarObjectManager> self = RefTo(this);
  Announce();
  // By index: a step may add peers to the list, which are then stepped in this pass too.
  for (size_t i = 0; i < acceptUpdatedObjectList.size(); ++i) {
    const Ref<HelvarObject> obj = acceptUpdatedObjectList[i];
    if (obj->Removable) {
      removedUpdatableList.push_back(obj);
      continue;
    }
    obj->OnUpdate(deltaTime);
    if (obj->UpdateTimeLeft > 0) {
      obj->UpdateTimeLeft -= deltaTime;
      if (obj->UpdateTimeLeft <= 0) obj->OnTimeOut();
    }
  }
  for (const Ref<HelvarObject>& obj : std::exchange(removedUpdatableList, {})) {
    RemoveAcceptUpdatedObject(obj);
  }
  for (const auto& [id, obj] : dictObjectCollection) {
    if (obj->Removable) removedReflectibleList.push_back(obj);
  }
  for (const Ref<HelvarObject>& obj : std::exchange(removedReflectibleList, {})) RemoveObject(obj);
}

void HelvarObjectManager::OnApplicationQuit() {
  for (const Ref<HelvarObject>& obj : std::exchange(acceptUpdatedObjectList, {})) {
    obj->OnApplicationQuit();
  }
  ClearObjects();
  NATIVE_CALL("nimbra", nimbra_quit)();
}

void HelvarObjectManager::OnApplicationPause(bool pauseStatus) {
  const auto list = acceptUpdatedObjectList;
  for (const Ref<HelvarObject>& obj : list) obj->OnApplicationPause(pauseStatus);
}

void HelvarObjectManager::OnDisable() {
  for (const Ref<HelvarObject>& obj : std::exchange(acceptUpdatedObjectList, {})) {
    obj->OnDisable();
  }
}

}  // namespace Nimbra
