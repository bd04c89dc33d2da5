#include "game/config/xml_document.h"

#include <fmt/core.h>

#include "base/error.h"
#include "reflect/hotfix.h"

namespace {

pugi::xml_node ByPath(pugi::xml_node from, const std::string& path) {
  if (!from) return {};
  pugi::xml_node found = from.first_element_by_path(path.c_str(), '/');
  return found.type() == pugi::node_element ? found : pugi::xml_node();
}

}  // namespace

std::optional<std::string> FirstTextOf(pugi::xml_node node) {
  for (const pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      return std::string(child.value());
    }
  }
  return std::nullopt;
}

void XmlDocument::Load(ByteView bytes) {
  generation_ += 1;
  const pugi::xml_parse_result result =
      document_.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    document_.reset();
    throw FormatError(
        fmt::format("invalid XML at byte {}: {}", result.offset, result.description()));
  }
}

void XmlDocument::LoadText(const std::string& text) { Load(AsBytes(text)); }

Ref<XmlNode> XmlDocument::SelectNode(const std::string& path) {
  const pugi::xml_node found = ByPath(document_.root(), path);
  return found ? New<XmlNode>(RefTo(this), found) : nullptr;
}

std::optional<std::string> XmlDocument::FirstText(const std::string& path) {
  const pugi::xml_node found = ByPath(document_.root(), path);
  return found ? FirstTextOf(found) : std::nullopt;
}

XmlNode::XmlNode(Ref<XmlDocument> document, pugi::xml_node node)
    : document_(std::move(document)), node_(node), generation_(document_->Generation()) {}

bool XmlNode::IsAlive() const {
  return document_.Get() && document_.Get()->Generation() == generation_;
}

std::string XmlNode::Name() const { return RefTo(this)->node_.name(); }

std::optional<std::string> XmlNode::GetAttribute(const std::string& name) const {
  const pugi::xml_attribute attribute = RefTo(this)->node_.attribute(name.c_str());
  return attribute ? std::optional<std::string>(attribute.value()) : std::nullopt;
}

std::string XmlNode::Text() const { return FirstTextOf(RefTo(this)->node_).value_or(""); }

std::vector<Ref<XmlNode>> XmlNode::ChildElements() const {
  std::vector<Ref<XmlNode>> children;
  for (const pugi::xml_node child : RefTo(this)->node_.children()) {
    if (child.type() == pugi::node_element) children.push_back(New<XmlNode>(document_, child));
  }
  return children;
}

Ref<XmlNode> XmlNode::SelectNode(const std::string& path) const {
  const pugi::xml_node found = ByPath(RefTo(this)->node_, path);
  return found ? New<XmlNode>(document_, found) : nullptr;
}
