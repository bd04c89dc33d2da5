#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "MainActivity/main_activity_entries.h"

namespace {

std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// A desktop machine names its model in its firmware tables; without them, the kind of machine.
std::string Model() {
  const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
  utsname machine{};
  if (uname(&machine) != 0) return "";
  return std::string(machine.sysname) + " " + machine.machine;
}

}  // namespace

NATIVE_ENTRY char* MainActivity_GetModel() { return strdup(Model().c_str()); }
