/*
 * Describes the social data as records whose members are tied to JSON keys. Request records are
 * filled by the caller and turned into text by ToString when an operation runs; result records
 * extend PelkBaseRet and reach subscribers through the events. Optional members keep a missing
 * value apart from an empty one, so they need a check before they are read.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reflect/annotations.h"
#include "sdk/account/pelk_results.h"

/// The account SDK's social records: friends, shares, groups and nearby players, and the results
/// that carry them. Members are 0, false or absent until a fill sets them; the keys are the
/// library's.
namespace Nimbra::Pelk {

// Type starts at 0, which is not a FriendReqType value, so the caller has to set it before
// sharing. Which of the other members matter depends on that type, and nothing here checks the
// combination.
class PelkFriendReqInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkFriendReqInfo)

  JSON_PROP("type") int32_t Type = 0;
  JSON_PROP("user") std::optional<std::string> User;
  JSON_PROP("title") std::optional<std::string> Title;
  JSON_PROP("desc") std::optional<std::string> Desc;
  JSON_PROP("imagePath") std::optional<std::string> ImagePath;
  JSON_PROP("thumbPath") std::optional<std::string> ThumbPath;
  JSON_PROP("mediaPath") std::optional<std::string> MediaPath;
  JSON_PROP("link") std::optional<std::string> Link;
  // This is a string that itself holds JSON, so it is written as quoted and escaped text and not
  // as a nested object.
  JSON_PROP("extraJson") std::optional<std::string> ExtraJson;
};

class PelkPersonInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkPersonInfo)

  JSON_PROP("openid") std::optional<std::string> Openid;
  JSON_PROP("user_name") std::optional<std::string> UserName;
  JSON_PROP("gender") int32_t Gender = 0;
  JSON_PROP("picture_url") std::optional<std::string> PictureUrl;
  JSON_PROP("country") std::optional<std::string> Country;
  JSON_PROP("province") std::optional<std::string> Province;
  JSON_PROP("city") std::optional<std::string> City;
  JSON_PROP("language") std::optional<std::string> Language;
};

// The list can be absent or present and empty; test the optional before looping.
class PelkFriendRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkFriendRet)

  JSON_LIST_PROP("lists", PelkPersonInfo)
  std::optional<std::vector<Ref<PelkPersonInfo>>> FriendInfoList;
};

// The group's id has the key gc here but groupID in PelkGroupRet, so the two records cannot share
// key names.
class PelkGroupInfo : public JsonSerializable {
 public:
  PELK_RECORD(PelkGroupInfo)

  JSON_PROP("gc") std::optional<std::string> GroupId;
  JSON_PROP("group_name") std::optional<std::string> GroupName;
  JSON_PROP("extraJson") std::optional<std::string> ExtraJson;
};

class PelkGroupMessage : public JsonSerializable {
 public:
  PELK_RECORD(PelkGroupMessage)

  JSON_PROP("type") int32_t Type = 0;
  JSON_PROP("actionReport") int32_t ActionReport = 0;
  JSON_PROP("title") std::optional<std::string> Title;
  JSON_PROP("desc") std::optional<std::string> Desc;
  JSON_PROP("link") std::optional<std::string> Link;
  JSON_PROP("extraJson") std::optional<std::string> ExtraJson;
};

// Single-group members and the list live side by side; those that a result does not set stay
// absent, and Status stays 0.
class PelkGroupRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkGroupRet)

  JSON_PROP("status") int32_t Status = 0;
  JSON_PROP("groupID") std::optional<std::string> GroupId;
  JSON_PROP("groupName") std::optional<std::string> GroupName;
  JSON_PROP("groupOpenID") std::optional<std::string> GroupOpenID;
  JSON_LIST_PROP("group_list", PelkGroupInfo)
  std::optional<std::vector<Ref<PelkGroupInfo>>> GroupInfo;
};

// Adds position data to the common person members, so code written for PelkPersonInfo can also
// read a nearby player.
class PelkLBSPersonInfo : public PelkPersonInfo {
 public:
  PELK_RECORD(PelkLBSPersonInfo)

  JSON_PROP("distance") double Distance = 0;
  JSON_PROP("isFriend") int32_t IsFriend = 0;
  JSON_PROP("timestamp") int64_t TimeStamp = 0;
};

// IsLost is optional text, not a flag. Testing the optional only tells whether a value came, so
// the text itself must be read.
class PelkLBSRelationRet : public PelkBaseRet {
 public:
  PELK_RECORD(PelkLBSRelationRet)

  JSON_PROP("is_lost") std::optional<std::string> IsLost;
  JSON_LIST_PROP("personList", PelkLBSPersonInfo)
  std::optional<std::vector<Ref<PelkLBSPersonInfo>>> PersonInfoList;
};

}  // namespace Nimbra::Pelk
