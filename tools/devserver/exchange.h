#pragma once

#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "base/json_fwd.h"
#include "hosts.h"

/// Names and values in the order that the client sent them; a name may come twice.
using Pairs = std::vector<std::pair<std::string, std::string>>;

/// One request as the handlers see it: the library's request, the host it was sent to, and its
/// query, form fields and cookies in the client's order (the library keeps them sorted by name,
/// and the order is what tests check). Lives for the handling of the request.
struct Exchange {
  const httplib::Request& request;
  Host host;
  Pairs query;
  Pairs form;
  Pairs cookies;

  Exchange(const httplib::Request& request, Host host);

  /// The value of the first query member of that name; none when there is none.
  const std::string* QueryValue(std::string_view name) const;
};

/// "a=1&b=x+y" as pairs, with percent escapes and "+" decoded.
Pairs ParseFormText(std::string_view text);

/// "a=1; b=2" as pairs; a piece without "=" is skipped.
Pairs ParseCookieText(std::string_view text);

/// The pairs as one object, in order; a later value of a name replaces the earlier one in place.
Json ObjectOf(const Pairs& pairs);
