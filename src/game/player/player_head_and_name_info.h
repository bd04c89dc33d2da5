#pragma once

#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// What the client knows of another player: the id ("uin", the decimal text of an unsigned 32-bit
/// number), the nickname and the portrait's address. Owned by the name cache, which updates it in
/// place, so a script that holds one sees later names.
class HOTFIXABLE PlayerHeadAndNameInfo : public Object {
 public:
  PlayerHeadAndNameInfo() = default;

  std::string uin;
  std::string name;
  std::string headUrl;
};
