/*
 * Turns a record into its debug text by walking its reflected type. ToString finds the dynamic
 * type, Write puts the base part first by recursion, and WriteMembers prints a line for each
 * labelled field from the value that WriteJsonMember made. Some records override ToString to put a
 * frame of their own around the same helpers.
 */
#include "sdk/account/unified/zyq_record.h"

#include <fmt/format.h>

#include <string_view>

#include "reflect/registry.h"
#include "sdk/account/pelk_log.h"
#include "sdk/account/unified/zyq_info_records.h"
#include "sdk/account/unified/zyq_results.h"

namespace Zyq {

namespace {

constexpr std::string_view kHidden = "********";

// The few layouts that readers of the logs know and that the general rule does not give.
struct Layout {
  std::string_view type;
  // What follows the base part's block.
  std::string_view afterBase = ",\n";
  // The one member whose line ends without the comma.
  std::string_view bareLine;
};

constexpr Layout kLayouts[] = {
    {.type = "Zyq.ZyqLoginResult", .afterBase = "\n"},
    {.type = "Zyq.ZyqExtendResult", .afterBase = "\n"},
    {.type = "Zyq.ZyqFriendResult", .bareLine = "friendInfoList"},
    {.type = "Zyq.ZyqNoticePictureInfo", .bareLine = "noticePicUrl"},
};

// A type that is not listed gets the default layout, whose empty bareLine matches no real label.
Layout LayoutOf(std::string_view type) {
  for (const Layout& layout : kLayouts) {
    if (layout.type == type) return layout;
  }
  return {.type = type};
}

// The match is exact and by label alone, so a new member that must be hidden whole needs its label
// here.
bool IsSecret(std::string_view label) {
  return label == "token" || label == "id_token" || label == "confirmCode";
}

void WriteMembers(const Object& record, const Reflect::Type& level, std::string& out) {
  const Layout layout = LayoutOf(level.name);
  for (const Reflect::Field& field : level.fields) {
    if (!field.jsonKey || !field.writeJson || field.isStatic) continue;
    const std::string_view label = field.jsonKey;
    const std::string_view end = label == layout.bareLine ? "\n" : ",\n";
    const Json value = field.writeJson(&record);
    out += fmt::format(" {}:", label);
    if (value.is_array()) {
      out += end;
      // Each element is already a finished debug text, with its own members hidden and masked, so
      // it goes in as it is.
      for (const Json& element : value) out += "[\n" + element.get<std::string>() + "\n],\n";
      continue;
    }
    // An absent member is null and prints nothing, even under a hidden label, so the log still
    // shows whether a token was there.
    if (value.is_string()) {
      // A text may be JSON that nests a token, as a channel's sign-in information does.
      out += IsSecret(label) ? std::string(kHidden)
                             : Nimbra::Pelk::PelkLog::Mask(value.get<std::string>());
    }
    out += end;
  }
}

// A ZyqIDTokenResult gives an opening brace, " base:" with the block of ZyqBaseResult, a comma,
// then " id_token:********," and the closing brace.
std::string Write(const Object& record, const Reflect::Type& level) {
  std::string out = "{\n";
  const Reflect::Type* base = level.Base();
  const Reflect::Type* root = Reflect::Find(typeid(ZyqRecord));
  // ZyqRecord has no members to show, so the recursion stops just below it.
  if (base && base != root) {
    out += " base:" + Write(record, *base);
    out += LayoutOf(level.name).afterBase;
  }
  WriteMembers(record, level, out);
  return out + "}";
}

const Reflect::Type& TypeOf(const std::type_info& id) {
  const Reflect::Type* type = Reflect::Find(id);
  if (!type) throw MissingKeyError(std::string("no reflected record ") + id.name());
  return *type;
}

}  // namespace

std::string FormatDebugNumber(double value) { return fmt::format("{}", value); }

// typeid of *this gives the dynamic type, so a record held through a base reference still prints
// in full.
std::string ZyqRecord::ToString() const { return Write(*this, TypeOf(typeid(*this))); }

std::string ZyqRecord::DebugText(const char* typeName) const {
  const Reflect::Type* type = Reflect::Find(std::string_view(typeName));
  if (!type) throw MissingKeyError(std::string("no reflected record ") + typeName);
  return Write(*this, *type);
}

std::string ZyqAccountProfile::ToString() const {
  // Written as if it had a base part, which readers of the logs expect.
  std::string out = "{\n base:Zyq.ZyqAccountProfile,\n";
  WriteMembers(*this, TypeOf(typeid(ZyqAccountProfile)), out);
  return out + "}";
}

std::string ZyqToolsFreeFlowInfo::ToString() const {
  std::string out = "{\n ZyqToolsFreeFlowInfo:{\n";
  WriteMembers(*this, TypeOf(typeid(ZyqToolsFreeFlowInfo)), out);
  return out + "}\nZyq.ZyqToolsFreeFlowInfo\n}";
}

std::string ZyqQrCodeResult::ToString() const { return DebugText("Zyq.ZyqBaseResult"); }

std::string ZyqToolsResult::ToString() const {
  // Own members come first and the base part after them, the reverse of the general order.
  std::string out = "{\n ZyqToolsResult:{\n";
  WriteMembers(*this, TypeOf(typeid(ZyqToolsResult)), out);
  return out + "}\n" + DebugText("Zyq.ZyqBaseResult") + "\n}";
}

}  // namespace Zyq
