#include <gmock/gmock.h>

#include "sdk/account/unified/unified_fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::string kBase =
    "{\n methodId:0,\n retCode:0,\n retMsg:,\n thirdCode:0,\n thirdMsg:,\n extraJson:,\n}";

TEST_F(UnifiedTest, DebugTextsFollowTheLayoutThatTheLogsShow) {
  const struct {
    const char* name;
    const char* chunk;  // returns the record
    std::string text;
  } cases[] = {
      {"a new base result", "return Zyq.ZyqBaseResult()", kBase},
      {"values of each kind",
       "local r = Zyq.ZyqWebViewRet() r.MethodId = 10303 r.RetCode = -2 r.RetMsg = 'm' "
       "r.EmbedProgress = 0.5 return r",
       "{\n base:{\n methodId:10303,\n retCode:-2,\n retMsg:m,\n thirdCode:0,\n thirdMsg:,\n "
       "extraJson:,\n},\n msgType:0,\n msgJsonData:,\n embedProgress:0.5,\n embedUrl:,\n}"},
      {"the extension result's base block has no comma", "return Zyq.ZyqExtendResult()",
       "{\n base:" + kBase + "\n channel:,\n extendMethodName:,\n}"},
      {"an empty friend list", "local r = Zyq.ZyqFriendResult() r.FriendInfoList = {} return r",
       "{\n base:" + kBase + ",\n friendInfoList:\n}"},
      {"a friend list of one",
       "local p = Zyq.ZyqPersonInfo() p.Openid = 'p1' "
       "local r = Zyq.ZyqFriendResult() r.FriendInfoList = {p} return r",
       "{\n base:" + kBase +
           ",\n friendInfoList:\n[\n{\n openid:p1,\n userName:,\n gender:0,\n pictureUrl:,\n "
           "country:,\n province:,\n city:,\n language:,\n extraJson:,\n}\n],\n}"},
      {"no rectangles and no safe area", "return Zyq.ZyqCutoutInfo()",
       "{\n base:" + kBase +
           ",\n hasCutout:False,\n isCutoutHidden:False,\n screenHeight:0,\n screenWidth:0,\n "
           "statusBarHeight:0,\n cutoutRects:,\n safeArea:,\n}"},
      {"a rectangle nested and listed",
       "local r = Zyq.ZyqCutoutInfo() r.HasCutout = true r.SafeArea = Zyq.ZyqCutoutRect(1, 2, 3, "
       "4) r.CutoutRects = {Zyq.ZyqCutoutRect(5, 6, 7, 8)} return r",
       "{\n base:" + kBase +
           ",\n hasCutout:True,\n isCutoutHidden:False,\n screenHeight:0,\n screenWidth:0,\n "
           "statusBarHeight:0,\n cutoutRects:,\n[\n{\n top:5,\n bottom:6,\n left:7,\n right:8,\n}"
           "\n],\n safeArea:{\n top:1,\n bottom:2,\n left:3,\n right:4,\n},\n}"},
      {"the QR code result shows its base part only",
       "local r = Zyq.ZyqQrCodeResult() r.QrCodeUrl = 'https://qr' return r", kBase},
      {"the tools result's own layout", "local r = Zyq.ZyqToolsResult() r.Link = 'l' return r",
       "{\n ZyqToolsResult:{\n link:l,\n url:,\n}\n" + kBase + "\n}"},
      {"the free-flow information's own layout, nested",
       "local r = Zyq.ZyqToolsFreeFlowResult() r.FreeFlowInfo = Zyq.ZyqToolsFreeFlowInfo() "
       "r.FreeFlowInfo.ISFree = 1 return r",
       "{\n base:" + kBase +
           ",\n freeFlowInfo:{\n ZyqToolsFreeFlowInfo:{\n ipAll:,\n ipConnect:,\n isFree:1,\n "
           "ccType:0,\n}\nZyq.ZyqToolsFreeFlowInfo\n},\n}"},
      {"the picture's first line has no comma", "return Zyq.ZyqNoticePictureInfo()",
       "{\n noticePicUrl:\n noticePicHashcode:,\n noticePicTitle:,\n noticePicSize:,\n "
       "screenDir:0,\n noticePicRedirectUrl:,\n extraData:,\n}"},
      {"the profile names itself as its base", "return Zyq.ZyqAccountProfile()",
       "{\n base:Zyq.ZyqAccountProfile,\n userName:,\n birthday:,\n isReceiveEmail:0,\n region:,\n "
       "langType:,\n extraJson:,\n email:,\n phone:,\n phoneAreaCode:,\n accountType:-1,\n "
       "nickName:,\n usernamePassVerify:-1,\n BirthdayYear:1970,\n BirthdayMonth:1,\n "
       "BirthdayDay:1,\n}"},
      {"an ID token is hidden", "local r = Zyq.ZyqIDTokenResult() r.IdToken = 'jwt' return r",
       "{\n base:" + kBase + ",\n id_token:********,\n}"},
  };
  for (const auto& each : cases) {
    const std::string chunk =
        std::string("local function make() ") + each.chunk + " end return make():ToString()";
    EXPECT_EQ(Text(chunk), each.text) << each.name;
  }
}

