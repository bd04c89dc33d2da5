/*
 * Serves files from the static folder, whole or in one byte range. StaticFile turns the request
 * path into a file inside the folder, picks the content type from its extension and lets ReadRange
 * decide between the answers 200, 206 and 416. The file is read into memory in full even when only
 * a part is sent.
 */
#include <fmt/core.h>

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "endpoints.h"
#include "reply.h"

namespace Endpoints {
namespace {

// Extensions are in lower case, as TypeOf lowers the name first. The array size must equal the
// number of rows: a spare row would have an empty extension, which every name ends with, and a
// null type.
constexpr std::array<std::pair<std::string_view, const char*>, 9> kTypes{{
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".json", "application/json"},
    {".html", "text/html; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".lua", "text/plain; charset=utf-8"},
    {".zip", "application/zip"},
}};

const char* TypeOf(std::string_view path) {
  const std::string name = Strings::ToLowerAscii(Strings::AfterLast(path, '/'));
  for (const auto& [extension, type] : kTypes) {
    if (name.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

// Takes digits only, to the end of the text. "12a", "-1", an empty text and a number too large for
// size_t give nullopt.
std::optional<size_t> ParseOffset(std::string_view text) {
  size_t value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

struct ByteRange {
  size_t first;
  size_t last;  // inclusive
};

// `range` is filled in for Part only.
enum class RangeKind { Whole, Part, Unsatisfiable };

// One range of "bytes=first-last", "bytes=first-" or "bytes=-suffix". A header that is not such a
// range is ignored and the whole file is sent, as a server may do.
RangeKind ReadRange(std::string_view header, size_t size, ByteRange& range) {
  header = Strings::Trim(header);
  if (!header.starts_with("bytes=")) return RangeKind::Whole;
  const std::string_view ranges = Strings::Trim(header.substr(6));
  const size_t dash = ranges.find('-');
  if (dash == std::string_view::npos || Strings::Contains(ranges, ",")) return RangeKind::Whole;
  const std::string_view from = Strings::Trim(ranges.substr(0, dash));
  const std::string_view to = Strings::Trim(ranges.substr(dash + 1));
  if (from.empty()) {
    const std::optional<size_t> suffix = ParseOffset(to);
    if (!suffix) return RangeKind::Whole;
    // An empty file stops here, before `size - 1` could wrap around.
    if (*suffix == 0 || size == 0) return RangeKind::Unsatisfiable;
    // With 1000 bytes, "-200" gives 800 to 999, and "-5000" is cut to the whole file, 0 to 999.
    range = {size - std::min(*suffix, size), size - 1};
    return RangeKind::Part;
  }
  const std::optional<size_t> first = ParseOffset(from);
  // An open end becomes the largest number and is cut to the file below: "900-" of 1000 bytes
  // gives 900 to 999.
  const std::optional<size_t> last = to.empty() ? std::optional<size_t>(SIZE_MAX) : ParseOffset(to);
  if (!first || !last || *last < *first) return RangeKind::Whole;
  // Offsets count from 0, so with 1000 bytes 999 is the last valid start. An empty file ends here
  // for any start.
  if (*first >= size) return RangeKind::Unsatisfiable;
  range = {*first, std::min(*last, size - 1)};
  return RangeKind::Part;
}

}  // namespace

void StaticFile(ServerState& state, const Exchange& exchange, httplib::Response& response) {
  std::string_view relative = exchange.request.path;
  if (relative.starts_with('/')) relative.remove_prefix(1);
  std::string path;
  // The order matters: the path is joined only after the check that it stays inside the folder,
  // and IsFile sees the joined path.
  if (!Files::StaysInside(relative) ||
      !Files::IsFile(path = Files::JoinInside(state.staticFolder, relative))) {
    Reply(response, 404, "no such file\n");
    return;
  }
  std::string content = Files::ReadText(path);
  const char* type = TypeOf(path);
  response.set_header("Accept-Ranges", "bytes");
  if (!exchange.request.has_header("Range")) {
    Reply(response, 200, std::move(content), type);
    return;
  }
  ByteRange range{};
  switch (ReadRange(exchange.request.get_header_value("Range"), content.size(), range)) {
    case RangeKind::Whole:
      Reply(response, 200, std::move(content), type);
      return;
    case RangeKind::Unsatisfiable:
      response.set_header("Content-Range", fmt::format("bytes */{}", content.size()));
      Reply(response, 416, "", type);
      return;
    case RangeKind::Part:
      response.set_header("Content-Range",
                          fmt::format("bytes {}-{}/{}", range.first, range.last, content.size()));
      // Both ends are included, hence the plus one: 0 to 99 is 100 bytes.
      Reply(response, 206, content.substr(range.first, range.last - range.first + 1), type);
      return;
  }
}

}  // namespace Endpoints
