/*
 * Initialize loads into the same document object that read hands out.
 */
#include "game/config/cooperative_info_config.h"

void CooperativeInfoConfig::Initialize(const Bytes& bytes) {
  HOTFIX(Initialize, bytes);
  data_xml->Load(bytes);
}

Ref<XmlDocument> CooperativeInfoConfig::read() {
  HOTFIX(read);
  return data_xml;
}
