#pragma once

#include "base/bytes.h"
#include "core/services/mono_singleton.h"
#include "game/config/xml_document.h"
#include "reflect/hotfix.h"

/// The add-on file "addon_m.xml", whose land bonus table the crop rules read. Main thread only.
class HOTFIXABLE Addon_M : public RuvuZuve::MonoSingleton<Addon_M> {
 public:
  /// Throws `FormatError` for a malformed document.
  void Initialize(const Bytes& bytes);
  Ref<XmlDocument> Read();

  Ref<XmlDocument> data_xml = New<XmlDocument>();
};
