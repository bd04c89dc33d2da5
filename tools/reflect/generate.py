#!/usr/bin/env python3
"""Writes the reflection table of one source folder from its headers.

    generate.py --root SRC --folder engine/scene --output FILE.cpp [--output FILE.2.cpp ...]
                --stamp FILE -- CLANG_ARGS...

Every class, record and enumeration declared in the folder's headers is registered, with its
operations, constructors, fields and get_/set_ properties. `HOST_ONLY` keeps a member or a class
out. A public member whose type scripts cannot hold stops the build with its file and line.

With several outputs a big table is cut into parts of about equal weight, which compile side by
side: as many as its weight needs, at most one for each output, and the outputs left over hold no
code. Each part takes a run of the types in their order, and the build links the parts in the order
given, so types register in the same order as from one table. Each output is rewritten only when
it changes.
"""

import argparse
import os
import sys

import clang.cindex as ci

LIBCLANG = "/usr/lib/llvm-19/lib/libclang-19.so.1"
RESOURCE_DIR = "/usr/lib/llvm-19/lib/clang/19"

K = ci.CursorKind

# The least weight of a part, about ten seconds of the compiler's work: each part also reads all
# the folder's headers again, which costs about half as much.
PART_WEIGHT = 150


def annotations(cursor):
    return [c.spelling for c in cursor.get_children() if c.kind == K.ANNOTATE_ATTR]


def host_only(cursor):
    return "farm:host_only" in annotations(cursor)


def json_key(cursor):
    for note in annotations(cursor):
        if note.startswith("farm:json:"):
            return note[len("farm:json:"):]
    return None


def qualified(cursor):
    parts = []
    c = cursor
    while c is not None and c.kind != K.TRANSLATION_UNIT:
        if c.spelling:
            parts.append(c.spelling)
        c = c.semantic_parent
    return list(reversed(parts))


