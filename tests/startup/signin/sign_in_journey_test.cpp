/*
 * Runs farm-drive through the sign-in journey, one process for each start of the client, and
 * judges a run by its exit status and the lines it prints. The starts of one test share a
 * DevServer and a TempFolder, so a session that one run leaves in the data folder is what the next
 * run finds. The order of the starts therefore matters: a session has to be made before it can be
 * kept, signed out of or expired.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

#include "base/files.h"
#include "support/dev_server.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// One start of the client's sign-in step: farm-drive with the journey in a process of its own,
// against the server and the real account adapter, keeping the player's data in `data`.
DriveRun Start(const DevServer& server, const TempFolder& data, const std::string& mode,
               const std::string& then = "") {
  // Paths and `then` stand in single quotes for the shell, so none of them may contain one; `mode`
  // is not quoted and must be a plain word. The error stream joins the output, so that the failure
  // messages below show it too.
  const std::string command = "SIGN_IN_JOURNEY=" + mode + " SIGN_IN_THEN='" + then + "' " +
                              Files::InstallFolder() + "/bin/farm-drive --deployment '" +
                              server.DeploymentFile() + "' --data-dir '" + data.Path() + "' '" +
                              FARM_SIGN_IN_JOURNEY + "' 2>&1";
  return RunCommand(command);
}

// Gives the first capture group of the first match, or "" when nothing matches, so a pattern needs
// a group.
std::string Match(const std::string& text, const std::string& pattern) {
  std::smatch found;
  return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "";
}

TEST(SignInJourney, AFreshInstallSignsInByButtonTheNextStartByItselfAndSignOutEndsTheSession) {
  DevServer server;
  TempFolder data;

  const DriveRun first = Start(server, data, "start");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("sign-in journey: no session (1001)"));
  const std::string openid = Match(first.output, "sign-in journey: signed in (\\S+) uin \\d+");
  // Without this check, a line missing from two runs would give "" twice and the comparisons below
  // would pass.
  ASSERT_FALSE(openid.empty()) << first.output;

  const DriveRun second = Start(server, data, "start", "logout");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(Match(second.output, "sign-in journey: session kept (\\S+)"), openid);
  EXPECT_THAT(second.output, HasSubstr("sign-in journey: signed out"));

  const DriveRun third = Start(server, data, "start");
  ASSERT_EQ(third.status, 0) << third.output;
  EXPECT_THAT(third.output, HasSubstr("sign-in journey: no session (1001)"))
      << "the session ended with the sign-out";
  // Signing out ends the session but not the account: the same openid comes back.
  EXPECT_EQ(Match(third.output, "sign-in journey: signed in (\\S+)"), openid);
}

TEST(SignInJourney, APlayerWhoRefusesTheConsentQuitsWithoutSigningIn) {
  DevServer server;
  TempFolder data;
  const DriveRun run = Start(server, data, "refuse");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("sign-in journey: quit"));
}

TEST(SignInJourney, ARefusedAccountCheckLeadsBackToTheButtonAndAFreshSignInPasses) {
  DevServer server;
  TempFolder data;
  const DriveRun first = Start(server, data, "start");
  ASSERT_EQ(first.status, 0) << first.output;

  // The server ends every token it issued; the device still holds its unexpired session.
  ASSERT_EQ(
      server.Fetch(server.Url("control") + "/pelk/expire", {.method = "POST", .body = "{}"}).status,
      200);
  const DriveRun second = Start(server, data, "start");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("sign-in journey: check refused"));
  EXPECT_THAT(second.output, HasSubstr("sign-in journey: signed in "));
  // The refused session must not be reported as kept on the way to the new sign-in.
  EXPECT_THAT(second.output, Not(HasSubstr("session kept")));
}

}  // namespace
