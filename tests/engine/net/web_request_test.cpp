/*
 * Exercises web requests end to end against a local development server shared by the whole suite:
 * answers, forms, downloads, file addresses, failures, redirects and aborts. A request is built,
 * configured and sent; the exchange then goes on outside the frame loop, and its completion is
 * delivered while the test steps frames. The helpers wrap that cycle, stepping with short
 * real-time sleeps until the request is done or a deadline passes. Faults set on the server would
 * carry over between tests, so each tear-down clears them along with the certificate file setting.
 */
#include "engine/net/web_request.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "engine/main_thread.h"
#include "engine/net/network_thread.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "support/dev_server.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Clock = std::chrono::steady_clock;

// Keeps the members in the order the object yields them, so tests can compare order as well as
// contents. Each value must be a string, since it is converted to one here.
std::vector<std::pair<std::string, std::string>> Members(const Json& object) {
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& [name, value] : object.items()) members.emplace_back(name, value);
  return members;
}

class WebRequestTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new DevServer();
    // Loaded before any request, because the deployment supplies the certificate file that
    // requests use by default.
    Deployment::Load(server_->DeploymentFile());
  }
  static void TearDownTestSuite() {
    // The server would wait for the connections kept for reuse before it ends.
    EXPECT_TRUE(Engine::NetworkThread::CloseIdleConnections(5));
    delete server_;
    server_ = nullptr;
  }

  void TearDown() override {
    Engine::WebRequest::SetCaFile("");
    server_->ClearFaults();
    EngineTest::TearDown();
  }

  static const DevServer& Server() { return *server_; }

  /// Runs frames until the request is done, in real time; gives how many times it completed.
  int Run(const Ref<Engine::WebRequest>& request, double seconds = 20) {
    // Shared with the callback, because a request that misses the deadline may complete after this
    // method has returned.
    auto completions = std::make_shared<int>(0);
    request->Send([completions] {
      EXPECT_TRUE(Engine::MainThread::IsCurrent());
      ++*completions;
    });
    EXPECT_FALSE(request->IsDone()) << "a request never completes inside Send";
    Await(request, seconds);
    return *completions;
  }

  void Await(const Ref<Engine::WebRequest>& request, double seconds = 20) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!request->IsDone() && Clock::now() < deadline) {
      Step();
      // The network needs real time, so the loop sleeps between frames; stepping alone would only
      // burn through them.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves only this helper: the caller goes on with a request that is not
    // done.
    ASSERT_TRUE(request->IsDone()) << request->Url() << " did not end in time";
  }

  inline static DevServer* server_ = nullptr;
};

TEST_F(WebRequestTest, GetsAnAnswerIntoMemoryWithItsHeadersOnTheMainThread) {
  const auto request = Engine::WebRequest::Get(Server().Url("image") + "/health");
  EXPECT_EQ(Run(request), 1);
  EXPECT_TRUE(request->IsSuccess());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(ParseJson(request->Text()), Json({{"host", "image"}}));
  EXPECT_THAT(request->ResponseHeader("Content-Type"), HasSubstr("application/json"));
  EXPECT_EQ(request->Progress(), 1);
  EXPECT_EQ(request->DownloadedBytes(), static_cast<std::int64_t>(request->Body().size()));
}

TEST_F(WebRequestTest, ReadsTheTextInTheCharacterSetThatTheAnswerNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"text/plain", "é"},
      {"text/plain; charset=UTF-8", "é"},
      // The two bytes of "é" in UTF-8, read as Latin-1.
      {"text/plain; charset=\"ISO-8859-1\"", "Ã©"},
      {"text/plain; charset=no-such-set", "é"},
  };
  for (const auto& [type, text] : cases) {
    SCOPED_TRACE(type);
    // The body is the same in each case and only the type header differs. A missing or unknown
    // character set is read as UTF-8.
    Server().AddFault(
        {{"host", "image"}, {"mode", "answer"}, {"body", "é"}, {"contentType", type}});
    const auto request = Engine::WebRequest::Get(Server().Url("image") + "/health");
    Run(request);
    EXPECT_EQ(request->Text(), text);
  }
}

