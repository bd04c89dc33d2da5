#!/usr/bin/env python3
"""Checks that includes point down the layers: base < reflect < engine < core < game, sdk < startup.

A file of a layer may include its own layer and those below it. game and sdk stand side by side and
include neither each other nor, for sdk, anything above engine. The .cpp files of core/app, where the
client is put together, and of core/debug and core/desktop, which are built with it, may include
anything. native/ is reached only through C entries and includes nothing above reflect. Only core/lua
and native/embla see Lua's headers. Prints each file and line that breaks a rule; exits 1 if any does.

Usage: check_layers.py [ROOT]   (ROOT defaults to the project's root)
"""

import pathlib
import re
import sys

RANK = {"base": 0, "reflect": 1, "engine": 2, "core": 3, "game": 4, "sdk": 4, "startup": 5}
# The highest layer a folder may reach, where it is lower than its own rank allows.
CEILING = {"sdk": "engine"}
ASSEMBLY = ("core/app/", "core/debug/", "core/desktop/")
LUA_HEADERS = {"lua.h", "lua.hpp", "lualib.h", "lauxlib.h", "luaconf.h"}
LUA_FOLDERS = ("src/core/lua/", "native/embla/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def breaks(rel: str, header: str) -> str | None:
    """Says which rule an include of `header` from the file `rel` breaks, or None."""
    target = header.split("/")[0]
    if header.split("/")[-1] in LUA_HEADERS and not rel.startswith(LUA_FOLDERS):
        return "only core/lua and native/embla see Lua's headers"
    if target not in RANK or "/" not in header:
        return None
    if rel.startswith("native/"):
        return None if RANK[target] <= RANK["reflect"] else "native/ includes nothing above reflect"
    if not rel.startswith("src/"):
        return None
    inside = rel[len("src/"):]
    layer = inside.split("/")[0]
    if layer not in RANK or target == layer:
        return None
    if inside.startswith(ASSEMBLY) and rel.endswith(".cpp"):
        return None
    ceiling = RANK[CEILING.get(layer, layer)]
    if RANK[target] > ceiling or (RANK[target] == RANK[layer] and layer not in CEILING):
        return f"{layer} may not include {target}"
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    found = 0
    for folder in ("src", "native"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".in"):
                continue
            rel = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                reason = match and breaks(rel, match.group(2))
                if reason:
                    print(f"{rel}:{number}: includes {match.group(2)}: {reason}")
                    found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
