#include <gmock/gmock.h>

#include "sdk/account/unified/unified_fixture.h"

namespace {

TEST_F(UnifiedTest, MethodIdsMapOntoTheUnifiedOnes) {
  const struct {
    int from;
    int to;
  } cases[] = {{111, 10101},
               {112, 10102},
               {121, 10111},
               {123, 10137},
               {124, 10141},
               {127, 10144},
               {128, 10153},
               {129, 10146},
               {131, 10147},
               {134, 10150},
               {136, 10151},
               {137, 10152},
               {211, 10201},
               {214, 10204},
               {411, 10301},
               {415, 10305},
               {416, 10308},
               {511, 10401},
               {521, 10411},
               {611, 10501},
               {911, 10601},
               {912, 10602},
               {913, 10604},
               {914, 10605},
               {1011, 10703},
               {1012, 10701},
               {1111, 11301},
               {1311, 10117},
               {1317, 10123},
               // Ids without a unified counterpart.
               {0, 0},
               {101, 0},
               {122, 0},
               {135, 0},
               {311, 0},
               {319, 0},
               {417, 0},
               {711, 0},
               {1211, 0},
               {1318, 0},
               {2000, 0}};
  for (const auto& each : cases) {
    EXPECT_EQ(
        Text("return CS.Zyq.Pelk.DataConverter.ConvertToZyq(" + std::to_string(each.from) + ")"),
        std::to_string(each.to))
        << each.from;
  }
}

TEST_F(UnifiedTest, ScreenTypesAndCrashLevelsMap) {
  Lua(R"(
    local C = CS.Zyq.Pelk.DataConverter
    local screens = {[0] = 1, [1] = 1, [2] = 3, [3] = 2, [4] = 1}
    for from, to in pairs(screens) do assert(C.ConvertToPelk(from) == to, from) end
    local levels = {[-1] = 0, [0] = 0, [1] = 1, [5] = 5, [6] = 0}
    for from, to in pairs(levels) do assert(C.getLevel(from) == to, from) end
  )");
}

TEST_F(UnifiedTest, ResultsGetTheirFixedValuesAndFailWithoutTheirLists) {
  Lua(R"(
    local C = CS.Zyq.Pelk.DataConverter
    local P = CS.Nimbra.Pelk
    local a = C.ConvertToZyq(P.PelkAccountRet('{"methodNameID":1313,"retCode":3,"expire":"5000000000"}'))
    assert(a.Expiretime == 5000000000 and a.MethodId == 10119 and a.RetCode == 3)
    assert(a.LoginDays == -1 and a.Profile.AccountType == -1 and a.TosAcceptanceVersion == "")
    assert(C.ConvertToZyq(P.PelkAccountRet('{"expire":""}')).Expiretime == 0)
    assert(C.ConvertToZyq(P.PelkAccountRet('{}')).Expiretime == 0)
    assert(not pcall(C.ConvertToZyq, P.PelkAccountRet('{"expire":"soon"}')))

    local n = C.ConvertToZyq(P.PelkNoticeRet(
      '{"reqID":"r","notice_list":[{"notice_id":4,"notice_text_obj":{"notice_title":"t"},' ..
      '"notice_pic_list":[{"pic_url":"u"}]}]}'))
    assert(n.ReqID == "r" and #n.NoticeInfoList == 1)
    local one = n.NoticeInfoList[1]
    assert(one.NoticeId == 4 and #one.ContentList == 0 and one.AppId == "")
    assert(one.TextInfo.NoticeTitle == "t" and #one.TextInfo.PictureList == 0)
    assert(one.TextInfo.ContentId == 0 and one.TextInfo.Language == "")
    assert(one.PicUrlList[1].NoticePicUrl == "u" and one.PicUrlList[1].ExtraData == "")
    assert(not pcall(C.ConvertToZyq, P.PelkNoticeRet('{"reqID":"r"}')))
    assert(not pcall(C.ConvertToZyq, P.PelkNoticeRet('{"notice_list":[{"notice_id":1}]}')))

    local f = C.ConvertToZyq(P.PelkToolsFreeFlowRet('{"freeflow_info":{"is_free":1}}'))
    assert(f.FreeFlowInfo.ISFree == 1)
    assert(C.ConvertToZyq(P.PelkToolsFreeFlowRet('{}')).FreeFlowInfo == nil)
    local t = C.ConvertToZyq(P.PelkToolsRet('{"link":"l"}'))
    assert(t.Link == "l" and t.Url == "")
  )");
}

TEST_F(UnifiedTest, RequestsGoToTheAccountSdkAndBackUnchanged) {
  Lua(R"(
    local C = CS.Zyq.Pelk.DataConverter
    local info = CS.Zyq.ZyqFriendReqInfo()
    info.Type, info.Description, info.Link, info.ExtraJson = 3, "d", "l", "{}"
    local sdk = C.ConvertToPelk(info)
    assert(sdk.Desc == "d" and sdk.Link == "l")
    local back = C.ConvertToZyq(sdk)
    assert(back.Type == 3 and back.Description == "d" and back.ExtraJson == "{}")

    -- The one action parameter travels in the account SDK member of its action type.
    local members = {"Activity", "PackageName", "Intent", "Url"}
    for actionType = 0, 5 do
      local n = CS.Zyq.ZyqLocalNotification()
      n.ActionType, n.ActionParameter, n.Title, n.BuilderId = actionType, "p", "t", 7
      local p = C.ConvertToPelk(n)
      for i, member in ipairs(members) do
        assert(p[member] == (i == actionType and "p" or ""), member .. actionType)
      end
      local z = C.ConvertToZyq(p)
      assert(z.Title == "t" and z.BuilderId == 7 and z.ActionType == actionType)
      assert((z.ActionParameter == "p") == (actionType >= 1 and actionType <= 4))
    end
  )");
}

}  // namespace
