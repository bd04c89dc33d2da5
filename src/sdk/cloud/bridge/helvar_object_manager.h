#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"

/// Keeps the peers of native game-cloud objects: the registry by id through which the native
/// library's ten send callbacks reach them, and the list of peers that take a step each frame.
/// One per process, on a scene object of its own that survives scene loads; main thread only.
namespace Nimbra {

class HelvarObjectManager : public Engine::Component {
 public:
  HelvarObjectManager();

  /// Made, with its scene object, on the first call.
  static Ref<HelvarObjectManager> get_Instance();

  /// Ignores none and an id that is registered already; tells native of the peer.
  void AddObject(const Ref<HelvarObject>& obj);
  void RemoveObject(const Ref<HelvarObject>& obj);
  void AddAcceptUpdatedObject(const Ref<HelvarObject>& obj);
  void RemoveAcceptUpdatedObject(const Ref<HelvarObject>& obj);
  /// Withdraws every registered peer from native and forgets them.
  void ClearObjects();
  /// Tells native of the peers that joined since the last call.
  void Announce();
  /// The registered peer of that id, or none.
  Ref<HelvarObject> Find(std::uint64_t id) const;

  void OnFrame() override;
  /// The steps of a frame lasting `deltaTime`.
  void Pass(float deltaTime);
  /// Ends every stepped peer, withdraws every registered one from native, then ends the library.
  void OnApplicationQuit() override;
  void OnApplicationPause(bool pauseStatus) override;
  /// The stepped peers hear it and leave the list.
  void OnDisable() override;

  std::map<std::uint64_t, Ref<HelvarObject>> dictObjectCollection;
  std::vector<Ref<HelvarObject>> acceptUpdatedObjectList;
  /// The scene object that carries the manager, and whether the manager was made.
  inline static Ref<Engine::SceneObject> container;
  inline static bool init = false;

 private:
  std::vector<Ref<HelvarObject>> removedUpdatableList;
  std::vector<Ref<HelvarObject>> removedReflectibleList;
  std::vector<Ref<HelvarObject>> unannounced_;
  inline static Ref<HelvarObjectManager> instance;
};

}  // namespace Nimbra