TEST_F(WebRequestTest, PostsAFormInItsOrderWithItsCookiesAndNoContinueWait) {
  // The names are out of alphabetical order, so sorting would show, and the values hold a space,
  // form separators and a non-ASCII character, so encoding has to survive the round trip.
  const auto request = Engine::WebRequest::PostForm(
      Server().Url("cgi") + "/echo", {{"farmTime", "17"}, {"b", "x y&z=1"}, {"a", "中"}});
  request->SetCookies("openid=o1; token=t1");
  request->SetTimeout(10);
  EXPECT_EQ(Run(request), 1);
  ASSERT_TRUE(request->IsSuccess()) << request->Error();
  const Json echo = ParseJson(request->Text());
  EXPECT_THAT(Members(echo["form"]),
              ElementsAre(Pair("farmTime", "17"), Pair("b", "x y&z=1"), Pair("a", "中")));
  EXPECT_THAT(Members(echo["cookies"]), ElementsAre(Pair("openid", "o1"), Pair("token", "t1")));
  const Json sent = Server().Requests().back();
  // Both spellings are tried because JSON names are case-sensitive while header names are not. A
  // client that sends this header holds the body back until the server answers.
  EXPECT_FALSE(sent["headers"].contains("Expect")) << sent.dump();
  EXPECT_FALSE(sent["headers"].contains("expect")) << sent.dump();
}

TEST_F(WebRequestTest, AHundredRequestsInARowShareOneConnection) {
  int connections = 0;
  for (int i = 0; i < 100; ++i) {
    const auto request = Engine::WebRequest::Get(Server().Url("web") + "/health");
    Run(request);
    ASSERT_TRUE(request->IsSuccess()) << request->Error();
    // Counts 0 for a request that reused a connection, so the sum is the number of connections
    // opened over the loop.
    connections += request->NewConnections();
  }
  // The first may reuse a connection of an earlier test too.
  EXPECT_LE(connections, 1);
}

TEST_F(WebRequestTest, DownloadsToAFileThatIsReplacedOnlyOnSuccess) {
  Files::WriteAtomically(Server().StaticFolder() + "/pack/a.bin", std::string(300000, 'a'));
  const TempFolder folder;
  const std::string target = folder / "deep/a.bin";

  const auto good = Engine::WebRequest::Get(Server().Url("image") + "/pack/a.bin");
  good->SetDownloadFile(target);
  Run(good);
  ASSERT_TRUE(good->IsSuccess()) << good->Error();
  EXPECT_THAT(good->Body(), IsEmpty());
  EXPECT_EQ(Files::ReadText(target), std::string(300000, 'a'));

  // One mode breaks off the body and the other answers with a failure. In both, the earlier good
  // file must stay whole and the partial file beside it must be gone.
  for (const char* mode : {"truncate", "fail"}) {
    Server().AddFault({{"host", "image"}, {"path", "/pack/a.bin"}, {"mode", mode}});
    const auto bad = Engine::WebRequest::Get(Server().Url("image") + "/pack/a.bin");
    bad->SetDownloadFile(target);
    Run(bad);
    EXPECT_FALSE(bad->IsSuccess()) << mode;
    EXPECT_EQ(Files::ReadText(target), std::string(300000, 'a')) << mode;
    EXPECT_FALSE(Files::Exists(target + ".part")) << mode;
  }
}

TEST_F(WebRequestTest, ReadsPackagedFilesThroughFileAddressesForARoutineThatWaits) {
  const TempFolder folder;
  const std::string package = folder / "my package";
  Files::WriteAtomically(package + "/filelist.json.png", "[1]");
  EXPECT_EQ(Engine::WebRequest::FileUrl(package + "/filelist.json.png"),
            "file://" + folder.Path() + "/my%20package/filelist.json.png");
  const auto present =
      Engine::WebRequest::Get(Engine::WebRequest::FileUrl(package + "/filelist.json.png"));
  Run(present);
  EXPECT_TRUE(present->IsSuccess()) << present->Error();
  // Files have no status of their own; one that was read reports 200, and the missing one below
  // reports 0.
  EXPECT_EQ(present->Status(), 200);
  EXPECT_EQ(present->Text(), "[1]");

  // The first-run copy: a routine that writes a packaged file into the data folder.
  struct Copier : Engine::Component {
    // Static, with parameters by value: the coroutine keeps its own copies of both handles, which
    // stay valid across the wait.
    static Engine::Routine Copy(Ref<Engine::WebRequest> request, std::shared_ptr<bool> copied) {
      request->Send();
      co_await Engine::UntilDone(request);
      *copied = request->IsSuccess();
    }
  };
  const auto copy =
      Engine::WebRequest::Get(Engine::WebRequest::FileUrl(package + "/filelist.json.png"));
  copy->SetDownloadFile(folder / "out/filelist.json");
  auto copied = std::make_shared<bool>(false);
  const Ref<Engine::SceneObject> object = Engine::SceneObject::Create("Copier");
  object->AddComponent<Copier>()->StartRoutine(Copier::Copy(copy, copied));
  Await(copy);
  // One more frame lets the waiting routine resume after the request is done.
  Step();
  EXPECT_TRUE(*copied);
  EXPECT_EQ(Files::ReadText(folder / "out/filelist.json"), "[1]");

  // The slash operator binds tighter than the plus, so the path is joined before the prefix goes
  // on.
  const auto missing = Engine::WebRequest::Get("file://" + folder / "none");
  EXPECT_EQ(Run(missing), 1);
  EXPECT_FALSE(missing->IsSuccess());
  EXPECT_EQ(missing->Status(), 0);
  EXPECT_NE(missing->Error(), "");
  EXPECT_THROW(Engine::WebRequest::FileUrl("relative/a"), ArgumentError);
}

