/*
 * Turns manifest JSON into pairs of a bundle name and its dependency names, and answers questions
 * about them by scanning that list. Parse checks the document before it constructs anything, so
 * the constructor reads the entries without checks of its own. The two dependency queries share
 * one lookup: the full one follows the direct lists from name to name.
 */
#include "engine/assets/bundle_manifest.h"

#include <algorithm>

#include "base/json.h"

namespace Engine {

BundleManifest::BundleManifest(std::string name, Bytes bytes, Json bundles)
    : Asset(std::move(name), "manifest", std::move(bytes)) {
  for (const auto& [bundle, description] : bundles.items()) {
    // A bundle without a dependencies member gets an empty list.
    bundles_.emplace_back(bundle, description.value("dependencies", std::vector<std::string>()));
  }
}

BundleManifest::~BundleManifest() = default;

Ref<BundleManifest> BundleManifest::Parse(const std::string& name, Bytes bytes) {
  const Json document = ParseJson(AsText(bytes));
  if (!document.is_object() || !document.contains("bundles") || !document["bundles"].is_object()) {
    throw FormatError("a bundle manifest holds an object \"bundles\"");
  }
  for (const auto& [bundle, description] : document["bundles"].items()) {
    const bool fine =
        description.is_object() &&
        (!description.contains("dependencies") ||
         (description["dependencies"].is_array() &&
          std::all_of(description["dependencies"].begin(), description["dependencies"].end(),
                      [](const Json& item) { return item.is_string(); })));
    if (!fine) throw FormatError("the dependencies of " + bundle + " are not a list of names");
  }
  return New<BundleManifest>(name, std::move(bytes), document["bundles"]);
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [bundle, dependencies] : bundles_) names.push_back(bundle);
  return names;
}

std::vector<std::string> BundleManifest::GetDirectDependencies(const std::string& bundle) const {
  for (const auto& [name, dependencies] : bundles_) {
    if (name == bundle) return dependencies;
  }
  return {};
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundle) const {
  std::vector<std::string> all;
  // Breadth first, so that a cycle in a hand-made manifest ends once every name was seen.
  std::vector<std::string> next = GetDirectDependencies(bundle);
  // With a needing b and c, b needing c and d, and c needing a, the queue grows to b, c, c, d, a
  // and the result is b, c, d.
  for (size_t i = 0; i < next.size(); ++i) {
    // A copy, because push_back below may move the strings and leave a reference dangling.
    const std::string name = next[i];
    if (name == bundle || std::find(all.begin(), all.end(), name) != all.end()) continue;
    all.push_back(name);
    for (const std::string& further : GetDirectDependencies(name)) next.push_back(further);
  }
  return all;
}

}  // namespace Engine
