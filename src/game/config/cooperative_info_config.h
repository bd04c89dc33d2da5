#pragma once

#include "base/bytes.h"
#include "core/services/mono_singleton.h"
#include "game/config/xml_document.h"
#include "reflect/hotfix.h"

/// "cooperativeInfo.xml", which only the Lua game reads. Main thread only.
class HOTFIXABLE CooperativeInfoConfig : public RuvuZuve::MonoSingleton<CooperativeInfoConfig> {
 public:
  /// Throws `FormatError` for a malformed document.
  void Initialize(const Bytes& bytes);
  Ref<XmlDocument> read();

  Ref<XmlDocument> data_xml = New<XmlDocument>();
};
