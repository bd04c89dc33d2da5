/*
 * Instantiates a template, attaches it to a parent and then normalises its rectangle, so that the
 * placement does not depend on transform values saved in the template. Panels are fitted to their
 * anchors and logged by name; cells keep their own size and are centred on their anchor point. A
 * missing template or a root without a rectangle throws.
 */
#include "game/ui/prefabs_manager.h"

#include "base/error.h"
#include "engine/ui/ui_rect.h"

namespace {

Ref<Engine::UiRect> RectOf(const Ref<Engine::SceneObject>& made, const std::string& name) {
  const Ref<Engine::UiRect> rect = made->GetComponent<Engine::UiRect>();
  if (!rect) throw InvalidCastError("the template " + name + " has no UI rectangle at its root");
  return rect;
}

Ref<Engine::Template> Checked(const Ref<Engine::Template>& prefab) {
  if (!prefab) throw MissingObjectError("no template to instantiate");
  return prefab;
}

}  // namespace

Ref<Engine::SceneObject> PrefabsManager::NewPanel(const Ref<Engine::Template>& prefab,
                                                  const Ref<Engine::Transform>& parent,
                                                  int SetLast) {
  HOTFIX(NewPanel, prefab, parent, SetLast);
  const Ref<Engine::SceneObject> made = Checked(prefab)->Instantiate();
  made->SetName(prefab->Name());
  OpenViewArr += prefab->Name() + ",";
  if (parent) {
    made->SetParent(parent->Owner().Get());
    // The sibling order counts among the parent's children, so it is set after `SetParent`. A
    // panel without a parent skips both.
    if (SetLast == 1) {
      made->SetAsLastSibling();
    } else {
      made->SetAsFirstSibling();
    }
  }
  const Ref<Engine::UiRect> rect = RectOf(made, prefab->Name());
  rect->ResetLocal();
  // Zero offsets put the edges exactly on the anchors.
  rect->set_offsetMin({0, 0});
  rect->set_offsetMax({0, 0});
  return made;
}

Ref<Engine::SceneObject> PrefabsManager::NewCell(const Ref<Engine::Template>& prefab,
                                                 const std::string& name,
                                                 const Ref<Engine::Transform>& parent,
                                                 int setAsLast) {
  HOTFIX(NewCell, prefab, name, parent, setAsLast);
  const Ref<Engine::SceneObject> made = Checked(prefab)->Instantiate();
  made->SetName(name);
  made->SetParent(parent ? parent->Owner().Get() : nullptr);
  // Values other than 0 and 1 leave the place that `SetParent` gave.
  if (setAsLast == 0) made->SetAsFirstSibling();
  if (setAsLast == 1) made->SetAsLastSibling();
  const Ref<Engine::UiRect> rect = RectOf(made, prefab->Name());
  rect->SetLocalPosition({0, 0, 0});
  rect->set_anchoredPosition({0, 0});
  // `glm::quat` takes w first, so this is no rotation.
  rect->SetLocalRotation(glm::quat(1, 0, 0, 0));
  rect->SetLocalScale({1, 1, 1});
  return made;
}
