#pragma once

#include <string>

#include "game/config/xml_document.h"
#include "reflect/hotfix.h"

/// The land bonus elements of the add-on file ("addon_m.xml"), one per land word.
class HOTFIXABLE LandAddedValueConfig : public Object {
 public:
  /// The first child of "data/landAddedValueConfig" named `type`; none when there is none.
  static Ref<XmlNode> getConfigByType(const std::string& type);
};
