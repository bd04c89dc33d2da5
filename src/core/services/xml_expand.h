#pragma once

#include <string>

#include <pugixml.hpp>

#include "reflect/annotations.h"

/// A lookup over the children of an XML node, for the game's configuration readers.
class XMLExpand {
 public:
  /// The first element whose qualified name is exactly `elementName`; an empty node when none.
  /// Throws `InvalidCastError` at a node that is not an element (text, a comment) before a match.
  HOST_ONLY static pugi::xml_node GetElementByDifferentList(
      pugi::xml_object_range<pugi::xml_node_iterator> xmlNodeList, const std::string& elementName);
};
