#pragma once

// The crash-report service's platform class "com.corvane.vorel.agent.GameAgent", which the account
// SDK's adapter library carries: the client's crash agent calls its static methods by name, with
// the arguments as a JSON array. Reports it is given are written under the data folder.

#include "base/native_host.h"

NATIVE_ENTRY void GameAgent_callStatic(const char* method, const char* argumentsJson);
