// What a frame of a scrolling friend list costs: a recycling list that keeps only the rows in
// view alive should cost the same per frame whether it lists 100 rows or 100,000. Each frame
// scrolls one row further, so one row leaves the view and a pooled one is filled for the next.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.h"
#include "engine/input/event_system.h"
#include "engine/loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "support/ratios.h"

namespace {

using namespace Engine;

Ref<SceneObject> Element(const std::string& name, const Ref<SceneObject>& parent, glm::vec2 size) {
  const Ref<SceneObject> object = SceneObject::Create(name, parent.Get());
  object->AddComponent<UiRect>()->set_sizeDelta(size);
  return object;
}

// The friend list's shape: a masked window of rows with a picture, a name and a number.
struct FriendList {
  HeadlessBackend* backend;
  Ref<RecyclingList> list;
  std::vector<Ref<Transform>> pool;

  explicit FriendList(int rows) {
    auto headless = std::make_unique<HeadlessBackend>();
    backend = headless.get();
    Loop::Start(std::move(headless));
    SceneObject::Create("Events")->AddComponent<EventSystem>();
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const Ref<CanvasScaler> scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    const Ref<SceneObject> window = Element("List", canvas, {640, 404});
    window->AddComponent<Image>();
    window->AddComponent<Mask>();
    list = window->AddComponent<RecyclingList>();
    list->horizontal = false;
    list->vertical = true;
    list->spacing = 8;
    list->content = Element("Content", window, {0, 0})->GetTransform().As<UiRect>();
    list->getObject = [this, content = list->content](int) {
      if (!pool.empty()) {
        const Ref<Transform> row = pool.back();
        pool.pop_back();
        row->Owner()->SetActive(true);
        return row;
      }
      const Ref<SceneObject> row = Element("Row", content->Owner(), {600, 92});
      row->AddComponent<Image>();
      Element("Head", row, {72, 72})->AddComponent<Image>();
      Element("Name", row, {380, 36})->AddComponent<Text>();
      Element("Uin", row, {380, 28})->AddComponent<Text>();
      return row->GetTransform();
    };
    list->returnObject = [this](const Ref<Transform>& row) {
      row->Owner()->SetActive(false);
      pool.push_back(row);
    };
    list->provideData = [](const Ref<Transform>& row, int index) {
      const std::string id = std::to_string(10001 + index);
      row->Owner()->FindChild("Name")->GetComponent<Text>()->text = "农场主" + id;
      row->Owner()->FindChild("Uin")->GetComponent<Text>()->text = "农场号 " + id;
    };
    list->totalCount = rows;
    list->RefillCells(0);
    backend->Step(2);
  }

  ~FriendList() { Loop::Stop(); }
};

void ScrollFriendList(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FriendList scene(rows);
  // The long list scrolls in its middle, so that nothing is cheaper near its start.
  const int first = rows > 1000 ? rows / 2 : 0;
  int step = 0;
  for (auto _ : state) {
    scene.list->ScrollToCellWithinTime(first + step, 0);
    scene.backend->Step(1);
    step = (step + 1) % 80;
  }
  state.counters["rows alive"] = scene.list->VisibleCellCount();
}
BENCHMARK(ScrollFriendList)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::RunAndPrintRatios(argc, argv,
                           {{"ScrollFriendList/100000", "ScrollFriendList/100", 1.2,
                             "a scrolled frame of 100,000 rows / 100 rows"}});
}
