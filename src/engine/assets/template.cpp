/*
 * Turns JSON nodes into scene objects in two phases. Parse walks the whole tree with Checker,
 * which tries component values on a scratch instance, and stores the nodes only when nothing
 * failed. Instantiation later goes through Guarded, which calls Build for one root and destroys
 * the partial object when Build throws. Build relies on the checks that Checker made, so a new
 * node member needs a change in both. The helpers at the top serve both phases, which keeps the
 * accepted names and the applied ones the same.
 */
#include "engine/assets/template.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "base/json.h"
#include "engine/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_rect.h"
#include "reflect/registry.h"

namespace Engine {
namespace {

// A template this large is damage or an attack, not a panel.
constexpr int kMaxNodes = 20000;

// The registry's own name wins; otherwise the first type in AllTypes order with that simple name
// is taken. A type that cannot be created counts as unknown.
const Reflect::Type* ComponentType(const std::string& name) {
  const Reflect::Type* type = Reflect::Find(name);
  if (!type) {
    for (const Reflect::Type* known : Reflect::AllTypes()) {
      if (known->SimpleName() == name) {
        type = known;
        break;
      }
    }
  }
  return type && type->create ? type : nullptr;
}

// Searches from the type itself up through its bases, so a field of a derived class hides one of
// the same name further up. Static, non-public and unreadable fields are passed over, and the
// caller sees them as missing.
const Reflect::Field* FieldNamed(const Reflect::Type& type, const std::string& name) {
  for (const Reflect::Type* level = &type; level; level = level->Base()) {
    for (const Reflect::Field& field : level->fields) {
      if (!field.isStatic && field.isPublic && field.readJson && field.name == name) return &field;
    }
  }
  return nullptr;
}

glm::vec3 Vector(const Json& value, const char* what) {
  if (!value.is_array() || value.size() != 3) {
    throw FormatError(fmt::format("{} is not a list of three numbers", what));
  }
  glm::vec3 vector;
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number()) {
      throw FormatError(fmt::format("{} is not a list of three numbers", what));
    }
    vector[i] = value[i].get<float>();
  }
  return vector;
}

// Both numbers must lie within ten million of zero.
glm::vec2 Pair(const Json& value, const std::string& what) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
      !(std::fabs(value[0].get<double>()) <= 1e7) || !(std::fabs(value[1].get<double>()) <= 1e7)) {
    throw FormatError(what + " is not a list of two numbers");
  }
  return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

// The members of a node's "rect", in the order they are applied: anchors and pivot first, so
// that sizes and positions are taken against them.
using RectSetter = void (UiRect::*)(glm::vec2);
struct RectMember {
  const char* key;
  RectSetter set;
};
// CheckRect takes its accepted keys from this table too, so a new row is accepted and applied at
// once.
constexpr RectMember kRectMembers[] = {{"anchorMin", &UiRect::set_anchorMin},
                                       {"anchorMax", &UiRect::set_anchorMax},
                                       {"pivot", &UiRect::set_pivot},
                                       {"sizeDelta", &UiRect::set_sizeDelta},
                                       {"anchoredPosition", &UiRect::set_anchoredPosition},
                                       {"offsetMin", &UiRect::set_offsetMin},
                                       {"offsetMax", &UiRect::set_offsetMax}};

void CheckRect(const Json& rect, const std::string& path) {
  if (!rect.is_object()) throw FormatError(path + ": rect is not a JSON object");
  for (const auto& item : rect.items()) {
    const std::string& key = item.key();
    const Json& value = item.value();
    const auto* const known =
        std::find_if(std::begin(kRectMembers), std::end(kRectMembers),
                     [&](const RectMember& member) { return key == member.key; });
    if (known == std::end(kRectMembers)) {
      throw FormatError(fmt::format("{}: rect has no member \"{}\"", path, key));
    }
    Pair(value, fmt::format("{}: rect.{}", path, key));
  }
}

// Validates nodes without making scene objects. One instance serves all roots of a file, so the
// limit on nodes holds for the file as a whole.
struct Checker {
  const std::string& where;
  int nodes = 0;

