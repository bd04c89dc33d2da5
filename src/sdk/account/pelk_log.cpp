#include "sdk/account/pelk_log.h"

#include <array>

#include "engine/log.h"

namespace Nimbra::Pelk {
namespace {

constexpr std::array<std::string_view, 4> kSecretKeys = {"token", "access_token", "confirm_code",
                                                         "confirmcode"};
constexpr std::string_view kMask = "********";
constexpr size_t kPiece = 512;

size_t BackslashesBefore(std::string_view text, size_t at) {
  size_t count = 0;
  while (at > count && text[at - count - 1] == '\\') ++count;
  return count;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the value that starts at `from` ends. A quoted value at escape depth `depth` (the number
// of backslashes before its quotes) ends at the first quote with that many backslashes before it,
// or an even number at depth 0; a bare value ends at a delimiter. A text cut short masks to its
// end.
size_t ValueEnd(std::string_view text, size_t from, size_t depth, bool quoted) {
  for (size_t i = from; i < text.size(); ++i) {
    if (quoted) {
      if (text[i] != '"') continue;
      const size_t before = BackslashesBefore(text, i);
      if (depth == 0 ? before % 2 == 0 : before == depth) return i - depth;
    } else if (text[i] == ',' || text[i] == '}' || text[i] == '&' || text[i] == ']' ||
               IsSpace(text[i]) || text[i] == '\\' || text[i] == '"') {
      return i;
    }
  }
  return text.size();
}

}  // namespace

std::string PelkLog::Mask(const std::string& whole) {
  const std::string_view text = whole;
  std::string out;
  size_t copied = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t found = std::string_view::npos;
    std::string_view key;
    for (std::string_view candidate : kSecretKeys) {
      const size_t position = text.find(candidate, at);
      if (position < found) {
        found = position;
        key = candidate;
      }
    }
    if (found == std::string_view::npos) break;
    size_t i = found + key.size();
    at = i;
    // The name must stand alone: a quote or the start of a form pair before and after it.
    const bool quotedName = found > 0 && text[found - 1] == '"' && i < text.size() &&
                            (text[i] == '"' || text[i] == '\\');
    const bool formName = (found == 0 || text[found - 1] == '&' || text[found - 1] == '?' ||
                           IsSpace(text[found - 1])) &&
                          i < text.size() && text[i] == '=';
    if (!quotedName && !formName) continue;
    if (quotedName) {
      while (i < text.size() && text[i] == '\\') ++i;
      if (i >= text.size() || text[i] != '"') continue;
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
      if (i >= text.size() || text[i] != ':') continue;
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
    } else {
      ++i;
    }
    size_t depth = 0;
    while (i + depth < text.size() && text[i + depth] == '\\') ++depth;
    const bool quoted = i + depth < text.size() && text[i + depth] == '"';
    if (quoted) {
      i += depth + 1;
    } else {
      depth = 0;
    }
    const size_t end = ValueEnd(text, i, depth, quoted);
    if (end > i) {
      out.append(text.substr(copied, i - copied));
      out.append(kMask);
      copied = end;
    }
    at = std::max(end, i);
  }
  out.append(text.substr(copied));
  return out;
}

void PelkLog::SetLevel(int32_t value) { level.store(value); }
int32_t PelkLog::GetLevel() { return level.load(); }

void PelkLog::Log(const std::string& message) {
  if (level.load() <= 1) Engine::Log::Info(header + Mask(message));
}

void PelkLog::LogWarning(const std::string& message) {
  if (level.load() <= 2) Engine::Log::Warning(header + Mask(message));
}

void PelkLog::LogError(const std::string& message) {
  if (level.load() <= 3) Engine::Log::Error(header + Mask(message));
}

void PelkLog::FullLog(const std::optional<std::string>& message) {
  if (!message) {
    Engine::Log::Warning("FullLog: the message is absent");
    return;
  }
  const std::string text = Mask(*message);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    for (size_t characters = 0; end < text.size() && characters < kPiece; ++characters) {
      ++end;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    Engine::Log::Info(header + text.substr(start, end - start));
    start = end;
  }
}

}  // namespace Nimbra::Pelk
