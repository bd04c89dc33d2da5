#pragma once

#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// Constants of the game that the shell and the Lua game read. The page addresses are settings of
/// the build, read from the deployment file. An instance holds nothing; a hotfix may give its
/// constructor work.
class HOTFIXABLE Consts : public Object {
 public:
  Consts() = default;

  static std::string getLandTypeStr(int id);

  static inline std::string ITEM_TYPE_SEED = "1";
  static inline int DEFAULT_SCORE_FISH = 10;
  static inline int DEFAULT_SCORE_CROP = 30;
  static inline int LAND_TYPE_WASTE = -1;
  static inline int LAND_TYPE_NORMAL = 0;
  static inline int LAND_TYPE_RED = 1;
  static inline int LAND_TYPE_BLACK = 2;
  static inline int LAND_TYPE_GOLDEN = 3;
  static inline int LAND_TYPE_PURPLE = 8;
  static inline int LAND_TYPE_BLUE = 16;
  static inline int LAND_TYPE_VIP_RECLAIMED = 17;
  static inline int LAND_TYPE_NEWBLACK = 32;

  static std::string get_ProtocolUrl();
  static std::string get_PolicyUrl();
  static std::string get_ChildPolicyUrl();
  static std::string get_ThirdShareUrl();
  static std::string get_AppStoreUrl();
};
