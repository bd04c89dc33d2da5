// Measures one frame of the battle scene's hero view, without drawing, with 20 and with 200
// heroes wandering (animation, walking and their end-of-clip events), and prints how the cost
// grows and how 200 heroes compare with a millisecond.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/assets/asset_bundle_manager.h"
#include "core/assets/asset_manager.h"
#include "core/assets/persistent_assets_manager.h"
#include "engine/device/folders.h"
#include "engine/headless/headless_backend.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/scene/zere_zavi_hero_controller.h"
#include "game/scene/zere_zavi_hero_manager.h"
#include "support/ratios.h"

namespace {

Engine::HeadlessBackend* backend = nullptr;
std::filesystem::path data;

void StartEngine() {
  // The library may call a benchmark function several times, so later calls return here: the seed
  // is set and the sample bundles are copied only once.
  if (backend) return;
  auto headless = std::make_unique<Engine::HeadlessBackend>();
  backend = headless.get();
  Engine::Loop::Start(std::move(headless));
  Engine::Random::SetSeed(7);
  // The process id keeps two runs at the same time out of each other's folder, which main removes
  // at the end.
  data = std::filesystem::temp_directory_path() / ("farm-scene-bench-" + std::to_string(getpid()));
  Engine::Folders::SetPersistentDataPath(data.string());
  // The order matters: the persistent path is set before the bundle path is asked for, and the
  // bundles are in place before the manager is initialized.
  const std::string bundles = PersistentAssetsManager::One()->get_AssetBundlesPath();
  std::filesystem::create_directories(bundles);
  std::filesystem::copy(FARM_SAMPLE_BUNDLES, bundles, std::filesystem::copy_options::recursive);
  AssetBundleManager::One()->Initialize(nullptr, nullptr);
}

// The callbacks hold a reference to the local vector, so both templates have to arrive during the
// three frames stepped here; any other count throws before a hero is made.
std::vector<Ref<Engine::Template>> Heroes() {
  std::vector<Ref<Engine::Template>> templates;
  for (int id : {1, 2}) {
    AssetManager::One()->LoadHeroAsset(
        id, [&templates](Ref<Engine::Template> made) { templates.push_back(made); }, nullptr,
        "hero");
  }
  backend->Step(3);
  if (templates.size() != 2) throw std::runtime_error("the sample heroes did not load");
  return templates;
}

void HeroesWander(benchmark::State& state) {
  StartEngine();
  const std::vector<Ref<Engine::Template>> templates = Heroes();
  const Ref<Engine::SceneObject> canvas = Engine::SceneObject::Create("HeroCanvas");
  canvas->AddComponent<Engine::UiRect>()->set_sizeDelta(glm::vec2(1300, 640));
  // Opposite corners of the 1300 by 640 canvas measured from its centre: 1300 / 2 = 650 and 640 /
  // 2 = 320.
  const std::vector<glm::vec2> area = {{-650, -320}, {650, 320}};
  for (int i = 0; i < state.range(0); ++i) {
    // Heroes alternate between the two templates: i = 0 takes id 1 with templates[0], i = 1 takes
    // id 2 with templates[1]. The pairing relies on the templates having arrived in the order they
    // were requested.
    const Ref<Engine::Template>& made = templates[i % templates.size()];
    const Ref<ZereZaviHeroController> hero = ZereZaviHeroManager::One()->CreatHero(
        i % 2 + 1, made, made->Name(), canvas->GetTransform());
    hero->WalkAround(area, std::nullopt, true);
  }
  // Past the first clip ends, so that every hero has chosen states of its own.
  backend->Step(90, 1.0 / 60);
  // The 90 frames before this, 1.5 seconds of game time, are outside the timing; each iteration is
  // one frame at 60 Hz.
  for (auto _ : state) backend->Step(1, 1.0 / 60);
  // The heroes' canvas goes, and one more frame runs, before the next call builds its own crowd.
  canvas->Destroy();
  backend->Step();
}

// A yardstick: the ratios compare two benchmarks, so a fixed time has to be one as well. It spins
// on the clock because a sleep could overrun the millisecond.
void Millisecond(benchmark::State& state) {
  for (auto _ : state) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (std::chrono::steady_clock::now() < end) {
    }
  }
}

BENCHMARK(HeroesWander)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(Millisecond)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::RunAndPrintRatios(
      argc, argv,
      {{"HeroesWander/200", "HeroesWander/20", 12, "a frame of 200 wandering heroes / 20"},
       {"HeroesWander/200", "Millisecond", 1, "a frame of 200 wandering heroes / 1 ms"}});
  // Both stay unset when no hero benchmark ran, for instance under a filter. The engine stops
  // before its data folder is removed.
  if (backend) Engine::Loop::Stop();
  if (!data.empty()) std::filesystem::remove_all(data);
}
