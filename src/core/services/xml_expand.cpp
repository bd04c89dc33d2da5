/*
 * Searches sibling nodes in document order and stops at the first name that matches, so nodes
 * after the match are never checked for their kind.
 */
#include "core/services/xml_expand.h"

#include "base/error.h"

pugi::xml_node XMLExpand::GetElementByDifferentList(
    pugi::xml_object_range<pugi::xml_node_iterator> xmlNodeList, const std::string& elementName) {
  for (const pugi::xml_node node : xmlNodeList) {
    if (node.type() != pugi::node_element) {
      throw InvalidCastError(std::string("an XML node that is no element: \"") + node.value() +
                             "\"");
    }
    if (elementName == node.name()) return node;
  }
  return pugi::xml_node();
}
