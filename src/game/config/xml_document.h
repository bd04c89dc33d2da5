#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/bytes.h"
#include "reflect/object.h"

class XmlNode;

/// An XML document of a configuration file, readable from scripts. Loading again replaces the
/// content in the same document; nodes handed out before then test false from that moment, so
/// that nothing reads freed memory. Main thread only.
class XmlDocument : public Object {
 public:
  /// Honours the document's own encoding declaration and keeps the text as UTF-8. A malformed
  /// document, bytes that are not of their encoding, or an encoding that cannot be converted throw
  /// `FormatError` (naming the encoding where it is one) and leave the document empty.
  HOST_ONLY void Load(ByteView bytes);
  void LoadText(const std::string& text);

  /// The first element at a "/"-separated path of element names ("data/crops"); none when missing.
  Ref<XmlNode> SelectNode(const std::string& path);
  /// The value of the first text or character-data node right below that element; none when the
  /// element or the text is missing.
  std::optional<std::string> FirstText(const std::string& path);

  HOST_ONLY pugi::xml_document& Document() { return document_; }
  HOST_ONLY std::uint64_t Generation() const { return generation_; }

 private:
  pugi::xml_document document_;
  std::uint64_t generation_ = 0;
};

/// An element of an `XmlDocument`; it keeps the document alive.
class XmlNode : public Object {
 public:
  HOST_ONLY XmlNode(Ref<XmlDocument> document, pugi::xml_node node);

  /// False once its document was loaded again.
  bool IsAlive() const override;

  std::string Name() const;
  /// The attribute's value; none when the element has no such attribute.
  std::optional<std::string> GetAttribute(const std::string& name) const;
  /// The value of the first text or character-data node right below it; "" when none.
  std::string Text() const;
  /// The child elements, in document order.
  std::vector<Ref<XmlNode>> ChildElements() const;
  /// The first descendant element at a "/"-separated path; none when missing.
  Ref<XmlNode> SelectNode(const std::string& path) const;

  HOST_ONLY pugi::xml_node Node() const { return node_; }

 private:
  Ref<XmlDocument> document_;
  pugi::xml_node node_;
  std::uint64_t generation_;
};

/// The value of the first text or character-data child of `node`; none when it has none.
HOST_ONLY std::optional<std::string> FirstTextOf(pugi::xml_node node);
