// Measures how the named timers scale from 1,000 to 10,000, to create, to step and to remove, and
// how loading a crop file of 5,000 crops compares with parsing its XML and JSON alone; prints each
// ratio beside its aim.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "base/json.h"
#include "core/timers/lua_invoke_manager.h"
#include "engine/headless/headless_backend.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "game/config/data_zh_m_xml_config.h"
#include "game/config/xml_document.h"
#include "support/ratios.h"

namespace {

// Sets how many crops are written to the file, and how many the loader must hold afterwards.
constexpr int kCrops = 5000;

Engine::HeadlessBackend* backend = nullptr;

void StartEngine() {
  if (backend) return;
  auto headless = std::make_unique<Engine::HeadlessBackend>();
  backend = headless.get();
  Engine::Loop::Start(std::move(headless));
}

// Gives distinct names, "bench_0" onwards, since timers are removed by name. The benchmarks build
// the list before their loops, so making the strings is not timed.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.push_back("bench_" + std::to_string(i));
  return names;
}

// Timers that never come due while they are measured.
void CreateAll(const std::vector<std::string>& names) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  // One empty action serves all the timers, so the loop does not build a new one for each.
  const Action idle = [] {};
  for (const std::string& name : names) manager->CreateInvoke(idle, 1e9f, 1, -1, name);
}

void RemoveAll(const std::vector<std::string>& names) {
  const Ref<LuaInvokeManager> manager = LuaInvokeManager::One();
  for (const std::string& name : names) manager->RemoveInvoke(name);
}

// Only the creation is timed. The timers are removed and a frame is stepped while the clock is
// paused, so that each iteration creates the same names afresh.
void TimersCreate(benchmark::State& state) {
  StartEngine();
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CreateAll(names);
    state.PauseTiming();
    RemoveAll(names);
    backend->Step();
    state.ResumeTiming();
  }
}

// The timers are created, and a first frame run, before the loop, so it times frames in which all
// of them are waiting. They are removed afterwards to leave none for the next benchmark.
void TimersStep(benchmark::State& state) {
  StartEngine();
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
  CreateAll(names);
  backend->Step();
  for (auto _ : state) backend->Step();
  RemoveAll(names);
  backend->Step();
}

// The mirror of TimersCreate: the timers are made and stepped once with the clock paused, and only
// RemoveAll is timed.
void TimersRemove(benchmark::State& state) {
  StartEngine();
  const std::vector<std::string> names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    CreateAll(names);
    backend->Step();
    state.ResumeTiming();
    RemoveAll(names);
    state.PauseTiming();
    backend->Step();
    state.ResumeTiming();
  }
}

// Builds one XML document with two lists over the same ids: the crops as JSON inside CDATA, where
// quotes and braces need no escaping, and their parameters as XML elements. For id 60 the row has
// lv 60 % 60 = 0 and isRed 60 % 7 = 4, and the parameters have score 30 + 60 % 50 = 40 and price
// 60.
std::string CropFile() {
  std::string rows;
  std::string params;
  for (int id = 1; id <= kCrops; ++id) {
    // Doubled braces come out of fmt as single ones. The first field is the separator, empty for
    // id 1 so that the array does not begin with a comma.
    rows += fmt::format(
        R"({}{{"id":{},"name":"作物{}","lv":"{}","cropGrow":"0,600,1200,1800,2400,3600,7200",)"
        R"("nextText":"种子,发芽,小叶,大叶,开花,成熟,枯萎","isRed":"{}","harvestNum":10,"qd":1,)"
        R"("eo":1,"sr":2,"tip":"第{}种作物"}})",
        id == 1 ? "" : ",", id, id, id % 60, id % 7, id);
    params += fmt::format(
        R"(<crop id="{}" score="{}" price="{}" coupon_price="None" parent_id="None" star="1" )"
        R"(output="20" />)",
        id, 30 + id % 50, id);
  }
  return R"(<?xml version="1.0" encoding="utf-8"?><data><crops><![CDATA[{"crops":[)" + rows +
         "]}]]></crops><cropsParames>" + params + "</cropsParames></data>";
}

// Built on the first call and then shared, so the parse and the load work on identical bytes.
const Bytes& TheCropFile() {
  static const Bytes file = ToBytes(CropFile());
  return file;
}

// The floor for CropFileLoad: it parses the XML, then the JSON held in the CDATA node, which is
// the first child of crops. The parameter elements are parsed with the document but their
// attributes are not read.
void CropFileParseOnly(benchmark::State& state) {
  const Bytes& file = TheCropFile();
  for (auto _ : state) {
    pugi::xml_document document;
    document.load_buffer(file.data(), file.size());
    const Json rows = ParseJson(document.child("data").child("crops").first_child().value());
    benchmark::DoNotOptimize(rows.size());
  }
}

void CropFileLoad(benchmark::State& state) {
  StartEngine();
  const Bytes& file = TheCropFile();
  const Ref<DataZhMXmlConfig> reader = DataZhMXmlConfig::One();
  for (auto _ : state) {
    reader->Initialize(file);
    benchmark::DoNotOptimize(reader->_cropConfigs.size());
  }
  // A load that dropped crops would look fast, so the count must be exactly 5000. The same reader
  // loads the file again each iteration, so its crops must be replaced and not added to.
  if (reader->_cropConfigs.size() != kCrops) state.SkipWithError("the crops did not all load");
}

BENCHMARK(TimersCreate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TimersStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TimersRemove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CropFileParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(CropFileLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Ten times the timers may cost up to 12 times as much, which leaves a fifth over linear growth;
  // quadratic growth would come out near 100.
  Bench::RunAndPrintRatios(
      argc, argv,
      {{"TimersCreate/10000", "TimersCreate/1000", 12, "create 10,000 timers / 1,000"},
       {"TimersStep/10000", "TimersStep/1000", 12, "step 10,000 timers / 1,000"},
       {"TimersRemove/10000", "TimersRemove/1000", 12, "remove 10,000 timers / 1,000"},
       {"CropFileLoad", "CropFileParseOnly", 2, "load 5,000 crops / parse XML and JSON"}});
  if (backend) Engine::Loop::Stop();
}
