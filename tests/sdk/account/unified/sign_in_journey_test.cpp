/*
 * Runs the client program three times against one development server and one data folder, and
 * reads its printed lines to follow a session from sign-in to sign-out. The server and the folder
 * outlive each run, so they alone carry the state from one process to the next, and the order of
 * the runs matters.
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

// One start of the client: farm-drive with the journey, in a process of its own; under the
// address sanitizer it checks for leaks as it ends.
DriveRun Start(const DevServer& server, const TempFolder& data) {
  const std::string command = Files::InstallFolder() + "/bin/farm-drive --deployment '" +
                              server.DeploymentFile() + "' --data-dir '" + data.Path() + "' '" +
                              FARM_UNIFIED_JOURNEY + "' 2>&1";
  return RunCommand(command);
}

std::string Match(const std::string& text, const std::string& pattern) {
  // The pattern needs one group, whose text is the result; no match gives an empty string.
  std::smatch found;
  return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "";
}

TEST(UnifiedSignIn, AScriptSignsInKeepsTheSessionAndSignsOutAgainstTheServer) {
  DevServer server;
  TempFolder data;

  const DriveRun first = Start(server, data);
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string openid = Match(first.output, "unified journey: signed in (\\S+)");
  // Without this check, two failed matches would compare as equal empty strings in the second run.
  ASSERT_FALSE(openid.empty()) << first.output;

  const DriveRun second = Start(server, data);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(Match(second.output, "unified journey: session kept (\\S+)"), openid);
  EXPECT_THAT(second.output, HasSubstr("unified journey: signed out"));

  const DriveRun third = Start(server, data);
  ASSERT_EQ(third.status, 0) << third.output;
  EXPECT_THAT(third.output, HasSubstr("unified journey: signed in ")) << "the session ended";
}

}  // namespace
