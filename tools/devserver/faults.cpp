#include "faults.h"

#include <fmt/core.h>

#include <array>
#include <chrono>
#include <utility>

#include "base/error.h"
#include "base/json.h"
#include "router.h"

namespace {

constexpr std::array<std::pair<FaultMode, const char*>, 6> kModes{{
    {FaultMode::Stall, "stall"},
    {FaultMode::Fail, "fail"},
    {FaultMode::Drop, "drop"},
    {FaultMode::Truncate, "truncate"},
    {FaultMode::Corrupt, "corrupt"},
    {FaultMode::Answer, "answer"},
}};

// A forgotten stall must not hold a worker thread for the rest of a long run.
constexpr double kLongestStall = 300;

const char* NameOf(FaultMode mode) {
  for (const auto& [known, name] : kModes) {
    if (known == mode) return name;
  }
  return "";
}

template <class T>
void ReadMember(const Json& value, const char* name, T& member, bool (*isValid)(const T&)) {
  const auto found = value.find(name);
  if (found == value.end()) return;
  try {
    member = found->get<T>();
  } catch (const Json::exception&) {
    throw ArgumentError(fmt::format("the fault's \"{}\" has the wrong type", name));
  }
  if (!isValid(member)) throw ArgumentError(fmt::format("the fault's \"{}\" is invalid", name));
}

}  // namespace

Fault Fault::FromJson(const Json& value) {
  if (!value.is_object()) throw ArgumentError("a fault is a JSON object");
  Fault fault;
  std::string mode;
  if (!value.contains("mode")) throw ArgumentError("the fault has no \"mode\"");
  ReadMember<std::string>(value, "mode", mode, [](const std::string&) { return true; });
  bool known = false;
  for (const auto& [candidate, name] : kModes) {
    if (mode == name) {
      fault.mode = candidate;
      known = true;
    }
  }
  if (!known) throw ArgumentError(fmt::format("no fault mode is called \"{}\"", mode));

  ReadMember<std::string>(value, "host", fault.host, [](const std::string& host) {
    return host == "*" || (HostOfLabel(host) && *HostOfLabel(host) != Host::Control);
  });
  ReadMember<std::string>(value, "path", fault.path,
                          [](const std::string& path) { return path == "*" || path[0] == '/'; });
  ReadMember<int>(value, "count", fault.count, [](const int& count) { return count >= 0; });
  ReadMember<double>(value, "seconds", fault.seconds, [](const double& seconds) {
    return seconds >= 0 && seconds <= kLongestStall;
  });
  ReadMember<int>(value, "status", fault.status,
                  [](const int& status) { return status >= 100 && status <= 599; });
  if (fault.mode == FaultMode::Answer && !value.contains("status")) fault.status = 200;
  ReadMember<std::string>(value, "body", fault.body, [](const std::string&) { return true; });
  ReadMember<std::string>(value, "contentType", fault.contentType,
                          [](const std::string& type) { return !type.empty(); });
  return fault;
}

Json Fault::ToJson() const {
  Json value = {{"host", host}, {"path", path}, {"mode", NameOf(mode)}, {"count", count}};
  if (mode == FaultMode::Stall) value["seconds"] = seconds;
  if (mode == FaultMode::Fail || mode == FaultMode::Answer) value["status"] = status;
  if (mode == FaultMode::Answer) {
    value["body"] = body;
    value["contentType"] = contentType;
  }
  return value;
}

void Faults::Add(Fault fault) {
  const std::scoped_lock lock(mutex_);
  faults_.push_back(std::move(fault));
}

void Faults::Clear() {
  {
    const std::scoped_lock lock(mutex_);
    faults_.clear();
    ++clearings_;
  }
  released_.notify_all();
}

std::optional<Fault> Faults::Take(const Exchange& exchange) {
  const std::scoped_lock lock(mutex_);
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    if (fault->host != "*" && fault->host != LabelOf(exchange.host)) continue;
    if (!PatternMatches(fault->path, exchange)) continue;
    Fault taken = *fault;
    if (fault->count > 0 && --fault->count == 0) faults_.erase(fault);
    return taken;
  }
  return std::nullopt;
}

void Faults::Stall(const Fault& fault) {
  std::unique_lock lock(mutex_);
  const std::uint64_t clearings = clearings_;
  released_.wait_for(lock, std::chrono::duration<double>(fault.seconds),
                     [&] { return stopped_ || clearings_ != clearings; });
}

void Faults::Stop() {
  {
    const std::scoped_lock lock(mutex_);
    stopped_ = true;
  }
  released_.notify_all();
}

Json Faults::ToJson() const {
  const std::scoped_lock lock(mutex_);
  Json list = Json::array();
  for (const Fault& fault : faults_) list.push_back(fault.ToJson());
  return list;
}
