// A binding library of another interface version, which the environment must refuse.
#include "base/native_host.h"

NATIVE_ENTRY int embla_get_lib_version() { return 104; }
