#include "sdk/cloud/bridge/helvar_object.h"

#include <limits>

#include "sdk/cloud/bridge/helvar_object_manager.h"

namespace Nimbra {

HelvarObject::HelvarObject() { Register(); }

HelvarObject::HelvarObject(bool reflectible, bool acceptUpdates)
    : AcceptUpdates(acceptUpdates), Reflectible(reflectible) {
  Register();
}

void HelvarObject::Initialize(bool reflectible, bool acceptUpdates) {
  Reflectible = reflectible;
  AcceptUpdates = acceptUpdates;
  UpdateTimeLeft = -1.0f;
  Register();
}

void HelvarObject::Register() {
  // A peer that the manager does not hold must not be counted here: dropping that count would
  // delete it before its maker holds it.
  if (!Reflectible && !AcceptUpdates) return;
  const Ref<HelvarObjectManager> manager = HelvarObjectManager::get_Instance();
  const Ref<HelvarObject> self = RefTo(this);
  if (Reflectible) {
    // 0 is never an id, nor is one in use: the manager would refuse the peer, and the count
    // dropped here would delete it before its maker holds it (a script may set the counter).
    const auto advance = [] {
      s_objectId = s_objectId == std::numeric_limits<std::uint64_t>::max() ? 1 : s_objectId + 1;
    };
    while (s_objectId == 0 || manager->dictObjectCollection.contains(s_objectId)) advance();
    ObjectId = s_objectId;
    advance();
    manager->AddObject(self);
  }
  if (AcceptUpdates) manager->AddAcceptUpdatedObject(self);
}

}  // namespace Nimbra
