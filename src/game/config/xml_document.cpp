#include "game/config/xml_document.h"

#include <algorithm>
#include <initializer_list>

#include <fmt/core.h>

#include "base/error.h"
#include "base/strings.h"
#include "base/text_encoding.h"
#include "reflect/hotfix.h"

namespace {

bool StartsWith(ByteView bytes, std::initializer_list<std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) {
    ++at;
  }
  return at;
}

// The encoding named by the declaration of an 8-bit document (`<?xml ... encoding="GB2312"?>`);
// "" when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml")) return "";
  const std::string_view declaration = text.substr(0, text.find("?>"));
  for (size_t at = declaration.find("encoding"); at != std::string_view::npos;
       at = declaration.find("encoding", at + 1)) {
    size_t next = at + 8;
    next = SkipBlanks(declaration, next);
    if (next >= declaration.size() || declaration[next] != '=') continue;
    ++next;
    next = SkipBlanks(declaration, next);
    if (next >= declaration.size() || (declaration[next] != '"' && declaration[next] != '\'')) {
      continue;
    }
    const size_t close = declaration.find(declaration[next], next + 1);
    if (close == std::string_view::npos) return "";
    return std::string(declaration.substr(next + 1, close - next - 1));
  }
  return "";
}

// The document as UTF-8: a byte-order mark or the wide form of "<" decides first, then the
// declaration of an 8-bit document; a document that names no encoding is UTF-8. Throws
// `FormatError` for bytes that are not of their encoding, or an encoding that cannot be converted.
std::string DocumentAsUtf8(ByteView bytes) {
  struct Wide {
    std::initializer_list<std::uint8_t> start;
    size_t mark;
    const char* encoding;
  };
  // Longer marks first: FF FE 00 00 is UTF-32, not UTF-16 with a nul.
  static const Wide kWide[] = {
      {{0x00, 0x00, 0xFE, 0xFF}, 4, "UTF-32BE"},
      {{0xFF, 0xFE, 0x00, 0x00}, 4, "UTF-32LE"},
      {{0xFE, 0xFF}, 2, "UTF-16BE"},
      {{0xFF, 0xFE}, 2, "UTF-16LE"},
      {{0x00, 0x00, 0x00, 0x3C}, 0, "UTF-32BE"},
      {{0x3C, 0x00, 0x00, 0x00}, 0, "UTF-32LE"},
      {{0x00, 0x3C}, 0, "UTF-16BE"},
      {{0x3C, 0x00}, 0, "UTF-16LE"},
  };
  for (const Wide& wide : kWide) {
    if (StartsWith(bytes, wide.start))
      return ConvertToUtf8(bytes.subspan(wide.mark), wide.encoding);
  }
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) bytes = bytes.subspan(3);
  const std::string_view text = AsText(bytes);
  const std::string encoding = DeclaredEncoding(text);
  const std::string name = Strings::ToLowerAscii(encoding);
  if (encoding.empty() || name == "utf-8" || name == "utf8") {
    if (!IsUtf8(text)) throw FormatError("the XML document is not UTF-8");
    return std::string(text);
  }
  return ConvertToUtf8(bytes, encoding);
}

// A character reference may name what is no character ("&#xD800;", "&#x110000;"); the parser
// writes it out as bytes that are not UTF-8, so such a document is not well-formed. Gives the
// first node that holds such bytes, in its text or its attributes, or none. Only references make
// them, as the text itself is UTF-8 already.
pugi::xml_node NodeWithBadReference(pugi::xml_document& document) {
  struct Finder : pugi::xml_tree_walker {
    pugi::xml_node found;
    bool for_each(pugi::xml_node& node) override {
      bool good = IsUtf8(node.value());
      for (const pugi::xml_attribute attribute : node.attributes()) {
        good = good && IsUtf8(attribute.value());
      }
      if (!good) found = node;
      return good;
    }
  } finder;
  // The walk does not recurse, so a deeply nested document is no danger here.
  document.traverse(finder);
  return finder.found;
}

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
  std::string text;
  try {
    text = DocumentAsUtf8(bytes);
  } catch (const FormatError&) {
    document_.reset();
    throw;
  }
  // The text is UTF-8 now, whatever its declaration still says.
  const pugi::xml_parse_result result =
      document_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    document_.reset();
    throw FormatError(
        fmt::format("invalid XML at byte {}: {}", result.offset, result.description()));
  }
  if (text.find("&#") == std::string::npos) return;
  if (const pugi::xml_node bad = NodeWithBadReference(document_)) {
    // The node lives in the document: its offset is read before the document goes.
    const std::ptrdiff_t offset = bad.offset_debug();
    document_.reset();
    throw FormatError(
        fmt::format("invalid XML at byte {}: a character reference names no character", offset));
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