def is_public(cursor):
    return cursor.access_specifier == ci.AccessSpecifier.PUBLIC


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Folder:
    def __init__(self, root, folder, headers, tu):
        self.root = root
        self.folder = folder
        self.headers = set(os.path.realpath(h) for h in headers)
        self.tu = tu
        self.templates = {}
        # One per class or enumeration: (registration, the Via structs it names, its weight).
        self.blocks = []
        self.vias = []
        self.errors = []
        self.index_templates(tu.cursor)

    def index_templates(self, cursor):
        for c in cursor.get_children():
            if c.kind == K.CLASS_TEMPLATE and c.is_definition():
                self.templates.setdefault(c.spelling, c)
            if c.kind in (K.NAMESPACE, K.CLASS_DECL, K.STRUCT_DECL):
                self.index_templates(c)

    def mine(self, cursor):
        f = cursor.location.file
        return f is not None and os.path.realpath(f.name) in self.headers

    def where(self, cursor):
        f = os.path.relpath(os.path.realpath(cursor.location.file.name), self.root)
        return f"{f}:{cursor.location.line}"

    def walk(self, cursor):
        for c in cursor.get_children():
            if c.kind == K.NAMESPACE:
                if c.spelling in ("", "std", "detail") or c.spelling.startswith("__"):
                    continue
                self.walk(c)
            elif c.kind in (K.CLASS_DECL, K.STRUCT_DECL) and c.is_definition() and self.mine(c):
                # Specialisations of templates are left out with their templates.
                if c.spelling and "<" not in c.displayname and not host_only(c) \
                        and not c.is_anonymous():
                    self.add_class(c)
            elif c.kind == K.ENUM_DECL and c.is_definition() and self.mine(c) and c.spelling:
                if not host_only(c):
                    self.add_enum(c)

    def add_enum(self, c):
        name = "::" + "::".join(qualified(c))
        values = ", ".join(
            f"{{{cpp_string(e.spelling)}, {e.enum_value}}}"
            for e in c.get_children() if e.kind == K.ENUM_CONSTANT_DECL)
        self.blocks.append(
            (f"  Reflect::Add(EnumOf<{name}>({cpp_string('.'.join(qualified(c)))}, {{{values}}}));\n",
             [], 1))

    def base_of(self, c):
        """The reflected base, and the template bases on the way to it, whose members the class
        inherits. A family written once as a template over a template (a step over the scene
        singleton) reaches the first base that is no template."""
        for b in c.get_children():
            if b.kind != K.CXX_BASE_SPECIFIER:
                continue
            decl = b.type.get_declaration()
            if decl.kind == K.NO_DECL_FOUND:
                if c.kind == K.CLASS_TEMPLATE:
                    break
                continue
            if b.type.get_num_template_arguments() > 0 or "<" in b.type.spelling:
                template = self.templates.get(decl.spelling)
                if template is None or template == c:
                    return "typeid(void)", []
                base, further = self.base_of(template)
                return base, [template] + further
            return "typeid(::" + "::".join(qualified(decl)) + ")", []
        return "typeid(void)", []

    def add_class(self, c):
        parts = qualified(c)
        cname = "::" + "::".join(parts)
        hooked = "farm:hotfixable" in annotations(c)
        first_via = len(self.vias)
        base, templates = self.base_of(c)
        lines = [f"  {{\n    using C = {cname};\n",
                 f"    auto type = TypeOf<C>({cpp_string('.'.join(parts))}, {base}, "
                 f"{'true' if hooked else 'false'});\n"]
        members = [m for m in c.get_children()]
        # An enumeration declared inside the class is reached through it: "Outer.Inner".
        for m in members:
            if m.kind == K.ENUM_DECL and m.is_definition() and m.spelling and is_public(m) \
                    and not host_only(m):
                self.add_enum(m)
        inherited = [m for template in templates for m in template.get_children()
                     if m.kind in (K.CXX_METHOD, K.FIELD_DECL, K.VAR_DECL)
                     and is_public(m) and not host_only(m)]
        methods, ctors, fields, properties, checks = [], [], [], {}, []
        # The operations of a hooked class that get no slot, for the test that each has its hook.
        slotless = []
        counts, seen = {}, {}
        all_methods = [m for m in members if m.kind == K.CXX_METHOD]
        for m in members:
            # A member template of the same name makes the plain name ambiguous too.
            if m.kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE):
                counts[m.spelling] = counts.get(m.spelling, 0) + 1
        # So do the overloads that a template base brings, unless the class's own name hides them.
        own = set(counts)
        for template in templates:
            for m in template.get_children():
                if m.kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE) and m.spelling not in own:
                    counts[m.spelling] = counts.get(m.spelling, 0) + 1
        for m in members:
            # A member template has a slot of its own in the overload count, when it names the
            # instance that serves all.
            if m.kind != K.FUNCTION_TEMPLATE or not hooked:
                continue
            generic = [n[len("farm:generic:"):] for n in annotations(m) if n.startswith("farm:generic:")]
            if generic:
                methods.append(("slot", m, generic[0]))
            elif not host_only(m):
                slotless.append(m.spelling)
        ordered = [m for m in members if m.kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE)]
        for m in ordered + [m for m in inherited if m.kind == K.CXX_METHOD]:
            name = m.spelling
            if m.kind == K.FUNCTION_TEMPLATE:
                k = seen.get(name, 0)
                seen[name] = k + 1
                for i, entry in enumerate(methods):
                    if isinstance(entry, tuple) and entry[1] == m:
                        methods[i] = (f"SlotOf<&C::{name}<{entry[2]}>>({cpp_string(name)}, {k}, "
                                      f"{'true' if is_public(m) else 'false'})")
                continue
            if name.startswith("operator"):
                continue
            if hasattr(m, "is_deleted_method") and m.is_deleted_method():
                continue
            if host_only(m):
                if hooked and m not in inherited:
                    slotless.append(name)
                continue
            if any(a.type.kind == ci.TypeKind.RVALUEREFERENCE for a in m.get_arguments()):
                if is_public(m) and m not in inherited:
                    self.errors.append(f"{self.where(m)}: {'.'.join(parts)}.{name} takes an "
                                       "rvalue reference, which scripts cannot pass; mark it HOST_ONLY")
                elif hooked and m not in inherited:
                    slotless.append(name)
                continue
            k = seen.get(name, 0)
            seen[name] = k + 1
            pointer = self.member_pointer(m, parts, counts.get(name, 1) > 1)
            public = is_public(m)
            entry = (f"MethodOf<{pointer}>({cpp_string(name)}, {k}, "
                     f"{'true' if public else 'false'}, {'true' if hooked and m not in inherited else 'false'})")
            if m.is_virtual_method() and not m.is_pure_virtual_method() and m not in inherited:
                via = f"Via{len(self.vias)}"
                self.vias.append(f"struct {via} {{\n  template <auto M, class Self, class... A>\n"
                                 f"  static decltype(auto) Run(Self* self, A&&... arguments) {{\n"
                                 f"    return self->{cname}::{name}(std::forward<A>(arguments)...);\n"
                                 f"  }}\n}};\n")
                entry = f"WithBaseCall({entry}, &CallNonVirtual<{pointer}, {via}>)"
            methods.append(entry)
            if public and m not in inherited:
                checks.append(f"    static_assert(kCallable<{pointer}>, {cpp_string(self.where(m) + ': ' + '.'.join(parts) + '.' + name + ' has a parameter or result of a type that scripts cannot hold; mark it HOST_ONLY')});\n")
            for prefix in ("get_", "set_"):
                if name.startswith(prefix) and len(name) > 4 and counts.get(name, 1) == 1:
                    prop = properties.setdefault(name[4:], {"get": "nullptr", "set": "nullptr", "public": public})
                    prop["get" if prefix == "get_" else "set"] = pointer
        k = 0
        for m in members:
            if m.kind != K.CONSTRUCTOR:
                continue
            if host_only(m):
                if hooked and ".ctor" not in slotless:
                    slotless.append(".ctor")
                continue
            if m.is_copy_constructor() or m.is_move_constructor():
                continue
            if hasattr(m, "is_deleted_method") and m.is_deleted_method():
                continue
            types = [a.type.get_canonical().spelling for a in m.get_arguments()]
            ctors.append(f"ConstructorOf<{', '.join(['C'] + types)}>({k}, "
                         f"{'true' if is_public(m) else 'false'}, {'true' if hooked else 'false'})")
            k += 1
        if not any(m.kind == K.CONSTRUCTOR for m in members):
            ctors.append(f"ConstructorOf<C>(0, true, {'true' if hooked else 'false'})")
        for m in members + [m for m in inherited if m.kind in (K.FIELD_DECL, K.VAR_DECL)]:
            if m.kind not in (K.FIELD_DECL, K.VAR_DECL) or host_only(m):
                continue
            if m.spelling == "kScriptRecord":
                continue
            unreachable = m.type.kind in (ci.TypeKind.LVALUEREFERENCE, ci.TypeKind.RVALUEREFERENCE) \
                or (m.kind == K.FIELD_DECL and m.is_bitfield())
            if unreachable:
                if is_public(m) and m not in inherited:
                    self.errors.append(f"{self.where(m)}: {'.'.join(parts)}.{m.spelling} is a reference or "
                                       "a bit-field, which scripts cannot reach; mark it HOST_ONLY")
                continue
            pointer = f"&C::{m.spelling}"
            key = json_key(m)
            fields.append(f"FieldOf<{pointer}>({cpp_string(m.spelling)}, "
                          f"{'true' if is_public(m) else 'false'}, "
                          f"{cpp_string(key) if key else 'nullptr'})")
            if is_public(m) and m not in inherited:
                checks.append(f"    static_assert(kFieldUsable<{pointer}>, {cpp_string(self.where(m) + ': ' + '.'.join(parts) + '.' + m.spelling + ' is of a type that scripts cannot hold; mark it HOST_ONLY')});\n")
        for name, prop in properties.items():
            fields.append(f"PropertyOf<{prop['get']}, {prop['set']}>({cpp_string(name)}, "
                          f"{'true' if prop['public'] else 'false'})")
        lines += checks
        methods = [m for m in methods if not isinstance(m, tuple)]
        if methods:
            lines.append("    type.methods = {\n" + "".join(f"        {m},\n" for m in methods) + "    };\n")
        if ctors:
            lines.append("    type.constructors = {\n" + "".join(f"        {m},\n" for m in ctors) + "    };\n")
        if fields:
            lines.append("    type.fields = {\n" + "".join(f"        {m},\n" for m in fields) + "    };\n")
        if slotless:
            lines.append("    type.operationsWithoutSlot = {"
                         + ", ".join(cpp_string(n) for n in slotless) + "};\n")
        lines.append("    Register<C>(std::move(type));\n  }\n")
        # What the compiler spends on a class grows with its thunks: one or more per entry, another
        # per call that skips the virtual table, and the hotfix side of each hooked operation.
        vias = self.vias[first_via:]
        weight = 1 + len(methods) * (2 if hooked else 1) + len(ctors) + len(fields) + len(vias)
        self.blocks.append(("".join(lines), vias, weight))
        # A class declared inside the class is reached through it too: "Outer.Inner".
        for m in members:
            if m.kind in (K.CLASS_DECL, K.STRUCT_DECL) and m.is_definition() and m.spelling \
                    and "<" not in m.displayname and is_public(m) and not host_only(m) \
                    and not m.is_anonymous():
                self.add_class(m)

    def member_pointer(self, m, parts, overloaded):
        if not overloaded:
            return f"&C::{m.spelling}"
        result = m.result_type.get_canonical().spelling
        params = ", ".join(a.type.get_canonical().spelling for a in m.get_arguments())
        if m.is_static_method():
            return f"static_cast<{result} (*)({params})>(&C::{m.spelling})"
        const = " const" if m.is_const_method() else ""
        return f"static_cast<{result} (C::*)({params}){const}>(&C::{m.spelling})"


