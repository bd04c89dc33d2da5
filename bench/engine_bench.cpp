// What a headless frame costs as the scene grows, and what a busy screen costs to draw in software
// and with SDL's renderer, each printed beside its aim.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/headless/headless_backend.h"
#include "engine/loop.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/screen.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scene.h"

namespace {

using namespace Engine;

// A component with a frame step that does a little work, as a game's components do.
class Stepper : public Component {
 public:
  void OnFrame() override { total += static_cast<float>(count++) * 0.5f; }
  long count = 0;
  float total = 0;
};

struct Engine {
  HeadlessBackend* backend;
  Engine() {
    auto headless = std::make_unique<HeadlessBackend>();
    backend = headless.get();
    Loop::Start(std::move(headless));
  }
  ~Engine() { Loop::Stop(); }
};

// Objects in a shallow tree of tens, each with a stepping component.
void SteppingFrame(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  Ref<SceneObject> group;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) group = SceneObject::Create("Group");
    SceneObject::Create("Stepper", group.Get())->AddComponent<Stepper>();
  }
  engine.backend->Step(3);
  for (auto _ : state) engine.backend->Step(1);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SteppingFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

Ref<SceneObject> Element(const Ref<SceneObject>& parent, glm::vec2 at, glm::vec2 size) {
  const Ref<SceneObject> object = SceneObject::Create("Element", parent.Get());
  const Ref<UiRect> rect = object->AddComponent<UiRect>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(at);
  return object;
}

Ref<Sprite> Picture(int side, bool translucent) {
  Bytes rgba(static_cast<size_t>(side) * side * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<char>(i * 7);
    rgba[i + 1] = static_cast<char>(i * 3);
    rgba[i + 2] = static_cast<char>(i);
    rgba[i + 3] = static_cast<char>(
        translucent && (i / 4) % side < static_cast<size_t>(side) / 4 ? 128 : 255);
  }
  return Sprite::FromPixels(side, side, rgba, "picture");
}

void BusyScene();

// A screen as full as the farm's: a background picture over it all, a hundred and fifty pictures
// of plots and icons, half of them partly transparent, and forty labels.
void BusyScene() {
  const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const Ref<Sprite> background = Picture(512, false);
  const Ref<Sprite> plot = Picture(96, true);
  Element(canvas, {0, 0}, {1280, 720})->AddComponent<Image>()->sprite = background;
  for (int i = 0; i < 150; ++i) {
    const int column = i % 15, row = i / 15;
    const Ref<Image> image = Element(canvas, {-600.0f + column * 85, -320.0f + row * 70}, {96, 96})
                                 ->AddComponent<Image>();
    image->sprite = plot;
    if (i % 2) image->color = {1, 1, 1, 0.8f};
  }
  for (int i = 0; i < 40; ++i) {
    const int column = i % 5, row = i / 5;
    Element(canvas, {-500.0f + column * 250, -300.0f + row * 80}, {220, 40})
        ->AddComponent<Text>()
        ->text = "第 " + std::to_string(i) + " 块地 <color=#FFCC00>成熟</color>";
  }
}

void BusyDrawnFrame(benchmark::State& state) {
  Engine engine;
  engine.backend->SetScreen({1280, 720, 60});
  BusyScene();
  engine.backend->Step(2);
  SoftwareCanvas pixels;
  UiScene::Draw(pixels);
  for (auto _ : state) UiScene::Draw(pixels);
}
BENCHMARK(BusyDrawnFrame)->Unit(benchmark::kMillisecond);

// The same screen as the window draws it with SDL's renderer. Without a display this is SDL's
// own software renderer on its dummy driver; a display's renderer draws on the graphics card.
void BusySdlFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Loop::Start(
      std::make_unique<SdlBackend>("bench", 1280, 720, static_cast<SdlDrawing>(state.range(0))));
  Screen::SetTargetFrameRate(1000);
  Device::SetVSyncCount(0);
  BusyScene();
  for (int i = 0; i < 3; ++i) Loop::RunFrame();
  for (auto _ : state) Loop::RunFrame();
  Loop::Stop();
  Device::Reset();
}
BENCHMARK(BusySdlFrame)
    ->Arg(static_cast<int>(SdlDrawing::Automatic))
    ->Arg(static_cast<int>(SdlDrawing::Geometry))
    ->Unit(benchmark::kMillisecond);

class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const auto verdict = [](double value, double aim) { return value <= aim ? "met" : "MISSED"; };
  fmt::print("\n");
  const auto& times = collector.times;
  if (times.count("SteppingFrame/10000") && times.count("SteppingFrame/1000")) {
    const double ratio = times.at("SteppingFrame/10000") / times.at("SteppingFrame/1000");
    fmt::print("{:<48} {:6.2f}  (aim at most 12) {}\n", "frame of 10,000 / 1,000 stepping", ratio,
               verdict(ratio, 12));
  }
  if (times.count("BusyDrawnFrame")) {
    const double ms = times.at("BusyDrawnFrame");
    fmt::print("{:<48} {:6.2f}  (ms; a 60 Hz frame has 16.7) {}\n",
               "busy 1280x720 frame drawn in software", ms, verdict(ms, 16.7));
  }
  if (times.count("BusySdlFrame/0")) {
    const double ms = times.at("BusySdlFrame/0");
    fmt::print("{:<48} {:6.2f}  (ms; a 60 Hz frame has 16.7) {}\n",
               "busy 1280x720 window frame, as the window picks", ms, verdict(ms, 16.7));
  }
  if (times.count("BusySdlFrame/1")) {
    // Without a graphics card this is SDL's software renderer, which the window does not pick.
    fmt::print("{:<48} {:6.2f}  (ms; for comparison)\n", "busy 1280x720 window frame, geometry",
               times.at("BusySdlFrame/1"));
  }
  benchmark::Shutdown();
}
