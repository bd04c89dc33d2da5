#include "core/facade/consts.h"

#include "base/deployment.h"

namespace {

const Deployment::Setting<std::string> kProtocolUrl("pages.protocol");
const Deployment::Setting<std::string> kPolicyUrl("pages.policy");
const Deployment::Setting<std::string> kChildPolicyUrl("pages.childPolicy");
const Deployment::Setting<std::string> kThirdShareUrl("pages.thirdShare");
const Deployment::Setting<std::string> kAppStoreUrl("pages.appStore");

}  // namespace

std::string Consts::getLandTypeStr(int id) {
  HOTFIX_STATIC(Consts, getLandTypeStr, id);
  // Compared with the fields' values of now, which a script may have changed; "gloden" stands.
  if (id == LAND_TYPE_NORMAL) return "normal";
  if (id == LAND_TYPE_RED) return "red";
  if (id == LAND_TYPE_BLACK) return "black";
  if (id == LAND_TYPE_GOLDEN) return "gloden";
  if (id == LAND_TYPE_PURPLE) return "purple";
  if (id == LAND_TYPE_BLUE) return "blue";
  if (id == LAND_TYPE_NEWBLACK) return "newblack";
  return "normal";
}

std::string Consts::get_ProtocolUrl() {
  HOTFIX_STATIC(Consts, get_ProtocolUrl);
  return *kProtocolUrl;
}

std::string Consts::get_PolicyUrl() {
  HOTFIX_STATIC(Consts, get_PolicyUrl);
  return *kPolicyUrl;
}

std::string Consts::get_ChildPolicyUrl() {
  HOTFIX_STATIC(Consts, get_ChildPolicyUrl);
  return *kChildPolicyUrl;
}

std::string Consts::get_ThirdShareUrl() {
  HOTFIX_STATIC(Consts, get_ThirdShareUrl);
  return *kThirdShareUrl;
}

std::string Consts::get_AppStoreUrl() {
  HOTFIX_STATIC(Consts, get_AppStoreUrl);
  return *kAppStoreUrl;
}