  void Node(const Json& node, const std::string& path) {
    // Object 20000 still passes, the next one throws.
    if (++nodes > kMaxNodes) throw FormatError(fmt::format("more than {} objects", kMaxNodes));
    if (!node.is_object())
      throw FormatError(fmt::format("{}: an object is not a JSON object", path));
    for (const auto& [key, value] : node.items()) {
      if (key == "name") {
        if (!value.is_string()) throw FormatError(path + ": name is not a text");
      } else if (key == "active") {
        if (!value.is_boolean()) throw FormatError(path + ": active is not true or false");
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vector(value, (path + ": " + key).c_str());
      } else if (key == "rect") {
        CheckRect(value, path);
      } else if (key == "components") {
        if (!value.is_array()) throw FormatError(path + ": components is not a list");
        for (const Json& component : value) Component(component, path);
      } else if (key == "children") {
        if (!value.is_array()) throw FormatError(path + ": children is not a list");
        for (const Json& child : value) {
          // The child's name is not checked yet, hence the tests here. A child Icon of Toast is
          // reported as Toast/Icon, one without a usable name as Toast/?.
          Node(child, path + "/" +
                          (child.is_object() && child.contains("name") && child["name"].is_string()
                               ? child["name"].get<std::string>()
                               : std::string("?")));
        }
      } else {
        throw FormatError(fmt::format("{}: unknown member \"{}\"", path, key));
      }
    }
  }

  void Component(const Json& component, const std::string& path) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
      throw FormatError(path + ": a component has no type");
    }
    const std::string typeName = component["type"].get<std::string>();
    const Reflect::Type* type = ComponentType(typeName);
    static const Reflect::Type* const base = Reflect::Find(typeid(Engine::Component));
    if (!type || !type->isObject || !base || !type->IsA(*base)) {
      throw FormatError(fmt::format("{}: unknown component {}", path, typeName));
    }
    // Every value is tried on a scratch instance now, so that a wrong one fails the load and
    // not some later instance.
    const Ref<Object> scratch = type->create();
    for (const auto& [key, value] : component.items()) {
      if (key == "type") continue;
      const Reflect::Field* field = FieldNamed(*type, key);
      if (!field) throw FormatError(fmt::format("{}: {} has no field {}", path, typeName, key));
      Try(*field, scratch.Get(), value, fmt::format("{}: {}.{}", path, typeName, key));
    }
  }

  // Writes the value into the record and reads it back, to catch what the conversion would change
  // silently. The field's present value, written as JSON, tells whether it is an integer or a
  // floating-point field.
  static void Try(const Reflect::Field& field, Object* record, const Json& value,
                  const std::string& what) {
    const Json before = field.writeJson(record);
    // A number outside an integer field's range would be cut or wrapped by the conversion.
    if (before.is_number_integer() && value.is_number()) {
      const double number = value.get<double>();
      // 2.0 is fine for an integer field, 2.5 is not.
      if (!value.is_number_integer() && number != std::floor(number)) {
        throw FormatError(what + " takes a whole number");
      }
      // Checked before readJson, because converting a floating-point number that does not fit an
      // integer is undefined in C++.
      if (!(std::fabs(number) < 2147483648.0)) throw FormatError(what + " is out of range");
    }
    if (before.is_number_float() && value.is_number() &&
        !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())) {
      throw FormatError(what + " is out of range");
    }
    try {
      field.readJson(record, value);
    } catch (const nlohmann::json::exception& failure) {
      throw FormatError(fmt::format("{}: {}", what, failure.what()));
    } catch (const FormatError& failure) {
      throw FormatError(fmt::format("{}: {}", what, failure.what()));
    }
    const Json after = field.writeJson(record);
    // Narrower fields show up here: if an 8-bit field turned 300 into 44, the gap of 256 would far
    // exceed the tolerance of 0.0003. The tolerance lets float rounding through: 0.1 comes back
    // about 1.5e-9 off, well under 1e-6.
    if (value.is_number() && after.is_number() &&
        std::fabs(after.get<double>() - value.get<double>()) >
            1e-6 * std::max(1.0, std::fabs(value.get<double>()))) {
      throw FormatError(what + " is out of range");
    }
  }
};

}  // namespace

Template::Template(std::string name, Bytes bytes, std::shared_ptr<const Json> nodes,
                   AssetLookupHandle lookup)
    : Asset(std::move(name), "template", std::move(bytes)),
      nodes_(std::move(nodes)),
      lookup_(std::move(lookup)) {}

Template::~Template() = default;

int Template::RootCount() const { return static_cast<int>(nodes_->size()); }

// Checker errors start with the path inside the template; the handler puts where in front, so the
// message names file and object.
Ref<Template> Template::Parse(const std::string& name, const std::string& where, Bytes bytes,
                              AssetLookupHandle lookup) {
  try {
    const Json document = ParseJson(AsText(bytes));
    auto nodes = std::make_shared<Json>(Json::array());
    // The member objects alone decides that this is a scene; any other document is taken as a
    // single node.
    if (document.is_object() && document.contains("objects")) {
      if (!document["objects"].is_array() || document.size() != 1) {
        throw FormatError("a scene holds one list, \"objects\"");
      }
      *nodes = document["objects"];
    } else {
      nodes->push_back(document);
    }
    Checker checker{where};
    for (const Json& node : *nodes) checker.Node(node, name);
    return New<Template>(name, std::move(bytes), std::move(nodes), std::move(lookup));
  } catch (const FormatError& failure) {
    throw FormatError(fmt::format("{}: {}", where, failure.what()));
  }
}