def split(blocks, outputs):
    """Cuts the blocks, kept in their order, into runs of about equal weight, one per output."""
    total = sum(weight for _, _, weight in blocks)
    parts = max(1, min(outputs, total // PART_WEIGHT))
    runs = [[]]
    done = 0
    for block in blocks:
        weight = block[2]
        # A run ends where the next block would take it more than halfway past its share.
        if runs[-1] and len(runs) < parts and done + weight / 2 > total * len(runs) / parts:
            runs.append([])
        runs[-1].append(block)
        done += weight
    return runs + [[] for _ in range(outputs - len(runs))]


def table(folder, includes, blocks, part, parts):
    if part > 1 and not blocks:
        return f"// Written by tools/reflect: {folder} needs no part {part}.\n"
    of = f" (part {part} of {parts})" if parts > 1 else ""
    vias = [via for _, block_vias, _ in blocks for via in block_vias]
    return ("// Written by tools/reflect from the headers of " + folder + of + ".\n"
            + "".join(f'#include "{h}"\n' for h in includes)
            + '#include "core/lua/binding.h"\n\n'
            "namespace {\n\nusing namespace Embla::Binding;\n\n"
            + "".join(vias) + ("\n" if vias else "")
            + "[[maybe_unused]] const bool kRegistered = [] {\n"
            + "".join(text for text, _, _ in blocks)
            + "  return true;\n}();\n\n}  // namespace\n")


def write_if_changed(path, text):
    old = None
    if os.path.exists(path):
        with open(path) as f:
            old = f.read()
    if old != text:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w") as f:
            f.write(text)
        os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--output", required=True, action="append")
    parser.add_argument("--stamp", required=True)
    # The build names the headers, so that adding or removing one changes the command and runs it.
    parser.add_argument("--headers", default="")
    parser.add_argument("clang_args", nargs="*")
    args = parser.parse_args()

    ci.Config.set_library_file(LIBCLANG)
    folder = os.path.join(args.root, args.folder)
    headers = sorted(h for h in args.headers.split(",") if h) or sorted(
        os.path.join(folder, h) for h in os.listdir(folder) if h.endswith(".h"))
    includes = [os.path.relpath(h, args.root) for h in headers]
    source = "".join(f'#include "{h}"\n' for h in includes)
    clang_args = ["-x", "c++", "-std=c++20", "-DFARM_REFLECT", "-resource-dir", RESOURCE_DIR,
                  "-Wno-unknown-attributes"] + args.clang_args
    tu = ci.Index.create().parse("reflect_input.cpp", args=clang_args,
                                 unsaved_files=[("reflect_input.cpp", source)],
                                 options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
    problems = [d for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
    for d in problems:
        print(f"{d.location.file}:{d.location.line}: {d.spelling}", file=sys.stderr)
    if problems:
        sys.exit(1)

    work = Folder(os.path.realpath(args.root), args.folder, headers, tu)
    work.walk(tu.cursor)
    if work.errors:
        for e in work.errors:
            print(e, file=sys.stderr)
        sys.exit(1)

    runs = split(work.blocks, len(args.output))
    parts = sum(1 for run in runs if run) or 1
    for part, (output, blocks) in enumerate(zip(args.output, runs), start=1):
        write_if_changed(output, table(args.folder, includes, blocks, part, parts))
    with open(args.stamp, "w") as f:
        f.write("")


if __name__ == "__main__":
    main()