// Every way an exchange can go wrong ends in one completion with its failure told apart.
TEST_F(WebRequestTest, EachFailureCompletesOnceWithItsKind) {
  struct Case {
    const char* name;
    Json fault;          // null: none
    const char* caFile;  // null: the deployment's
    const char* url;     // null: the image host's /health
    int status;
    bool timedOut;
    const char* error;
  };
  const Case cases[] = {
      {"untrusted certificate", nullptr, "/etc/ssl/certs/ca-certificates.crt", nullptr, 0, false,
       "certificate"},
      {"stalled answer",
       {{"mode", "stall"}, {"seconds", 60}},
       nullptr,
       nullptr,
       0,
       true,
       "Request timeout"},
      {"failed status",
       {{"mode", "fail"}, {"status", 503}},
       nullptr,
       nullptr,
       503,
       false,
       "HTTP 503"},
      {"missing file", nullptr, nullptr, "/none.png", 404, false, "HTTP 404"},
      // A connection that was reused and dies is tried once more, on a new one.
      {"dropped connection", {{"mode", "drop"}, {"count", 0}}, nullptr, nullptr, 0, false, ""},
      {"truncated body", {{"mode", "truncate"}}, nullptr, nullptr, 200, false, ""},
      {"plain http", nullptr, nullptr, "http://image.farm.localhost/health", 0, false,
       "only https and file"},
      {"no address", nullptr, nullptr, "not an address", 0, false, "only https and file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->ClearFaults();
    if (!c.fault.is_null()) {
      Json fault = c.fault;
      fault["host"] = "image";
      Server().AddFault(fault);
    }
    // Set on every pass, since the first row's certificate file would otherwise stay in force for
    // the others.
    Engine::WebRequest::SetCaFile(c.caFile ? c.caFile : "");
    // Picks one of three: null gives the image host's /health, "/none.png" is put behind that
    // host's address, and everything else is used as it stands.
    const std::string url = !c.url            ? Server().Url("image") + "/health"
                            : c.url[0] == '/' ? Server().Url("image") + c.url
                                              : std::string(c.url);
    const auto request = Engine::WebRequest::Get(url);
    // The stalled answer would take 60 seconds; with a limit of 1 it ends well inside the 5
    // allowed below.
    request->SetTimeout(1);
    const auto started = Clock::now();
    EXPECT_EQ(Run(request), 1);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(request->IsSuccess());
    // The truncated body fails although its status is 200: success needs the whole body too.
    EXPECT_EQ(request->Status(), c.status);
    EXPECT_EQ(request->TimedOut(), c.timedOut);
    EXPECT_NE(request->Error(), "");
    // An empty expected text matches anything, so for the dropped and truncated rows the check
    // above is what demands a message.
    EXPECT_THAT(request->Error(), HasSubstr(c.error));
  }
}

TEST_F(WebRequestTest, AStalledRequestHoldsUpNeitherAFrameNorOtherRequests) {
  Server().AddFault({{"host", "image"}, {"mode", "stall"}, {"seconds", 60}});
  const auto request = Engine::WebRequest::Get(Server().Url("image") + "/health");
  request->Send();
  const auto started = Clock::now();
  Step(30);
  // 30 frames in 200 ms leaves under 7 ms each, so waiting for the stalled answer inside a frame
  // would show.
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(200));
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Progress(), 0);
  // Nor any other request.
  std::vector<Ref<Engine::WebRequest>> others;
  for (int i = 0; i < 20; ++i) {
    others.push_back(Engine::WebRequest::Get(Server().Url("web") + "/health"));
    others.back()->Send();
  }
  for (const auto& other : others) {
    Await(other);
    EXPECT_TRUE(other->IsSuccess()) << other->Error();
  }
  EXPECT_FALSE(request->IsDone());
  // Lifting the fault releases the held answer, so the same request finishes well.
  Server().ClearFaults();
  Await(request);
  EXPECT_TRUE(request->IsSuccess()) << request->Error();
}

