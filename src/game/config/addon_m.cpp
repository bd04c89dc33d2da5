/*
 * Initialize loads into the same document object that Read hands out.
 */
#include "game/config/addon_m.h"

void Addon_M::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  data_xml->Load(bytes);
}

Ref<XmlDocument> Addon_M::Read() {
  HOTFIX(Read);
  return data_xml;
}
