/*
 * Checks what CookieManager gives back after single cookies and whole cookie texts are set, when
 * it counts as signed in, and what it refuses. The tests use the object that One() returns and
 * mostly compare its complete output.
 */
#include "core/net/cookie_manager.h"

#include <gmock/gmock.h>

#include "support/engine_fixture.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class CookieManagerTest : public EngineTest {};

TEST_F(CookieManagerTest, StartsWithThePlatformAndSignsInAndOut) {
  const Ref<CookieManager> cookies = CookieManager::One();
  EXPECT_EQ(cookies->GetCookie(), "platform=14;");
  EXPECT_TRUE(cookies->IsCookieEmpty());
  cookies->SetCookie("openid", "o-1");
  EXPECT_TRUE(cookies->IsCookieEmpty());
  cookies->SetCookie("token", "t-1");
  cookies->SetCookie("uin", "u-1");
  EXPECT_FALSE(cookies->IsCookieEmpty());
  cookies->ClearLoginInfo();
  EXPECT_TRUE(cookies->IsCookieEmpty());
  EXPECT_EQ(cookies->GetCookie("openid"), "");
  // uin is not part of what ClearLoginInfo removes, so it outlives the sign-out.
  EXPECT_EQ(cookies->GetCookie("uin"), "u-1");
}

TEST_F(CookieManagerTest, ACookieTextSetsItsWellFormedPairsOnlyWhenItNamesBothSignInCookies) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Spaces around a pair are dropped, and empty pieces or ones without an equals sign are skipped.
  // The third text leaves even its openid unset, because it names no token.
  const std::vector<Case> cases = {
      {"openid=o-1; token=t-1; extra=a=b", "openid=o-1;platform=14;token=t-1;"},
      {" openid=o-2 ;token=t-2;;lonely", "openid=o-2;platform=14;token=t-2;"},
      {"openid=o-3; tok=1", "platform=14;"},
      {"", "platform=14;"},
  };
  for (const Case& c : cases) {
    const Ref<CookieManager> cookies = CookieManager::One();
    // Without this reset, the openid of one case would show up in the result of the next.
    cookies->cookieDic = {{"platform", "14"}};
    cookies->SetCookie(c.text);
    EXPECT_EQ(cookies->GetCookie(), c.expected) << c.text;
  }
}

TEST_F(CookieManagerTest, ACookieWithAControlCharacterIsRefusedWithoutShowingItsValue) {
  const Ref<CookieManager> cookies = CookieManager::One();
  cookies->SetCookie("token", "t-1\r\nX-Injected: 1");
  cookies->SetCookie("open\nid", "o-1");
  // Refusal goes pair by pair: openid is taken although the token beside it is refused.
  cookies->SetCookie("openid=o-2;token=t-2\x01;");
  EXPECT_EQ(cookies->GetCookie(), "openid=o-2;platform=14;");
  EXPECT_THAT(Lines(Engine::LogType::Error), Contains(HasSubstr("SetCookie refused the cookie")));
  EXPECT_THAT(Lines(Engine::LogType::Error), Not(Contains(HasSubstr("t-1"))));
}

}  // namespace
