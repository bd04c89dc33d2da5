/*
 * Tests the form requests of HttpDriver from the fields it adds and the addresses it rewrites to
 * the callbacks and log lines that end a request. Most tests send to the development server, whose
 * echo path returns the form and cookies it received, while faults stand in for odd answers and
 * broken connections. Release and Debug builds send by different roads with different cookies and
 * failure messages, so several tests run the same steps for both. The callbacks record into shared
 * or local state, and the test runs frames until that state changes.
 */
#include "core/net/http_driver.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "base/json.h"
#include "core/facade/farm_application.h"
#include "core/net/cookie_manager.h"
#include "core/net/web_js_api_manager.h"
#include "engine/log.h"
#include "net_fixture.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using Kind = Build::Kind;
using FormData = HttpDriver::FormData;

// Returns the names in the order in which the object yields them, which the comparisons of field
// order depend on.
std::vector<std::string> Names(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

// What one request brought: every success answer and the number of error calls.
struct Outcome {
  std::vector<std::string> answers;
  int errors = 0;
  // True after the first callback of either kind. A later second call is not waited for, so a test
  // that must rule one out runs extra frames.
  bool Done() const { return errors + answers.size() > 0; }
};

class HttpDriverTest : public NetTest {
 protected:
  // Returns before the answer is there. The callbacks share ownership of the outcome, so it stays
  // valid even if the test drops its own copy first.
  std::shared_ptr<Outcome> Post(const std::string& url, const std::optional<FormData>& data = {},
                                int timeOut = 10) {
    auto outcome = std::make_shared<Outcome>();
    HttpDriver::One()->Request(
        url, [outcome](const std::string& text) { outcome->answers.push_back(text); }, data,
        [outcome] { ++outcome->errors; }, timeOut);
    return outcome;
  }

  Json PostAndWait(const std::string& url, const std::optional<FormData>& data = {}) {
    const auto outcome = Post(url, data);
    RunUntil([&] { return outcome->Done(); });
    EXPECT_EQ(outcome->errors, 0);
    // Gives a null value when no answer came, so the test fails on its comparisons instead of
    // reading the front of an empty list.
    return outcome->answers.empty() ? Json() : ParseJson(outcome->answers.front());
  }

  static void Answer(const std::string& path, const std::string& body,
                     const std::string& contentType = "application/json") {
    // With a count of 0 the answer must last for more than one request: the expired paths are
    // asked for once per build kind and have to answer the same way each time.
    Server().AddFault({{"host", "cgi"},
                       {"path", path},
                       {"mode", "answer"},
                       {"body", body},
                       {"contentType", contentType},
                       {"count", 0}});
  }

  // How often the driver reported an expired sign-in so far.
  long Expired() const {
    // Compares whole lines, so a line that merely contains these words is not counted.
    const std::vector<std::string> lines = Lines(Engine::LogType::Warning);
    return std::count(lines.begin(), lines.end(), "登录态过期");
  }
};

TEST_F(HttpDriverTest, CommonFieldsComeInOrderAndKeepTheCallersPlace) {
  const Ref<FarmApplication> app = FarmApplication::One();
  app->SetServerTime(1700000000);
  // Read back from the application instead of written out, so the expected fields hold what the
  // driver itself gets from there.
  const std::string now = std::to_string(app->GetServerTime());
  const std::string version = app->get_currentAppVersion();
  const Ref<HttpDriver> driver = HttpDriver::One();

  const FormData fresh = driver->creatData(std::nullopt);
  EXPECT_EQ(
      fresh,
      (FormData{{"farmTime", now}, {"platform", "14"}, {"appid", "353"}, {"version", version}}));

  // appid and farmTime are overwritten, "1" becoming "353" and "0" the server time, while the
  // caller's version "7" and platform "99" win over the common values. All five fields keep the
  // caller's order; nothing is moved to the end.
  const FormData given = driver->creatData(FormData{
      {"version", "7"}, {"appid", "1"}, {"seed", "3"}, {"platform", "99"}, {"farmTime", "0"}});
  EXPECT_EQ(given, (FormData{{"version", "7"},
                             {"appid", "353"},
                             {"seed", "3"},
                             {"platform", "99"},
                             {"farmTime", now}}));
  EXPECT_EQ(driver->GetOriginalDataString(given),
            "version=7&appid=353&seed=3&platform=99&farmTime=" + now);
  EXPECT_EQ(driver->GetOriginalDataString(FormData()), "");
  // No form and an empty form give the same empty text.
  EXPECT_EQ(driver->GetOriginalDataString(std::nullopt), "");
}

TEST_F(HttpDriverTest, AddressesAreRewrittenForTheSchemeThePageAndTheTestServer) {
  const Ref<HttpDriver> driver = HttpDriver::One();
  const Ref<FarmApplication> app = FarmApplication::One();
  const std::string port = std::to_string(Server().Port());
  const std::string cgi = "cgi.farm.localhost:" + port;
  const std::string web = "web.farm.localhost:" + port;
  const std::string image = "image.farm.localhost:" + port;
  const std::string test = "test.farm.localhost:" + port;
  // Set for the whole table, though only the cases with platform 0 may let it show in their
  // result.
  WebJSAPIManager::One()->host = "page.example";
  struct Case {
    int platform;
    bool testServer;
    std::string url;
    std::string expected;
  };
  // Plain http becomes https in each case that has it. The test server takes the place of the cgi
  // and web hosts but not of the image host. In the second case only the cgi host changes and the
  // web host in the query stays, whereas the page's host replaces both mentions of the image host
  // in the sixth.
  const std::vector<Case> cases = {
      {14, false, "http://" + cgi + "/a", "https://" + cgi + "/a"},
      {14, true, "http://" + cgi + "/a?h=" + web, "https://" + test + "/a?h=" + web},
      {14, true, "https://" + web + "/b", "https://" + test + "/b"},
      {14, true, "https://" + image + "/c.png", "https://" + image + "/c.png"},
      // The page's host replaces the image host on the browser build only.
      {14, false, "https://" + image + "/c.png", "https://" + image + "/c.png"},
      {0, false, "http://" + image + "/c.png?" + image, "https://page.example/c.png?page.example"},
      {0, true, "https://" + cgi + "/d", "https://" + test + "/d"},
  };
  for (const Case& c : cases) {
    Build::Override(c.platform, Kind::Release);
    app->set_requestTesServer(c.testServer);
    EXPECT_EQ(driver->ReplaceServerURL(c.url), c.expected) << c.url;
  }
  // With no page host known, the image host must stay, or the address would be left without a
  // host. The test-server flag is still set from the last case, which does not touch image
  // addresses.
  WebJSAPIManager::One()->host = "";
  Build::Override(0, Kind::Release);
  EXPECT_EQ(driver->ReplaceServerURL("https://" + image + "/c.png"), "https://" + image + "/c.png");
}

TEST_F(HttpDriverTest, RequestsReachTheServerWithTheCommonFieldsAndTheCookiesOfTheirRoad) {
  const Ref<CookieManager> cookies = CookieManager::One();
  cookies->SetCookie("openid", "o-1");
  cookies->SetCookie("token", "t-1");
  cookies->SetCookie("uin", "u-1");
  const std::vector<std::string> common = {"farmTime", "platform", "appid", "version"};

  Build::Override(14, Kind::Release);
  const Json release = PostAndWait(Url("cgi", "/echo"));
  EXPECT_EQ(Names(release["form"]), common);
  // The release road sends the two sign-in cookies and nothing else: uin was set above but must
  // not arrive, nor may platform.
  EXPECT_EQ(release["cookies"], Json({{"openid", "o-1"}, {"token", "t-1"}}));

  Build::Override(14, Kind::Debug);
  const Json debug = PostAndWait(Url("cgi", "/echo"), FormData{{"seed", "3"}, {"version", "9"}});
  // The caller's two fields come first. The common fields that were missing follow in their usual
  // order, and version is not added a second time.
  EXPECT_EQ(Names(debug["form"]),
            (std::vector<std::string>{"seed", "version", "farmTime", "platform", "appid"}));
  EXPECT_EQ(debug["form"]["version"], "9");
  const Json& sent = debug["cookies"];
  EXPECT_EQ(sent["platform"], "14");
  EXPECT_EQ(sent["openid"], "o-1");
  EXPECT_EQ(sent["token"], "t-1");
  EXPECT_EQ(sent["uin"], "u-1");

  // Both roads log their success with the address, the fields and the answer, but no secret.
  const std::vector<std::string> lines = Lines(Engine::LogType::Info);
  // One success line for each of the two requests; a road that logged nothing, or logged twice,
  // would change the count.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.starts_with("请求成功：URL地址：") &&
                                   line.find("消耗时间：") != std::string::npos &&
                                   line.find("服务器返回值：") != std::string::npos;
                          }),
            2);
  // The echo answer repeats the cookies, so the token has to be masked in the logged answer as
  // well as in what was sent.
  EXPECT_THAT(lines, Not(Contains(HasSubstr("t-1"))));
}

