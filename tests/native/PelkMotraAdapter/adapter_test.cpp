/*
 * Runs the native adapter library against a local development server, with each client start in a
 * forked process of its own. The child loads the deployment, registers OnResult and runs the
 * test's body, which calls entries and waits for their results by method id. What the body returns
 * travels back through a pipe as JSON, and the parent makes the assertions. Starts that share a
 * data folder see what earlier ones left on disk, which is how sessions and crash reports are
 * checked.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>

#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "base/deployment.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

namespace {

// What the library delivered, by method id.
struct Results {
  // Guards the list, which the library's result thread fills while the body of the test takes
  // entries out.
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::pair<int, Json>> list;
};

// The callback is a plain function pointer with no room for a context, so its results live in a
// static. The parent never registers the callback, so each child starts with an empty list.
Results& TheResults() {
  static Results results;
  return results;
}

char* OnResult(int32_t methodId, const char* json) {
  Results& results = TheResults();
  {
    const std::lock_guard lock(results.mutex);
    // The text is parsed into a value of its own during the call, so the library's pointer is not
    // needed afterwards.
    results.list.emplace_back(methodId, ParseJson(json));
  }
  results.arrived.notify_all();
  // The crash callbacks answer with the game's extra texts; every other result with nothing.
  const std::string answer =
      methodId == 1011 || methodId == 1012 ? "extra " + std::to_string(methodId) + " \u00e9" : "";
  // The answer is a local string, so the library gets a heap copy that outlives this call; nothing
  // on this side frees it.
  return strdup(answer.c_str());
}

// Takes the oldest result with this id out of the list and leaves the others for later calls. With
// 1012 and 1011 waiting, Await(1011) passes over the first, removes the second and keeps 1012.
Json Await(int methodId) {
  Results& results = TheResults();
  std::unique_lock lock(results.mutex);
  for (size_t seen = 0;;) {
    for (; seen < results.list.size(); ++seen) {
      if (results.list[seen].first == methodId) {
        Json found = results.list[seen].second;
        results.list.erase(results.list.begin() + static_cast<long>(seen));
        return found;
      }
    }
    // Only entries from seen onwards are new, so the wait ends when the list grows past it. The 20
    // seconds start again after each result with another id. A timeout throws, which reaches the
    // parent as a failure text.
    if (!results.arrived.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return results.list.size() > seen; })) {
      throw InvalidOperationError("no result " + std::to_string(methodId));
    }
  }
}

#define ADAPTER(entry) NATIVE_CALL("PelkMotraAdapter", entry)

/// Runs `body` in a process of its own, as a new start of the client would, with the library
/// loaded afresh there; gives what the body gave, or its failure.
std::string InFreshStart(const DevServer& server, const std::string& dataFolder,
                         const std::function<Json()>& body) {
  int pipe[2];
  if (::pipe(pipe) != 0) throw FileError("no pipe");
  // The parent makes no adapter call itself, so the library's state begins anew in each child.
  const pid_t child = fork();
  if (child == 0) {
    close(pipe[0]);
    std::string out;
    try {
      Deployment::Load(server.DeploymentFile());
      NativeLibraries::SetHost({.dataFolder = dataFolder, .packageFolder = dataFolder});
      ADAPTER(setMotraCallback)(&OnResult);
      out = WriteJson(body());
    } catch (const std::exception& failure) {
      out = std::string("failure: ") + failure.what();
    }
    (void)!write(pipe[1], out.data(), out.size());
    close(pipe[1]);
    // Leaves without returning into the test runner and without the exit handlers and static
    // destructors copied from the parent, which still needs its server and folders.
    _exit(0);
  }
  // While the parent held a write end of its own, read would never report the end of the data.
  close(pipe[1]);
  std::string out;
  char buffer[4096];
  // The pipe is emptied before waitpid. The other way round, a result larger than the pipe's
  // buffer would block the child in write and the parent in the wait.
  for (ssize_t n = 0; (n = read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(pipe[0]);
  waitpid(child, nullptr, 0);
  return out;
}

Json Parsed(const std::string& text) {
  // JSON cannot begin with this word, so a failure in the child is told apart from a result and
  // fails the test in the parent.
  if (text.starts_with("failure")) throw InvalidOperationError(text);
  return ParseJson(text);
}

// Asks the account service about a session as the game's server side would see it: the id and
// token go in the cookie, and the ecode in the answer is 0 for a valid pair and -1 for a refused
// one.
DevServer::Answer AccountCheck(const DevServer& server, const std::string& openid,
                               const std::string& token) {
  DevServer::Request request;
  request.method = "POST";
  request.body = "";
  request.headers = {"Cookie: openid=" + openid + "; token=" + token};
  return server.Fetch(server.Url("web") + "/cgi-bin/cgi_ios_checklogin?platform=13", request);
}

TEST(PelkMotraAdapter, SignInKeepsTheSessionAcrossStartsUntilSignOut) {
  DevServer server;
  TempFolder data;
  Files::WriteAtomically(data / "PelkConfig.ini", "CRASH_REPORT_ENABLE = 1\n");

  const Json first = Parsed(InFreshStart(server, data.Path(), [] {
    ADAPTER(autoLoginAdapter)();
    const Json automatic = Await(111);
    ADAPTER(loginAdapter)("Kavo", "", "", "{}");
    const Json login = Await(112);
    return Json{
        {"auto", automatic},
        {"login", login},
        {"config", NativeLibraries::TakeText(ADAPTER(getConfigAdapter)("CRASH_REPORT_ENABLE"))}};
  }));
  EXPECT_EQ(first["auto"]["retCode"], 1001) << "nothing is kept on a fresh install";
  const Json& login = first["login"];
  ASSERT_EQ(login["retCode"], 0) << login.dump();
  const std::string openid = login["openid"];
  const std::string token = login["token"];
  EXPECT_GT(login["token_expire_time"].get<int64_t>(), std::time(nullptr));
  EXPECT_EQ(first["config"], "1");

  // The server knows the token; a wrong one is refused.
  EXPECT_EQ(ParseJson(AccountCheck(server, openid, token).body)["ecode"], 0);
  EXPECT_EQ(ParseJson(AccountCheck(server, openid, token + "x").body)["ecode"], -1);

  // The session is the owner's alone and does not hold the token in the clear.
  const std::string session = data / "PelkMotra/session.bin";
  struct stat info{};
  ASSERT_EQ(stat(session.c_str(), &info), 0);
  // The mask removes the file type bits, which leaves read and write for the owner and nothing for
  // group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Files::ReadText(session).find(token), std::string::npos);

  const Json second = Parsed(InFreshStart(server, data.Path(), [] {
    ADAPTER(autoLoginAdapter)();
    const Json automatic = Await(111);
    ADAPTER(queryFriendsAdapter)(1, 20, 1, "Kavo", "", "");
    const Json friends = Await(213);
    ADAPTER(logoutAdapter)("Kavo", "", 0);
    const Json logout = Await(117);
    return Json{{"auto", automatic}, {"friends", friends}, {"logout", logout}};
  }));
  EXPECT_EQ(second["auto"]["retCode"], 0);
  EXPECT_EQ(second["auto"]["openid"], openid);
  EXPECT_EQ(second["friends"]["retCode"], 0);
  EXPECT_EQ(second["friends"]["lists"].size(), 2u);
  EXPECT_EQ(second["logout"]["retCode"], 0);
  // This is the same pair that gave 0 earlier, so the change comes from the sign-out on the server
  // and not only from the local file being dropped.
  EXPECT_EQ(ParseJson(AccountCheck(server, openid, token).body)["ecode"], -1)
      << "a sign-out ends the token";

  const Json third = Parsed(InFreshStart(server, data.Path(), [] {
    ADAPTER(autoLoginAdapter)();
    return Await(111);
  }));
  EXPECT_EQ(third["retCode"], 1001);
}

TEST(PelkMotraAdapter, AnExpiredTokenIsRefusedByTheAccountCheck) {
  DevServer server;
  TempFolder data;
  const Json login = Parsed(InFreshStart(server, data.Path(), [] {
    ADAPTER(loginAdapter)("Kavo", "", "", "");
    return Await(112);
  }));
  ASSERT_EQ(login["retCode"], 0);
  DevServer::Request expire;
  expire.method = "POST";
  expire.body = "{}";
  // Makes the server expire the token, so the check below sends an unaltered token that differs
  // from a valid one in its age alone.
  ASSERT_EQ(server.Fetch(server.Url("control") + "/pelk/expire", expire).status, 200);
  EXPECT_EQ(ParseJson(AccountCheck(server, login["openid"], login["token"]).body)["ecode"], -1);
}

TEST(PelkMotraAdapter, ServicesReachTheServerAndTheRestAnswerNotSupported) {
  DevServer server;
  TempFolder data;
  const Json answers = Parsed(InFreshStart(server, data.Path(), [] {
    ADAPTER(shareAdapter)(R"({"type":10000,"desc":"hi"})", "Kavo");
    const Json shareBefore = Await(211);
    ADAPTER(loginAdapter)("Kavo", "", "", "");
    // The result itself is not used, but the sign-in has to be complete before sharing again; the
    // same call without a session gave 10.
    Await(112);
    ADAPTER(shareAdapter)(R"({"type":10000,"desc":"hi"})", "Kavo");
    const Json share = Await(211);
    const std::string request =
        NativeLibraries::TakeText(ADAPTER(loadNoticeDataAdapter)("main", "en", 1, "", ""));
    const Json notices = Await(611);
    ADAPTER(getLocationAdapter)();
    const Json location = Await(1211);
    ADAPTER(openUrlAdapter)("file:///etc/passwd", 1, 1, 0, "", 1);
    const Json file = Await(411);
    return Json{{"shareBefore", shareBefore},
                {"share", share},
                {"request", request},
                {"notices", notices},
                {"location", location},
                {"file", file},
                {"installed", ADAPTER(isAppInstalledAdapter)("Kavo", "")}};
  }));
  EXPECT_EQ(answers["shareBefore"]["retCode"], 10);
  EXPECT_EQ(answers["share"]["retCode"], 0);
  EXPECT_EQ(answers["notices"]["reqID"], answers["request"]);
  EXPECT_EQ(answers["notices"]["notice_list"].size(), 1u);
  EXPECT_EQ(answers["location"],
            ParseJson(R"({"methodNameID":1211,"retCode":7,"retMsg":"not support"})"));
  EXPECT_EQ(answers["file"]["retCode"], 11);
  EXPECT_EQ(answers["installed"], 0);
}

TEST(PelkMotraAdapter, ACrashReportCarriesTheExtraTextsThatTheGameAnswered) {
  DevServer server;
  TempFolder data;
  const Json seen = Parsed(InFreshStart(server, data.Path(), [] {
    ADAPTER(motraCrashCallback)();
    // Await returns once OnResult has listed the call, which is before OnResult has handed back
    // its text. The two extra texts may therefore still be on their way to the library here.
    const Json data = Await(1011);
    const Json message = Await(1012);
    // The result thread is in order: once this is back, both answers are kept.
    ADAPTER(autoLoginAdapter)();
    Await(111);
    ADAPTER(reportExceptionAdapter)(2, "Boom", "it broke", "at x", "{}");
    return Json{{"data", data}, {"message", message}};
  }));
  EXPECT_EQ(seen["data"]["methodNameID"], 1011);
  EXPECT_EQ(seen["message"]["methodNameID"], 1012);
  std::vector<Json> reports;
  // The child has ended by now, so the parent reads the folder after the last write.
  for (const auto& entry : std::filesystem::directory_iterator(data / "PelkMotra/crash")) {
    reports.push_back(ParseJson(Files::ReadText(entry.path().string())));
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["name"], "Boom");
  EXPECT_EQ(reports[0]["extraData"], "extra 1011 \u00e9");
  EXPECT_EQ(reports[0]["extraMessage"], "extra 1012 \u00e9");
}

TEST(PelkMotraAdapter, APageGoesToTheBrowserAsOneArgumentAndItsCloseFollows) {
  DevServer server;
  TempFolder data;
  TempFolder bin;
  // Stands in for the browser opener and writes its first argument to a file without a newline, so
  // the file can be compared with the address directly. It uses only shell built-ins, since PATH
  // will hold just this folder.
  Files::WriteAtomically(bin / "xdg-open",
                         "#!/bin/sh\nprintf '%s' \"$1\" > '" + (bin / "opened") + "'\n");
  chmod((bin / "xdg-open").c_str(), 0700);
  // The address is full of characters that a shell would act on. It arrives unchanged only if it
  // is passed as one argument and not through a command line.
  const std::string url = "https://farm.localhost/page?a=1;touch${IFS}/tmp/x&b=$(id)";
  const Json answers = Parsed(InFreshStart(server, data.Path(), [&] {
    // The environment is changed in the child only, so the parent and later starts keep theirs.
    setenv("PATH", bin.Path().c_str(), 1);
    setenv("DISPLAY", ":99", 1);
    ADAPTER(openUrlAdapter)(url.c_str(), 1, 1, 0, "", 1);
    // Both openings answer with 411, so the first result is taken before the display variables go
    // and the second call is made.
    const Json opened = Await(411);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ADAPTER(openUrlAdapter)(url.c_str(), 1, 1, 0, "", 1);
    return Json{{"opened", opened}, {"headless", Await(411)}};
  }));
  EXPECT_EQ(answers["opened"]["retCode"], 0);
  EXPECT_EQ(Files::ReadText(bin / "opened"), url);
  EXPECT_EQ(answers["headless"]["retCode"], 7);
}

}  // namespace
