#include "sdk/cloud/bridge/helvar_object_manager.h"

#include <algorithm>
#include <exception>

#include "base/json.h"
#include "base/native_library.h"
#include "engine/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time.h"
#include "nimbra/nimbra_entries.h"
#include "reflect/registry.h"

namespace Nimbra {
namespace {

// Calls the peer's one-argument operation of that name through the registry; nothing when the
// peer has none that takes this kind of value.
void CallByName(const Ref<HelvarObject>& peer, const char* function, const Json& argument) {
  if (!peer || !function) return;
  const HelvarObject& object = *peer.Get();
  for (const Reflect::Type* type = Reflect::Find(typeid(object)); type; type = type->Base()) {
    for (const Reflect::Method& method : type->methods) {
      if (method.name != std::string_view(function) || method.parameters != 1 ||
          !method.dynamicCall) {
        continue;
      }
      try {
        method.dynamicCall(peer.Get(), &argument);
      } catch (const Json::type_error&) {
        // This one of that name takes another kind of value: an overload may take this one.
        continue;
      } catch (const std::exception& failure) {
        Engine::Log::Failure(function, failure);
      }
      return;
    }
  }
}

Ref<HelvarObject> Peer(std::uint64_t id) { return HelvarObjectManager::get_Instance()->Find(id); }

std::string Name(const char* function) { return function ? function : ""; }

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
  Guard("SendMessage", [&] { CallByName(Peer(id), function, Json(text ? text : "")); });
}
void OnStruct(uint64_t id, const char* function, void* pointer) {
  Guard("SendStruct", [&] {
    if (const auto peer = Peer(id)) peer->OnNativeStruct(Name(function), pointer);
  });
}
void OnResult(uint64_t id, const char* function, int32_t result) {
  Guard("SendResult", [&] { CallByName(Peer(id), function, Json(result)); });
}
void OnResultStruct(uint64_t id, const char* function, const uint8_t* bytes, int32_t length) {
  Guard("SendResultStruct", [&] {
    const auto peer = Peer(id);
    if (!peer) return;
    if (const Ref<Result> result = DecodedResult(bytes, length)) {
      peer->OnNativeResult(Name(function), result);
    }
  });
}
void OnBuffer(uint64_t id, const char* function, const uint8_t* bytes, int32_t length) {
  Guard("SendBuffer", [&] {
    if (const auto peer = Peer(id)) peer->OnNativeBuffer(Name(function), Copy(bytes, length));
  });
}
void OnResultBuffer(uint64_t id, const char* function, int32_t result, const uint8_t* bytes,
                    int32_t length) {
  Guard("SendResultBuffer", [&] {
    if (const auto peer = Peer(id)) {
      peer->OnNativeResultBuffer(Name(function), result, Copy(bytes, length));
    }
  });
}
void OnResultStructBuffer(uint64_t id, const char* function, const uint8_t* result,
                          int32_t resultLength, const uint8_t* bytes, int32_t length) {
  Guard("SendResultStructBuffer", [&] {
    const auto peer = Peer(id);
    if (!peer || !result || resultLength < 1) return;
    if (const Ref<Result> decoded = DecodedResult(result, resultLength)) {
      peer->OnNativeResultStructBuffer(Name(function), decoded, Copy(bytes, length));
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
  const Ref<Engine::SceneObject> container = Engine::SceneObject::Create("");
  container->KeepAcrossLoads();
  instance = container->AddComponent<HelvarObjectManager>();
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
