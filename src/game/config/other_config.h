#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"
#include "game/config/xml_document.h"
#include "reflect/hotfix.h"

/// "others.xml", with the virtual items that are looked up by id. The item rows are parsed on the
/// first lookup and kept, also when the document is loaded again. Main thread only.
class HOTFIXABLE OtherConfig : public RuvuZuve::MonoSingleton<OtherConfig> {
 public:
  /// Throws `FormatError` for a malformed document.
  void Initialize(const Bytes& bytes);
  void Initialize(const std::string& data_s);
  Ref<XmlDocument> Read();
  /// The first text right below the element at `path` ("data/virtual"); "" when none.
  std::string ReadCDATA(const std::string& path);
  /// The first virtual-item row with that "id"; none when there is none.
  std::optional<Json> GetVirtualByID(int id);

  Ref<XmlDocument> data_xml = New<XmlDocument>();
  std::optional<Json> virtual_data;
};