TEST_F(HttpDriverTest, SecretFieldsAndAnswerMembersAreMaskedInTheLog) {
  CookieManager::One()->SetCookie("token", "cookie-secret");
  PostAndWait(
      Url("cgi", "/echo"),
      FormData{{"access_token", "field-secret"}, {"verifyCode", "123456"}, {"seed", "visible"}});
  // The secrets come by three ways: a cookie that the echo returns, and two form fields that are
  // logged when sent and again inside the answer.
  const std::vector<std::string> lines = Lines(Engine::LogType::Info);
  EXPECT_THAT(lines, Contains(HasSubstr("seed=visible")));
  EXPECT_THAT(lines, Contains(HasSubstr("access_token=***")));
  // verifyCode is hidden while ecode is shown, so a mask for every name that contains "code" would
  // fail here.
  EXPECT_THAT(lines, Contains(HasSubstr(R"("ecode":0)"))) << "a result code is no secret";
  for (const char* secret : {"cookie-secret", "field-secret", "123456"}) {
    EXPECT_THAT(lines, Not(Contains(HasSubstr(secret)))) << secret;
  }
}

TEST_F(HttpDriverTest, AnExpiredSignInReachesTheCallerFirstAndThenSignsOut) {
  Answer("/expired-number", R"({"ecode": -10004})");
  Answer("/expired-text", R"({"ecode": "-10004"})");
  // The code counts as a number and as text, on both roads, which makes four passes. The count of
  // expired lines grows by one in each, so each pass compares with the count it began with.
  for (const std::string path : {"/expired-number", "/expired-text"}) {
    for (const Kind kind : {Kind::Release, Kind::Debug}) {
      Build::Override(14, kind);
      const long before = Expired();
      // Starts at -1, which no count can equal, so the check below also fails if the callback
      // never ran.
      auto heardBefore = std::make_shared<long>(-1);
      HttpDriver::One()->Request(
          Url("cgi", path), [this, heardBefore](const std::string&) { *heardBefore = Expired(); },
          std::nullopt, nullptr, 10);
      // Waits for the sign-out line and not for the callback, because the line has to come second.
      RunUntil([&] { return Expired() > before; });
      EXPECT_EQ(*heardBefore, before) << path << ": the caller hears before the sign-out";
      EXPECT_EQ(Expired(), before + 1) << path;
    }
  }
}

