/*
 * Finds a land's bonus element by exact tag name, scanning the list's children in document order;
 * a missing list gives null just as an unknown name does.
 */
#include "game/config/land_added_value_config.h"

#include "game/config/addon_m.h"

Ref<XmlNode> LandAddedValueConfig::getConfigByType(const std::string& type) {
  HOTFIX_STATIC(LandAddedValueConfig, getConfigByType, type);
  const Ref<XmlNode> lands = Addon_M::One()->Read()->SelectNode("data/landAddedValueConfig");
  if (!lands) return nullptr;
  for (const pugi::xml_node child : lands->Node().children()) {
    if (child.type() == pugi::node_element && type == child.name()) {
      return New<XmlNode>(Addon_M::One()->Read(), child);
    }
  }
  return nullptr;
}
