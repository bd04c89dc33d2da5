#pragma once

#include <curl/curl.h>

#include "base/system_library.h"

/// libcurl opens with the first request or form field to encode rather than with the program: the
/// first frame needs none of it, and it brings some twenty libraries of its own.
#define CURL_CALL(function) SYSTEM_CALL("libcurl.so.4", function)