TEST_F(WebRequestTest, RedirectsKeepToHttpsAndLeaveCookiesWithTheirHost) {
  struct Case {
    const char* name;
    std::string target;
    bool succeeds;
    bool cookiesArrive;
  };
  const Case cases[] = {
      {"same host", Server().Url("cgi") + "/echo", true, true},
      {"other host", Server().Url("web") + "/echo", true, false},
      {"relative", "/echo", true, true},
      {"plain http", "http://cgi.farm.localhost:" + std::to_string(Server().Port()) + "/echo",
       false, false},
      {"a file", "file:///etc/passwd", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server().ClearRequests();
    // Status 307 keeps the method and the form. EncodeForm gives "x=" and the encoded target;
    // cutting two characters leaves the bare value for the query.
    const std::string url = Server().Url("cgi") + "/redirect?status=307&to=" +
                            Engine::WebRequest::EncodeForm({{"x", c.target}}).substr(2);
    const auto request = Engine::WebRequest::PostForm(url, {{"a", "1"}});
    request->SetCookies("token=secret");
    EXPECT_EQ(Run(request), 1);
    ASSERT_EQ(request->IsSuccess(), c.succeeds) << request->Error();
    if (!c.succeeds) {
      EXPECT_THAT(request->Error(), HasSubstr("leaves https"));
      continue;
    }
    const Json echo = ParseJson(request->Text());
    EXPECT_EQ(echo["form"], Json({{"a", "1"}}));
    // A change of host still succeeds but drops the cookies; both cgi targets keep them.
    EXPECT_EQ(echo["cookies"].contains("token"), c.cookiesArrive) << echo.dump();
    EXPECT_EQ(request->FinalUrl().ends_with("/echo"), true) << request->FinalUrl();
  }
}

TEST_F(WebRequestTest, ARequestWhoseOwnerIsGoneOrThatWasAbortedEndsQuietly) {
  Server().AddFault({{"host", "image"}, {"mode", "stall"}, {"seconds", 60}, {"count", 0}});
  const Ref<Engine::SceneObject> owner = Engine::SceneObject::Create("Owner");
  auto calls = std::make_shared<int>(0);
  const auto owned = Engine::WebRequest::Get(Server().Url("image") + "/health");
  // Destroying the owner silences only the callback: the request itself goes on and succeeds once
  // the stall is lifted.
  owned->Send([calls] { ++*calls; }, owner);
  const auto aborted = Engine::WebRequest::Get(Server().Url("image") + "/health");
  aborted->Send([calls] { ++*calls; });
  Step();
  owner->Destroy();
  aborted->Abort();
  // Ends while the server still stalls, so an abort does not wait for the answer.
  Await(aborted);
  Server().ClearFaults();
  Await(owned);
  EXPECT_TRUE(owned->IsSuccess()) << owned->Error();
  EXPECT_EQ(*calls, 0);
  // A request can be sent only once, even after it has succeeded.
  EXPECT_THROW(owned->Send(), InvalidOperationError);
}

TEST_F(WebRequestTest, RefusesHeadersThatCouldSplitTheRequest) {
  const auto request = Engine::WebRequest::Get(Server().Url("image") + "/health");
  // The line break would start a second header of the caller's choosing; a colon in a name would
  // shift where the value begins.
  EXPECT_THROW(request->SetHeader("X-A", "1\r\nX-B: 2"), ArgumentError);
  EXPECT_THROW(request->SetHeader("X-A:", "1"), ArgumentError);
  EXPECT_THROW(request->SetCookies("a=1\r\nX: y"), ArgumentError);
}

}  // namespace
