#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/json_fwd.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_lookup.h"
#include "engine/scene/scene_object.h"

/// An asset from which scene objects are made: readable JSON, one object with its components and
/// children (a ".template.json"), or a list of them (a ".scene.json", {"objects": [...]}). A node:
///
///     {"name": "Toast", "active": true, "position": [0, -100, 0], "rotation": [0, 0, 90],
///      "scale": [1, 1, 1], "components": [{"type": "AudioSource", "volume": 0.5}],
///      "children": [...]}
///
/// A UI element has a "rect" with any of "anchorMin", "anchorMax", "pivot", "sizeDelta",
/// "anchoredPosition", "offsetMin" and "offsetMax", each two numbers; its transform is then a
/// `UiRect`.
///
/// Components are made by type name through the registry and each other member of a component is
/// a field set through the registry. The whole file is checked when it is loaded, so an unknown
/// component or field, or a value of the wrong type, is an error that names the file and makes no
/// object. A new object is built inactive, its fields set, and then activated, so every creation
/// step sees the finished subtree. Main thread only.
namespace Engine {

class Template : public Asset {
 public:
  /// `nodes` is a list of root objects.
  HOST_ONLY Template(std::string name, Bytes bytes, std::shared_ptr<const Json> nodes,
                     AssetLookupHandle lookup);
  ~Template() override;

  /// Parses and checks a template or scene file; `where` names it in errors.
  HOST_ONLY static Ref<Template> Parse(const std::string& name, const std::string& where,
                                       Bytes bytes, AssetLookupHandle lookup);

  /// How many root objects it makes: 1 for a template, any number for a scene.
  int RootCount() const;

  /// Makes its (first) object as the last child of `parent`, or as a root. Named as the template
  /// says, the template's own name when the node has none.
  Ref<SceneObject> Instantiate(SceneObject* parent);
  Ref<SceneObject> Instantiate() { return Instantiate(nullptr); }

  /// Makes every root object, in order.
  std::vector<Ref<SceneObject>> InstantiateAll(SceneObject* parent);
  std::vector<Ref<SceneObject>> InstantiateAll() { return InstantiateAll(nullptr); }

 private:
  Ref<SceneObject> Build(const Json& node, SceneObject* parent, Ref<SceneObject>& made);
  Ref<SceneObject> Guarded(const Json& node, SceneObject* parent);

  HOST_ONLY std::shared_ptr<const Json> nodes_;
  AssetLookupHandle lookup_;
};

}  // namespace Engine