TEST_F(UnifiedTest, ALoginResultShowsNoTokenOrCodeEvenInsideItsChannelInformation) {
  const std::string text = Text(R"(
    local r = Zyq.ZyqLoginResult()
    r.NeedRealNameAuth = true
    r.Token = "s3cret-token"
    r.ConfirmCode = "987654"
    r.ChannelInfo = '{"token":"nested-secret","user":"u"}'
    return r:ToString())");
  EXPECT_THAT(text, StartsWith("{\n base:" + kBase + "\n openID:,\n token:********,\n"));
  EXPECT_THAT(text, HasSubstr(" realNameAuth:True,\n"));
  EXPECT_THAT(text, HasSubstr(" confirmCode:********,\n confirmCodeExpireTime:0,\n bindList:,\n"));
  EXPECT_THAT(text, HasSubstr("\"user\":\"u\""));
  for (const char* secret : {"s3cret-token", "987654", "nested-secret"}) {
    EXPECT_THAT(text, Not(HasSubstr(secret)));
  }
  EXPECT_THAT(text, testing::EndsWith(" transferCodeExpire:0,\n}"));
}

TEST_F(UnifiedTest, ALocalNotificationListsItsMembersInTheOrderOfTheLogs) {
  const std::string text = Text("return Zyq.ZyqLocalNotification():ToString()");
  std::string labels;
  for (size_t at = text.find("\n "); at != std::string::npos; at = text.find("\n ", at + 1)) {
    labels += text.substr(at + 2, text.find(':', at) - at - 2) + " ";
  }
  EXPECT_EQ(labels,
            "type actionType iconType lights ring vibrate styleID builderID content customContent "
            "actionParameter packageDownloadUrl iconRes fireTime date hour min title tickerText "
            "ringRaw smallIcon ");
}

TEST_F(UnifiedTest, RecordsStartAtTheirDefaults) {
  Lua(R"(
    local p = Zyq.ZyqAccountProfile()
    assert(p.AccountType == -1 and p.UsernamePassVerify == -1)
    assert(p.BirthdayYear == 1970 and p.BirthdayMonth == 1 and p.BirthdayDay == 1)
    assert(p.Email == "" and p.Phone == "" and p.PhoneAreaCode == "" and p.NickName == "")
    assert(p.UserName == nil and p.Region == nil and p.IsReceiveEmail == 0)
    local r = Zyq.ZyqCutoutRect(1, 2, 3, 4)
    assert(r.Top == 1 and r.Bottom == 2 and r.Left == 3 and r.Right == 4)
    local n = Zyq.ZyqNoticeInfo()
    assert(n.TextInfo == nil and n.PicUrlList == nil and n.NoticeId == 0)
    assert(Zyq.ZyqErrorCode.NOT_SUPPORT == 7 and Zyq.ZyqErrorCode.THIRD_ERROR == 9999)
    assert(Zyq.ZyqErrorCode.NEED_LOGIN_AND_QUERY_ID_TOKEN == 31)
    assert(Zyq.ZyqMethodID.ZYQ_ACCOUNT_REVOKE_CHANNEL_TOKEN == 10158)
    assert(Zyq.ZyqMethodID.ZYQ_EXTEND_INVOKE == 11301)
    assert(Zyq.ZyqFriendReqType.FRIEND_REQ_PULL_UP_MINI_APP == 10007)
    assert(Zyq.ZyqFriendReqType.Friend_REQ_MINI_APP_SILENT == 20006)
  )");
}

}  // namespace