Ref<SceneObject> Template::Instantiate(SceneObject* parent) {
  if (!IsAlive()) Reflect::ThrowMissing(typeid(Template), true);
  // An empty objects list passes Parse, so the case has to be caught here.
  if (nodes_->empty()) throw InvalidOperationError(Name() + " holds no object");
  return Guarded(nodes_->front(), parent);
}

std::vector<Ref<SceneObject>> Template::InstantiateAll(SceneObject* parent) {
  if (!IsAlive()) Reflect::ThrowMissing(typeid(Template), true);
  std::vector<Ref<SceneObject>> made;
  for (const Json& node : *nodes_) made.push_back(Guarded(node, parent));
  return made;
}

// Makes the node's object and, through recursion, its children. The object goes out through made
// as soon as it exists, because a return value would be lost when a later step throws.
Ref<SceneObject> Template::Build(const Json& node, SceneObject* parent, Ref<SceneObject>& made) {
  const std::string name = node.value("name", Name());
  Ref<SceneObject> object = SceneObject::Create(name, parent);
  made = object;
  // Inactive until the subtree is complete, so that no creation step sees half of it.
  object->SetActive(false);
  {
    if (node.contains("components")) {
      for (const Json& description : node["components"]) {
        const std::string typeName = description["type"].get<std::string>();
        const Reflect::Type* type = ComponentType(typeName);
        Ref<Component> component = type->create().As<Component>();
        if (!component) throw FormatError(typeName + " is no component");
        Object* record = component.Get();
        // The registry's fields take the address of their own class; single inheritance from
        // `Object` puts every level at the same address, which this check keeps true.
        if (type->upcast(record) != record) throw FormatError(typeName + " cannot be filled in");
        for (const auto& [key, value] : description.items()) {
          if (key == "type") continue;
          // Not null for nodes that went through Parse: Checker made the same lookup.
          const Reflect::Field* field = FieldNamed(*type, key);
          try {
            field->readJson(record, value);
          } catch (const nlohmann::json::exception& failure) {
            // Guarded catches Error only, so the JSON library's exception is turned into one.
            throw FormatError(fmt::format("{}.{}: {}", typeName, key, failure.what()));
          }
        }
        // Assets are resolved after the fields are set and before the component is attached, so
        // TakeAssets can work from the field values.
        if (auto* user = dynamic_cast<UsesAssets*>(component.Get()); user && lookup_) {
          user->TakeAssets(*lookup_);
        }
        object->Attach(component);
      }
    }
    const Ref<Transform> transform = object->GetTransform();
    if (node.contains("position")) transform->SetLocalPosition(Vector(node["position"], ""));
    if (node.contains("rotation")) {
      // The file holds degrees about x, y and z; glm wants radians. [0, 0, 90] gives a quaternion
      // with w and z near 0.707.
      transform->SetLocalRotation(glm::quat(glm::radians(Vector(node["rotation"], ""))));
    }
    if (node.contains("scale")) transform->SetLocalScale(Vector(node["scale"], ""));
    if (node.contains("rect")) {
      Ref<UiRect> rect = transform.As<UiRect>();
      if (!rect) rect = object->AddComponent<UiRect>();
      // Goes by the table, not by the file, so the order of keys in the JSON has no effect.
      for (const RectMember& member : kRectMembers) {
        if (node["rect"].contains(member.key)) {
          ((*rect).*member.set)(Pair(node["rect"][member.key], member.key));
        }
      }
    }
    if (node.contains("children")) {
      Ref<SceneObject> child;
      // A separate variable, so that made keeps naming this object and not its last child.
      for (const Json& description : node["children"]) Build(description, object.Get(), child);
    }
  }
  // Children reach this line first, while their parent is still inactive; the root's call comes
  // last.
  object->SetActive(node.value("active", true));
  return object;
}

// Runs Build for one root so that a failure leaves no half-made object in the scene. The error is
// passed on as a FormatError with the template's path in front, or its name when the path is
// empty.
Ref<SceneObject> Template::Guarded(const Json& node, SceneObject* parent) {
  Ref<SceneObject> made;
  try {
    Build(node, parent, made);
  } catch (const Error& failure) {
    // The partial root was never active, so no creation or destruction step of it ran.
    if (made) made->Destroy();
    throw FormatError(fmt::format("{}: {}", Path().empty() ? Name() : Path(), failure.what()));
  }
  return made;
}

}  // namespace Engine
