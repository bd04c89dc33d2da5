/*
 * Runs the desktop start screen against the development server and judges it by its message line,
 * its alerts, the log and the requests the server received. A fault added before `Start` decides
 * whether the configuration step stops with the failure text or hands on to the main-scene step.
 * Downloads take real time, so the tests poll a condition frame by frame up to a limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "base/json.h"
#include "core/facade/farm_application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "entry_fixture.h"
#include "startup/entry/web_gl_login_config_loading_controller.h"
#include "startup/entry/web_gl_login_loading_controller.h"

namespace {

constexpr const char* kScreen = "/UI/Canvas/Panel/GameCanvas/LoginLoadingView";
constexpr const char* kIndexPath =
    "/brightacre/motra/Assets/Config/StandaloneWindows/Release/MotraAssetUrlCfg.json";
// The `*` covers every file name in the folder, so one fault hits all the files the index names.
constexpr const char* kFilesPath =
    "/brightacre/motra/Assets/Config/StandaloneWindows/Release/files/*";

}  // namespace

/// The desktop build's start screen against the development server, up to the end of its
/// configuration step.
class WebStartScreenTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    // This must follow the base set-up, which selects a variant of its own.
    Variant(10, Build::Kind::Release);
  }

  /// Frames in real time, for the downloads, until `done` or ten seconds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      // Running out of time is only reported through the result, so the caller has to check it.
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Also gives an empty text while the message line doesn't exist, so it can be polled before the
  // screen is built.
  std::string Message() const {
    const Ref<Engine::SceneObject> line =
        Engine::SceneObject::Find(std::string(kScreen) + "/UICanvas/LogT");
    return line ? line->GetComponent<Engine::Text>()->text : "";
  }

  // Fetches the index from the server itself, so a test has to call this before it replaces that
  // answer with a fault.
  Json Index() const { return ParseJson(server_.Fetch(server_.Url("image") + kIndexPath).body); }

  void Start() {
    Engine::Scene::LoadScene("MainScene");
    // A failed assertion here ends only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(StepUntil([] { return Engine::SceneObject::Find(kScreen) != nullptr; }));
  }
};

TEST_F(WebStartScreenTest, AnIndexOrFileThatCannotBeUsedStopsTheStepWithTheFailureText) {
  // A well-formed index that names one file where the served one names ten.
  const Json shortIndex = {
      {"RootUrl", "https://image.farm.localhost/"},
      {"Configs", Json::array({{{"ConfigName", "others"}, {"ConfigHashName", "x"}}})}};
  // The first three faults spoil the index and the last two the files it names; each must end in
  // the same message.
  const std::vector<std::pair<const char*, Json>> faults = {
      {"the index does not download", {{"host", "image"}, {"path", kIndexPath}, {"mode", "fail"}}},
      {"the index is not JSON",
       {{"host", "image"}, {"path", kIndexPath}, {"mode", "answer"}, {"body", "<html>"}}},
      {"the index names one file",
       {{"host", "image"},
        {"path", kIndexPath},
        {"mode", "answer"},
        {"body", WriteJson(shortIndex)}}},
      {"a file does not download", {{"host", "image"}, {"path", kFilesPath}, {"mode", "fail"}}},
      {"a reader refuses its file",
       {{"host", "image"},
        {"path", kFilesPath},
        {"mode", "answer"},
        {"count", 0},
        {"body", "{\"broken"}}},
  };
  for (const auto& [what, fault] : faults) {
    // Clears the previous round's fault, which would otherwise still apply beside the new one.
    server_.ClearFaults();
    server_.AddFault(fault);
    Start();
    EXPECT_TRUE(StepUntil([this] { return Message() == "配置文件下载失败！"; })) << what;
    // The step stays where it is: no main-scene step follows.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(Message(), "配置文件下载失败！") << what;
  }
}

TEST_F(WebStartScreenTest, OnlyTheFirstTenEntriesAreReadAndTheStepEndsAfterElevenCounts) {
  Json index = Index();
  // The two entries appended below are the eleventh and twelfth only if the index starts with
  // exactly ten.
  ASSERT_EQ(index["Configs"].size(), 10u);
  // A reader named twice, and two entries beyond the tenth that must not be fetched.
  index["Configs"][1] = index["Configs"][0];
  index["Configs"].push_back({{"ConfigName", "others"}, {"ConfigHashName", "eleventh.xml"}});
  index["Configs"].push_back({{"ConfigName", "others"}, {"ConfigHashName", "twelfth.xml"}});
  server_.AddFault(
      {{"host", "image"}, {"path", kIndexPath}, {"mode", "answer"}, {"body", WriteJson(index)}});
  // Drops what was asked before the start, the fetch in `Index` included, so that the record holds
  // the start's own requests.
  server_.ClearRequests();
  Start();
  // With no bundles in the data folder the main-scene step, once started, asks for a retry.
  ASSERT_TRUE(StepUntil([this] {
    for (const std::string& line : Lines(Engine::LogType::Warning)) {
      // The text says that initialising the bundles failed.
      if (line == "AB包初始化失败！") return true;
    }
    return false;
  }));
  EXPECT_TRUE(StepUntil([] {
    return Engine::SceneObject::Find("/UI/Canvas/Panel/GameCanvas/LoginCommonAlertView") != nullptr;
  })) << "the bundle failure's alert";
  int files = 0;
  for (const Json& request : server_.Requests()) {
    const std::string path = request["path"].get<std::string>();
    EXPECT_EQ(path.find("eleventh"), std::string::npos);
    EXPECT_EQ(path.find("twelfth"), std::string::npos);
    // Leaves the index and other requests out of the count.
    if (path.find("/files/") != std::string::npos) ++files;
  }
  // Entry two repeats entry one, yet ten requests are expected: a repeated entry is fetched again,
  // not skipped.
  EXPECT_EQ(files, 10);
  // The main-scene step's bar is full as soon as it starts.
  const Ref<Engine::SceneObject> bar =
      Engine::SceneObject::Find(std::string(kScreen) + "/UICanvas/LoadingGroup/ProgressBar");
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->GetComponent<Engine::Slider>()->get_value(), 1.0f);
  EXPECT_EQ(Message(), "") << "the alert clears the message line";
}