TEST_F(HttpDriverTest, AnAnswerThatIsNoJsonOrWhoseEcodeIsNoNumberStillReachesTheCaller) {
  Answer("/odd-ecode", R"({"ecode": "soon"})");
  Answer("/portal", "<html>sign in to the hotel network</html>", "text/html");
  for (const std::string path : {"/odd-ecode", "/portal"}) {
    const auto outcome = Post(Url("cgi", path));
    // Either callback ends the wait, so a wrong error call is reported by the checks below instead
    // of by a timeout.
    RunUntil([&] { return outcome->Done(); });
    EXPECT_EQ(outcome->answers.size(), 1u) << path;
    EXPECT_EQ(outcome->errors, 0) << path;
    EXPECT_THAT(
        Lines(Engine::LogType::Error),
        Contains(HasSubstr("HttpDrver Request Response url " + Url("cgi", path) + " Error ")));
  }
  // Neither answer may be taken for an expired sign-in: "soon" is no number, and the page has no
  // ecode at all.
  EXPECT_EQ(Expired(), 0);
}

TEST_F(HttpDriverTest, EveryFailureReachesTheErrorCallbackOnceAfterItsLogLine) {
  Server().AddFault({{"host", "cgi"}, {"path", "/slow"}, {"mode", "stall"}, {"count", 0}});
  Server().AddFault({{"host", "cgi"}, {"path", "/broken"}, {"mode", "fail"}, {"count", 0}});
  Server().AddFault({{"host", "cgi"}, {"path", "/dropped"}, {"mode", "drop"}, {"count", 0}});
  struct Case {
    Kind kind;
    std::string url;
    Engine::LogType type;
    std::string line;
  };
  // The same four failures on each road: a stall, a server error, a dropped connection and an
  // address without a scheme. Release logs them as errors, Debug as warnings with another wording.
  const std::vector<Case> cases = {
      {Kind::Release, Url("cgi", "/slow"), Engine::LogType::Error, "Request timed out: "},
      {Kind::Release, Url("cgi", "/broken"), Engine::LogType::Error, "Request error: HTTP 500"},
      {Kind::Release, Url("cgi", "/dropped"), Engine::LogType::Error, "Request error: "},
      {Kind::Release, "cgi/echo", Engine::LogType::Error, "Request error: not an absolute URL"},
      {Kind::Debug, Url("cgi", "/slow"), Engine::LogType::Warning, "网络错误："},
      {Kind::Debug, Url("cgi", "/broken"), Engine::LogType::Warning, "网络错误：HTTP 500"},
      {Kind::Debug, Url("cgi", "/dropped"), Engine::LogType::Warning, "网络错误："},
      {Kind::Debug, "cgi/echo", Engine::LogType::Warning, "网络错误：not an absolute URL"},
  };
  for (const Case& c : cases) {
    Build::Override(14, c.kind);
    // Lines of earlier cases are still in the log, so this count is also the index of the first
    // line that the present case adds.
    const size_t before = Lines(c.type).size();
    auto linesBefore = std::make_shared<size_t>(0);
    auto errors = std::make_shared<int>(0);
    auto answers = std::make_shared<int>(0);
    // The limit of 1 second is there for the stalled path; the other failures do not depend on it.
    HttpDriver::One()->Request(
        c.url, [answers](const std::string&) { ++*answers; }, std::nullopt,
        [this, errors, linesBefore, type = c.type] {
          ++*errors;
          *linesBefore = Lines(type).size();
        },
        1);
    RunUntil([&] { return *errors > 0; });
    // Leaves time for a second error call or a late answer, either of which the next two checks
    // would catch.
    RunFor(0.1);
    EXPECT_EQ(*errors, 1) << c.url;
    EXPECT_EQ(*answers, 0) << c.url;
    const std::vector<std::string> lines = Lines(c.type);
    // linesBefore is taken inside the callback, so a greater value proves that the line was
    // already written. It also makes the index used below valid, which is why a failure must end
    // the test here.
    ASSERT_GT(*linesBefore, before) << c.url << ": the line comes before the callback";
    EXPECT_THAT(lines[before], HasSubstr(c.line)) << c.url;
  }
}

