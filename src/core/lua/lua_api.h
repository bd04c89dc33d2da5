#pragma once

// Lua built as C++ (errors are exceptions that unwind our destructors), with C names. Only this
// folder and the native binding library see its headers.
#include <lua.hpp>
