#include "base/deployment.h"

#include <fmt/core.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"

namespace Deployment {
namespace {

struct Reader {
  const char* name;
  std::function<bool(const Json&)> read;
};

std::vector<Reader>& Readers() {
  static std::vector<Reader> readers;
  return readers;
}

std::string loadedFile;

const Json* Find(const Json& document, const char* name) {
  const Json* node = &document;
  for (const std::string& member : Strings::Split(name, ".")) {
    const auto found = node->find(member);
    if (found == node->end()) return nullptr;
    node = &*found;
  }
  return node;
}

template <class T>
bool Holds(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) return std::in_range<T>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else {
    return value.is_array() && std::all_of(value.begin(), value.end(), Holds<std::string>);
  }
}

}  // namespace

void Load(const std::string& file) {
  Json document;
  try {
    document = ParseJson(Files::ReadText(file));
  } catch (const FormatError& failure) {
    throw FormatError(fmt::format("{}: {}", file, failure.what()));
  }
  for (const auto& [name, read] : Readers()) {
    const Json* value = Find(document, name);
    if (!value || !read(*value)) {
      throw FormatError(
          fmt::format("{}: the entry \"{}\" is {}", file, name, value ? "malformed" : "missing"));
    }
  }
  loadedFile = std::filesystem::absolute(file);
}

const std::string& File() { return loadedFile; }

template <class T>
Setting<T>::Setting(const char* name, bool (*isValid)(const T&)) : name_(name) {
  Readers().push_back({name, [this, isValid](const Json& value) {
                         if (!Holds<T>(value)) return false;
                         value_ = value.get<T>();
                         return !isValid || isValid(value_);
                       }});
}

template <class T>
const T& Setting<T>::operator*() const {
  if (loadedFile.empty()) {
    throw InvalidOperationError(fmt::format("no deployment file gives \"{}\"", name_));
  }
  return value_;
}

template class Setting<bool>;
template class Setting<std::int32_t>;
template class Setting<std::uint32_t>;
template class Setting<std::int64_t>;
template class Setting<std::string>;
template class Setting<std::vector<std::string>>;

}  // namespace Deployment