TEST_F(HttpDriverTest, WithoutAnErrorCallbackAFailureHidesTheOverlayAndWarns) {
  Server().AddFault({{"host", "cgi"}, {"path", "/broken"}, {"mode", "fail"}});
  HttpDriver::One()->Request(Url("cgi", "/broken"), nullptr, std::nullopt, nullptr, 10);
  // Neither callback is given, so the log is the one place where the end of the request shows. The
  // wait is the check itself: RunUntil fails the test if the line never comes.
  RunUntil([&] {
    const std::vector<std::string> lines = Lines(Engine::LogType::Warning);
    return std::find(lines.begin(), lines.end(), "网络请求失败!") != lines.end();
  });
}

TEST_F(HttpDriverTest, TheFacadeHandsTheParsedAnswerOnAndAnAnswerThatIsNoJsonToTheErrorCallback) {
  Answer("/portal", "<html>sign in to the hotel network</html>", "text/html");
  const Ref<FarmApplication> app = FarmApplication::One();
  EXPECT_EQ(app->get_httpDriver(), HttpDriver::One());
  for (const Kind kind : {Kind::Release, Kind::Debug}) {
    Build::Override(14, kind);
    // Made new for each build kind and captured by reference, so each pass has to see its requests
    // end before the loop goes on.
    std::vector<Json> parsed;
    int errors = 0;
    const auto heard = [&](const Json& answer) { parsed.push_back(answer); };
    const auto failed = [&] { ++errors; };
    app->RequestServer(Url("cgi", "/echo"), heard, FormData{{"seed", "3"}}, failed, 10);
    RunUntil([&] { return parsed.size() == 1; });
    EXPECT_EQ(parsed.front()["form"]["seed"], "3");
    EXPECT_EQ(errors, 0);

    // The driver's own Request hands such a page to the success callback as text. The facade
    // promises parsed JSON, so here the same page must end in the error callback, once, with no
    // second entry in the parsed answers.
    app->RequestServer(Url("cgi", "/portal"), heard, std::nullopt, failed, 10);
    RunUntil([&] { return errors > 0; });
    RunFor(0.1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(parsed.size(), 1u);
  }
}

}  // namespace
