#include <gmock/gmock.h>

#include "core/lua/lua_env.h"
#include "sdk/account/pelk_fixture.h"
#include "sdk/account/pelk_service_records.h"
#include "sdk/account/pelk_social_records.h"

namespace Nimbra::Pelk {
namespace {

std::string FailureOf(auto&& build) {
  try {
    build();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "(none)";
}

TEST(PelkRecords, FillReadsEachMemberByItsKeyAndConvertsIt) {
  const auto login = New<PelkLoginRet>(
      Text(R"({"methodNameID":112,"retCode":"7","openid":"o","token":"t","token_expire_time":99,)"
           R"("need_name_auth":1,"unknown":3,"channelid":true})"));
  EXPECT_EQ(login->MethodNameId, 112);
  EXPECT_EQ(login->RetCode, 7);
  EXPECT_EQ(login->OpenId, "o");
  EXPECT_EQ(login->Token, "t");
  EXPECT_EQ(login->TokenExpire, 99);
  EXPECT_TRUE(login->RealNameAuth);
  EXPECT_EQ(login->ChannelId, 1);
  EXPECT_EQ(login->UserName, std::nullopt);
  EXPECT_TRUE(New<PelkLoginRet>(Text(R"({"need_name_auth":true})"))->RealNameAuth);

  const auto friends = New<PelkFriendRet>(Text(R"({"lists":[{"openid":"f1"},null]})"));
  ASSERT_TRUE(friends->FriendInfoList);
  ASSERT_EQ(friends->FriendInfoList->size(), 2u);
  EXPECT_EQ((*friends->FriendInfoList)[0]->Openid, "f1");
  EXPECT_FALSE((*friends->FriendInfoList)[1]);
  EXPECT_EQ(New<PelkFriendRet>(Text(R"({"lists":[]})"))->FriendInfoList->size(), 0u);
  EXPECT_FALSE(New<PelkFriendRet>(Text(R"({"lists":3})"))->FriendInfoList);

  const auto flow = New<PelkToolsFreeFlowRet>(Text(R"({"freeflow_info":{"is_free":1}})"));
  ASSERT_TRUE(flow->FreeFlowInfo);
  EXPECT_EQ(flow->FreeFlowInfo->ISFree, 1);

  const auto nearby = New<PelkLBSRelationRet>(
      Text(R"({"personList":[{"openid":"n","distance":1.5,"timestamp":7}]})"));
  EXPECT_EQ((*nearby->PersonInfoList)[0]->Openid, "n");
  EXPECT_EQ((*nearby->PersonInfoList)[0]->Distance, 1.5);

  // An object where a text belongs skips that member only.
  EXPECT_EQ(New<PelkBaseRet>(Text(R"({"retMsg":{"a":1},"retCode":2})"))->RetCode, 2);
}

TEST(PelkRecords, ValuesThatCannotBeConvertedFailTheWholeRecord) {
  const struct {
    const char* json;
    const char* failure;
  } cases[] = {
      {R"({"retCode":"many"})", nullptr},
      {R"({"retCode":null})", nullptr},
      {R"({"freeflow_info":null})", "json cannot be null"},
      {R"({"lists":[1]})", nullptr},
      {"[1,2]", "we take Dictionary<string,object> only"},
      {"not json", "json cannot be null"},
  };
  for (const auto& each : cases) {
    const std::string failure = FailureOf([&] {
      New<PelkToolsFreeFlowRet>(Text(each.json));
      New<PelkFriendRet>(Text(each.json));
    });
    EXPECT_NE(failure, "(none)") << each.json;
    if (each.failure) {
      EXPECT_EQ(failure, each.failure) << each.json;
    }
  }
  EXPECT_EQ(FailureOf([] { New<PelkBaseRet>(Text()); }), "json cannot be null");
}

TEST(PelkRecords, WritingLeavesOutAbsentMembersAndKeepsTheOrder) {
  const auto share = New<PelkFriendReqInfo>();
  share->Type = 10000;
  share->Title = "t";
  EXPECT_EQ(share->ToString(), R"({"type":10000,"title":"t"})");
  EXPECT_EQ(share->ToJsonString(), R"({"Type":10000,"Title":"t"})");

  const auto notice = New<PelkNoticeInfo>();
  notice->TextInfo = New<PelkNoticeTextInfo>();
  notice->TextInfo->NoticeTitle = "news";
  notice->PicUrlList.emplace();
  EXPECT_EQ(notice->ToString(),
            R"({"notice_id":0,"notice_type":0,"start_time":0,"end_time":0,"update_time":0,)"
            R"("order":0,"content_type":0,"notice_text_obj":{"notice_title":"news"},)"
            R"("notice_pic_list":[]})");
}

TEST(PelkRecords, AFillKeepsTheListOfTheFirst) {
  const auto friends = New<PelkFriendRet>(Text(R"({"retCode":1,"lists":[{"openid":"a"}]})"));
  friends->Fill(Text(R"({"retCode":2,"lists":[{"openid":"b"},{"openid":"c"}]})"));
  EXPECT_EQ(friends->RetCode, 2);
  ASSERT_EQ(friends->FriendInfoList->size(), 1u);
  EXPECT_EQ((*friends->FriendInfoList)[0]->Openid, "a");
}

TEST(PelkRecords, ScriptsMakeFillAndReadRecords) {
  const Ref<Embla::LuaEnv> env = New<Embla::LuaEnv>();
  env->DoString(R"(
    local info = CS.Nimbra.Pelk.PelkFriendReqInfo()
    info.Type = CS.Nimbra.Pelk.FriendReqType.Friend_REQ_LINK
    info.Link = "https://farm.localhost/"
    text = info:ToString()
    local ret = CS.Nimbra.Pelk.PelkLoginRet('{"openid":"lua","retCode":3}')
    openid, code = ret.OpenId, ret.RetCode
    local dict = ret.MotraJsonDict
    dictOpenid = dict.openid
  )");
  EXPECT_EQ(env->Global()->Get<std::string>("text"),
            R"({"type":10001,"link":"https://farm.localhost/"})");
  EXPECT_EQ(env->Global()->Get<std::string>("openid"), "lua");
  EXPECT_EQ(env->Global()->Get<int>("code"), 3);
  EXPECT_EQ(env->Global()->Get<std::string>("dictOpenid"), "lua");
}

}  // namespace
}  // namespace Nimbra::Pelk
