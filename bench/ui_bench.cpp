// What a frame of the UI costs when nothing changes: no text is laid out or drawn again, and the
// frame allocates nothing. The counters say so per iteration; they must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.h"
#include "engine/input/box_collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/loop.h"
#include "engine/render/software_canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scene.h"

namespace {

// Static storage, so it is ready before the first allocation of the program. It counts calls to
// operator new from any thread; memory that code takes straight from malloc is not seen.
std::atomic<long> allocations{0};

}  // namespace

// Replaces the global allocation function for the whole program, the engine and the benchmark
// library included. Array new arrives here too, as its default form calls this one.
void* operator new(std::size_t size) {
  // Relaxed order is enough: the number is a plain tally and no other memory is published through
  // it.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// Both forms of delete must go to free, because the memory comes from malloc above.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace Engine;

// A panel of the size a game screen has: images, texts, a button, a scroll view, a mask, a fade.
struct Scene {
  // A plain pointer for stepping frames; the constructor gives the ownership to Loop::Start.
  HeadlessBackend* backend;

  Scene() {
    auto headless = std::make_unique<HeadlessBackend>();
    // Taken before the move on the next line, which leaves `headless` empty.
    backend = headless.get();
    Loop::Start(std::move(headless));
    SceneObject::Create("Events")->AddComponent<EventSystem>();
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const Ref<CanvasScaler> scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    const Ref<SceneObject> view = Element("View", canvas, {400, 300});
    view->AddComponent<Image>();
    view->AddComponent<Mask>();
    view->AddComponent<FadeGroup>()->alpha = 0.9f;
    const Ref<SceneObject> content = Element("Content", view, {400, 1000});
    const Ref<ScrollView> scroll = view->AddComponent<ScrollView>();
    scroll->content = content->GetTransform().As<UiRect>();
    for (int i = 0; i < 20; ++i) {
      const Ref<SceneObject> row = Element("Row", content, {380, 40});
      // Rows are 40 high and 50 apart, which leaves gaps of 10: row 0 sits at 480, row 19 at 480 -
      // 950 = -470.
      row->GetTransform().As<UiRect>()->set_anchoredPosition({0, 480.0f - i * 50});
      row->AddComponent<Image>()->color = {0.3f, 0.5f, 0.2f, 1};
      row->AddComponent<Button>();
      const Ref<SceneObject> label = Element("Label", row, {360, 40});
      label->AddComponent<Text>()->text =
          "第 " + std::to_string(i) + " 块地 <color=#FFCC00>成熟</color>";
      label->AddComponent<BoxCollider2D>();
    }
    backend->Step(2);
  }

  // The benchmark library may call a function several times while it looks for an iteration count,
  // and each call builds a new Scene, so the loop started by one must be stopped before the next.
  ~Scene() { Loop::Stop(); }

  static Ref<SceneObject> Element(const char* name, const Ref<SceneObject>& parent,
                                  glm::vec2 size) {
    const Ref<SceneObject> object = SceneObject::Create(name, parent.Get());
    object->AddComponent<UiRect>()->set_sizeDelta(size);
    return object;
  }
};

void IdleHeadlessFrame(benchmark::State& state) {
  Scene scene;
  // Frames that run before the baseline is read, so that work done once after the scene is built
  // is not charged to the idle frames.
  scene.backend->Step(10);
  const long before = allocations.load();
  for (auto _ : state) scene.backend->Step(1);
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdleHeadlessFrame);

void IdleDrawnFrame(benchmark::State& state) {
  Scene scene;
  SoftwareCanvas canvas;
  // Drawing twice before the baselines keeps first-time layouts and buffers out of the counts.
  UiScene::Draw(canvas);
  UiScene::Draw(canvas);
  const long layouts = Text::LayoutCount();
  const long before = allocations.load();
  for (auto _ : state) {
    scene.backend->Step(1);
    UiScene::Draw(canvas);
  }
  state.counters["allocations"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["text_layouts"] = benchmark::Counter(
      static_cast<double>(Text::LayoutCount() - layouts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdleDrawnFrame)->Unit(benchmark::kMillisecond);

// One tinted, half-transparent quad over most of the screen: the cost of a blended pixel.
void BlendedQuad(benchmark::State& state) {
  SoftwareCanvas canvas;
  canvas.Resize(1280, 720);
  const Texture white(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu});
  for (auto _ : state) {
    canvas.Draw(white, {0, 0, 1, 1}, {0, 0, 800, 600}, glm::mat3(1.0f), {0.5f, 0.8f, 0.2f, 0.9f},
                canvas.Bounds());
  }
  // The rate is 480,000 pixels times the iterations, divided by the time taken.
  state.counters["pixels"] =
      benchmark::Counter(800.0 * 600, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BlendedQuad)->Unit(benchmark::kMillisecond);

// Keeps each counter under "<benchmark> <counter>", the key main looks up, while the console still
// prints its table.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      for (const auto& [name, counter] : run.counters) {
        counters[run.benchmark_name() + " " + name] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::printf("\n");
  for (const char* name : {"IdleHeadlessFrame allocations", "IdleDrawnFrame allocations",
                           "IdleDrawnFrame text_layouts"}) {
    const auto found = collector.counters.find(name);
    // A benchmark that the command line's filter left out has no counters, so its line is skipped.
    if (found == collector.counters.end()) continue;
    // The comparison is with exactly 0, not with the rounded text: one allocation in 1,000
    // iterations prints as 0.00 and still reads MISSED.
    std::printf("%-48s %6.2f  (aim 0) %s\n", name, found->second,
                found->second == 0 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
}
