// startup-bench: how fast the client starts, beside a bare SDL program that shows one picture
// with the same renderer (bare-picture), in the same run and on the same display. Without a
// display it starts Xvfb for the run.
//
//   - process start to the first frame shown: the client's second run against bare-picture;
//   - peak memory when the Lua game's first screen is up, against bare-picture's peak;
//   - frames from the end of the splash to the game's first screen, on the second run.
//
// The first run, which signs in, is the test driver's first-run journey.
//
// Each figure is the median of three runs. Arguments are accepted and ignored, so that bench/run
// can hand every benchmark the same ones.
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "base/files.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A child process whose standard output is read line by line; the rest of its output is dropped.
class Child {
 public:
  explicit Child(const std::vector<std::string>& command) {
    int pipes[2];
    if (pipe(pipes) != 0) throw std::runtime_error("no pipe");
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& each : command) argv.push_back(const_cast<char*>(each.c_str()));
    argv.push_back(nullptr);
    started_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + command[0]);
    if (pid_ == 0) {
      // A child ends with the benchmark, however that ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      dup2(pipes[1], STDOUT_FILENO);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDERR_FILENO);
      close(pipes[0]);
      close(pipes[1]);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(pipes[1]);
    out_ = pipes[0];
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  /// The next line that starts with `prefix`, with the seconds since the start; none when the
  /// output ends or `seconds` pass first.
  std::optional<std::pair<std::string, double>> Await(const std::string& prefix, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
      for (size_t end = 0; (end = buffer_.find('\n')) != std::string::npos;) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        if (line.rfind(prefix, 0) == 0) return std::pair(line, Since());
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd wanted{out_, POLLIN, 0};
      if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(out_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

  /// Waits for the end; the exit status, or -1 when killed.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  double Since() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  Clock::time_point started_;
};

long Number(const std::string& line, const std::string& name) {
  const size_t at = line.find(name + "=");
  return at == std::string::npos ? -1
                                 : std::strtol(line.c_str() + at + name.size() + 1, nullptr, 10);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void PrintRatio(const std::string& what, double ours, double theirs, double aim) {
  const double ratio = ours / theirs;
  fmt::print("{:<48} {:5.2f}  (aim at most {:.1f}) {}\n", what, ratio, aim,
             ratio <= aim ? "met" : "MISSED");
}

struct ClientRun {
  double firstFrame = 0;
  std::optional<long> frames;
  std::optional<long> peakKb;
};

}  // namespace

int main(int, char** argv) {
  const std::string bin = std::filesystem::absolute(argv[0]).parent_path().string();
  TempFolder scratch;
  std::optional<Child> display;
  if (!std::getenv("DISPLAY")) {
    display.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                                             "1280x720x24", "-nolisten", "tcp"});
    const auto number = display->Await("", 20);
    if (!number) {
      fmt::print("startup-bench: no display, and Xvfb did not start\n");
      return 1;
    }
    setenv("DISPLAY", (":" + number->first).c_str(), 1);
  }

  Child server({bin + "/farm-devserver", "--dir", scratch.Path() + "/server"});
  const std::string deployment = scratch.Path() + "/server/deployment.json";
  for (int i = 0; i < 300 && !Files::Exists(deployment); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  const std::string data = scratch.Path() + "/data";
  const auto runClient = [&] {
    Child client({bin + "/farm-client", "--deployment", deployment, "--data-dir", data,
                  "--until-game", "--timings", "--seconds", "120"});
    ClientRun run;
    if (const auto first = client.Await("first-frame", 60)) run.firstFrame = first->second;
    if (const auto shown = client.Await("game-shown", 120)) {
      run.frames = Number(shown->first, "frames-after-splash");
      run.peakKb = Number(shown->first, "peak-rss-kb");
    }
    client.Wait();
    return run;
  };
  // The first run extracts, updates and signs in, pressing the buttons as a player would (the
  // test driver's first-run journey, on the same data folder and server); the runs measured then
  // go straight through.
  {
    Child first({bin + "/farm-drive", "--boot", "--platform", "14", "--deployment", deployment,
                 "--data-dir", data, FARM_FIRST_RUN_SCRIPT});
    if (first.Wait() != 0 || !runClient().frames) {
      fmt::print("startup-bench: the first run did not reach the game's first screen\n");
      return 1;
    }
  }
  std::vector<double> clientStart, clientPeak, frames, bareStart, barePeak;
  const std::string picture = Files::InstallFolder() + "/content/builtin/UI/Art/loading_box.svg";
  for (int i = 0; i < 3; ++i) {
    const ClientRun run = runClient();
    clientStart.push_back(run.firstFrame);
    if (run.peakKb) clientPeak.push_back(static_cast<double>(*run.peakKb));
    if (run.frames) frames.push_back(static_cast<double>(*run.frames));
    Child bare({bin + "/bare-picture", picture});
    if (const auto first = bare.Await("first-frame", 30)) bareStart.push_back(first->second);
    if (const auto peak = bare.Await("peak-rss-kb", 30)) {
      barePeak.push_back(static_cast<double>(Number(peak->first, "peak-rss-kb")));
    }
    bare.Wait();
  }

  fmt::print("client: first frame after {:.0f} ms", Median(clientStart) * 1000);
  if (!clientPeak.empty())
    fmt::print(", peak {:.0f} kB at the game's first screen", Median(clientPeak));
  fmt::print("\nbare-picture: first frame after {:.0f} ms, peak {:.0f} kB\n\n",
             Median(bareStart) * 1000, Median(barePeak));
  if (bareStart.size() == 3 && clientStart.size() == 3) {
    PrintRatio("process start to first frame, client/bare", Median(clientStart), Median(bareStart),
               1.3);
  }
  if (clientPeak.size() == 3 && barePeak.size() == 3) {
    PrintRatio("peak memory at the game's first screen, client/bare", Median(clientPeak),
               Median(barePeak), 1.4);
    fmt::print("{:<48} {:5.0f}  (aim at most 30) {}\n", "frames from the splash's end to the game",
               Median(frames), Median(frames) <= 30 ? "met" : "MISSED");
  } else {
    fmt::print(
        "The game's first screen did not come up on every run; no memory or frame figures.\n");
  }
  return 0;
}
