#!/usr/bin/env python3
"""Checks that file-local names stay unique within each target.

Every target compiles its sources in unity batches: what a source file
declares at namespace scope is seen by every file after it in its batch. A
name that two files of one target keep to themselves (an anonymous
namespace, static, a constant, a type, an alias, a macro) is one name in a
batch that holds both. When both have the same signature the build fails;
when they differ, a call in one file may silently pick the other file's
overload. The same holds for a file-local name and a name that a header
declares in the same namespace, when another file of the target includes
that header and the file itself does not: in a batch the two meet. Which
files share a batch changes as files are added, so this check looks at the
whole target.

Usage: CheckUnityNames.py SOURCES_FILE [INCLUDE_DIR...]
SOURCES_FILE holds one target per line: "<target>\t<source>;<source>;..."
(a relative path is taken from the folder of SOURCES_FILE). The project's
headers are found from the including file's folder, then from each
INCLUDE_DIR. Every clash is printed as
"unity name clash: <target>: <name>: <files>"; any clash fails the run.
"""
import os
import re
import sys

KEYWORDS = {
    "if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "static_assert", "operator",
    "const", "constexpr", "static", "inline", "struct", "class", "enum", "union", "template", "typename",
    "namespace", "using", "friend", "virtual", "explicit", "noexcept", "override", "final", "auto", "void",
}


ALLOWED = {"PrintTo"}


def strip_comments_and_literals(text):
    """The text with comments, string and character literals blanked out."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            i = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""')
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(statement):
    """The name a namespace-scope declaration or definition introduces."""
    s = re.sub(r"\s+", " ", statement).strip()
    s = re.sub(r"^(template ?<[^{};]*?> ?)+", "", s)
    if not s or s.startswith("#") or s.startswith("namespace") or s.startswith("using namespace"):
        return []
    m = re.match(r"using (\w+) ?=", s)
    if m:
        return [m.group(1)]
    if re.match(r"using ", s) or s.startswith("extern") or s.startswith("static_assert"):
        return []
    m = re.match(r"(?:enum (?:class |struct )?|struct |class |union )(?:\[\[[^\]]*\]\] )?(\w+)( ?(?:<|::))?", s)
    if m:
        # A member class defined out of its class, or a specialisation, names
        # nothing new.
        return [] if m.group(2) else [m.group(1)]
    head = s
    # A function: the name right before the first parenthesis of the declarator.
    eq = head.find("=")
    par = head.find("(")
    if par >= 0 and (eq < 0 or par < eq):
        before = head[:par].rstrip()
        m = re.search(r"(~?\w+)$", before)
        if not m or m.group(1) in KEYWORDS or re.search(r"operator\s*\S*$", before):
            return []
        name = m.group(1)
        if re.fullmatch(r"[A-Z][A-Z0-9_]*", name):  # a macro: TEST, Q_DECLARE_...
            return []
        if "::" in before[-len(name) - 2:]:  # a member defined out of its class
            return []
        return [name]
    # Variables: each declarator of the statement, up to '=', '{' or '['.
    names = []
    depth = 0
    part = ""
    parts = []
    for ch in head:
        if ch in "<([{":
            depth += 1
        elif ch in ">)]}":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(part)
            part = ""
        else:
            part += ch
    parts.append(part)
    for k, p in enumerate(parts):
        p = re.split(r"[={\[]", p, 1)[0].strip()
        m = re.search(r"(\w+)$", p)
        if m and m.group(1) not in KEYWORDS and not (k == 0 and p == m.group(1) and len(parts) == 1):
            names.append(m.group(1))
        elif m and k > 0:
            names.append(m.group(1))
    return names


def without_macros(statement):
    """A statement without the macros that stand before it without a
    semicolon of their own (QV_END_STRING_TABLE class ...)."""
    return re.sub(r"^(?:[A-Z][A-Z0-9_]*(?: ?\([^()]*\))? )+(?=\w)", "", re.sub(r"\s+", " ", statement).strip())


def is_function(statement):
    """Whether a namespace-scope statement declares or defines a function."""
    s = re.sub(r"^(template ?<[^{};]*?> ?)+", "", re.sub(r"\s+", " ", statement).strip())
    eq, par = s.find("="), s.find("(")
    return par >= 0 and (eq < 0 or par < eq) and not re.match(r"(?:enum|struct|class|union|using)\b", s)


def kept_to_the_file(statement, in_anon, body):
    """Whether a namespace-scope statement of a source file introduces a name
    that the files after it in a unity batch see as well as their own: what is
    file-local (an anonymous namespace, static, a constant), and the types,
    aliases and inline definitions that a source file keeps to itself."""
    st = re.sub(r"\s+", " ", statement).strip()
    if in_anon or re.match(r"(\[\[[^\]]*\]\] )?(\w+ )*static ", st + " "):
        return True
    templated = re.match(r"template ?<", st) is not None
    st = re.sub(r"^(template ?<[^{};]*?> ?)+", "", st)
    if re.match(r"using \w+ ?=|typedef ", st):
        return True
    if body and re.match(r"(?:enum|struct|class|union)\b", st):
        return True
    if body and (templated or re.match(r"(?:inline|constexpr|consteval) ", st)):
        return True
    # A constant at namespace scope has internal linkage.
    return not is_function(st) and re.match(r"(?:inline )?(?:const|constexpr) ", st) is not None


def namespace_names(path, every=False):
    """A map from each name a file introduces at namespace scope ("ns::name",
    "#MACRO" for a macro) to the normalised text of its declaration. For a
    source file, the names it keeps to itself (kept_to_the_file); with every,
    for a header, every name it declares."""
    return parse(path, every)[0]


def parse(path, every=False):
    """namespace_names, and the file's using-directives: a list of (the
    namespace the directive stands in, the namespace it names as written,
    whether it stands at namespace scope, where it lasts to the batch's end)."""
    directives = []
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return {}, directives
    text = strip_comments_and_literals(text)
    names = {}
    # A macro defined in a source file lives on into the files after it.
    undefined = set(re.findall(r"^\s*#\s*undef\s+(\w+)", text, re.M))
    for macro in re.findall(r"^\s*#\s*define\s+(\w+)", text, re.M):
        if macro not in undefined:
            names["#" + macro] = "#define " + macro
    text = "\n".join(line for line in text.split("\n") if not line.lstrip().startswith("#"))

    def scope():
        return "::".join(name for kind, name in stack if kind == "ns")

    def add(statement, body=False):
        # A definition's text ends in " {".
        for name in declared_name(statement):
            names[scope() + "::" + name] = re.sub(r"\s+", " ", statement).strip() + (" {" if body else "")

    # The stack of what each open brace is: 'ns' (named namespace), 'anon',
    # or 'other' (a class, function, initializer...).
    stack = []
    statement = ""
    namespace_scope, in_anon = True, False
    position = 0
    # Only braces and semicolons change the state; the text between two of
    # them is one piece of a statement.
    for match in re.finditer(r"[{};]", text):
        i, c = match.start(), match.group()
        piece = text[position:i]
        position = i + 1
        if c == ";":
            directive = re.fullmatch(r"\s*using\s+namespace\s+([\w:]+)\s*", piece)
            if directive:
                directives.append((scope(), directive.group(1), namespace_scope))
        if namespace_scope:
            statement += piece
        if c == "{":
            st = without_macros(statement)
            ns = re.fullmatch(r"(?:inline )?namespace ?([\w:]*)( ?\[\[[^\]]*\]\])?", st)
            unscoped_enum = re.fullmatch(r"enum( \w+)?( ?: ?[\w:]+)?", st)
            if namespace_scope and ns and not ns.group(1):
                stack.append(("anon", ""))
            elif namespace_scope and ns:
                stack.append(("ns", ns.group(1)))
            elif namespace_scope and re.fullmatch(r'extern ""', st):
                stack.append(("extern", ""))
            elif namespace_scope and unscoped_enum:
                # An enumeration that is not scoped: its enumerators are names
                # of the enclosing namespace, seen by every file of the batch.
                if unscoped_enum.group(1):
                    add(st, True)
                end = text.find("}", i)
                for enumerator in re.findall(r"(\w+)\s*(?:=[^,]*)?(?:,|$)", text[i + 1 : end]):
                    names[scope() + "::" + enumerator] = "enumerator " + enumerator
                stack.append(("other", ""))
            else:
                test = re.fullmatch(r"(?:TYPED_)?TEST(?:_F|_P)? ?\( ?(\w+) ?, ?(\w+) ?\)", st)
                if namespace_scope and test:
                    # GoogleTest's class of the test, a name of this namespace.
                    names[scope() + "::" + test.group(1) + "_" + test.group(2) + "_Test"] = st
                elif namespace_scope and st and (every or kept_to_the_file(st, in_anon, True)):
                    add(st, True)
                stack.append(("other", ""))
            statement = ""
        elif c == "}":
            if stack:
                stack.pop()
            statement = ""
        elif namespace_scope:
            st = without_macros(statement)
            if st and (every or kept_to_the_file(st, in_anon, False)):
                add(st)
            statement = ""
        namespace_scope = all(kind in ("ns", "anon", "extern") for kind, _ in stack)
        in_anon = any(kind == "anon" for kind, _ in stack)
    return names, directives


def included_headers(path, include_dirs, cache):
    """The project headers a file includes, directly or through other headers:
    the quoted includes found from the file's folder or an include folder."""
    if path in cache:
        return cache[path]
    cache[path] = set()
    found = set()
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return found
    for name in re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.M):
        for folder in [os.path.dirname(path)] + include_dirs:
            candidate = os.path.normpath(os.path.join(folder, name))
            if os.path.isfile(candidate):
                found.add(candidate)
                found |= included_headers(candidate, include_dirs, cache)
                break
    cache[path] = found
    return found


def scope_of(name):
    return name.rsplit("::", 1)[0]


def resolve_namespace(where, written, known):
    """The namespace a using-directive written inside `where` names: the
    innermost enclosing namespace that holds one of that name."""
    parts = where.split("::") if where else []
    for k in range(len(parts), -1, -1):
        candidate = "::".join(parts[:k] + [written.lstrip(":")])
        if candidate in known:
            return candidate
    return None


def common_scope(a, b):
    """The innermost namespace that holds both namespaces."""
    common = []
    for x, y in zip(a.split("::"), b.split("::")):
        if x != y:
            break
        common.append(x)
    return "::".join(common)


def compatible(first, second):
    """Whether two declarations of one name may stand in one translation
    unit: the same alias twice, or a class declared before its definition."""
    if first == second and (first.startswith("using ") or first.startswith("class ") or first.startswith("struct ")):
        return True
    forward = re.compile(r"(?:class|struct) \w+$")
    return bool(forward.match(first) or forward.match(second)) and \
        re.match(r"(?:class|struct) ", first) is not None and re.match(r"(?:class|struct) ", second) is not None


def main():
    sources_file = sys.argv[1]
    base = os.path.dirname(os.path.abspath(sources_file))
    include_dirs = [os.path.abspath(d) for d in sys.argv[2:]]
    include_cache = {}
    parsed = {}

    def names_of(path, every):
        if (path, every) not in parsed:
            parsed[(path, every)] = parse(path, every)
        return parsed[(path, every)]

    clashes = 0

    def report(target, name, *paths):
        nonlocal clashes
        print(f"unity name clash: {target}: {name}: {' '.join(paths)}")
        clashes += 1

    for line in open(sources_file, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or "\t" not in line:
            continue
        target, sources = line.split("\t", 1)
        srcs = sorted(set(os.path.normpath(os.path.join(base, s)) for s in sources.split(";")
                          if s.endswith((".cpp", ".cc", ".c"))))
        local = {src: names_of(src, False)[0] for src in srcs}
        owners = {}
        for src in srcs:
            for name, statement in local[src].items():
                owners.setdefault(name, []).append((src, statement))
        for name, defs in sorted(owners.items()):
            files = [f for f, _ in defs]
            # GoogleTest finds its printers by overloading one name; the same
            # alias of the same type may be declared any number of times.
            if name.rsplit("::", 1)[-1] in ALLOWED or (all(st.startswith("using ") for _, st in defs) and len({st for _, st in defs}) == 1):
                continue
            if len(files) > 1:
                report(target, name, *files)

        # A file-local name against the names of the headers that other files
        # of the target include and the file itself does not.
        headers = {src: included_headers(src, include_dirs, include_cache) for src in srcs}
        every_header = sorted(set().union(*headers.values())) if headers else []
        declared = {header: names_of(header, True)[0] for header in every_header}
        for src in srcs:
            for header in every_header:
                if header in headers[src]:
                    continue
                for name in sorted(set(local[src]) & set(declared[header])):
                    mine, theirs = local[src][name], declared[header][name]
                    if name.rsplit("::", 1)[-1] in ALLOWED or compatible(mine, theirs):
                        continue
                    report(target, name, src, header)

        # Two headers that declare one name differently and that no file of
        # the target includes together: a batch may be the first to.
        by_name = {}
        for header in every_header:
            for name, statement in declared[header].items():
                by_name.setdefault(name, []).append((header, statement))
        for name, defs in sorted(by_name.items()):
            if name.startswith("#") or name.rsplit("::", 1)[-1] in ALLOWED:
                continue
            for k, (first, st1) in enumerate(defs):
                for second, st2 in defs[k + 1 :]:
                    # Functions that the headers only declare are the
                    # library's overloads; inline ones may meet ambiguously.
                    declarations = [is_function(st) and not st.endswith("{") for st in (st1, st2)]
                    if compatible(st1, st2) or all(declarations):
                        continue
                    together = any(first in h and second in h for h in headers.values())
                    if not together and first not in include_cache.get(second, ()) and \
                            second not in include_cache.get(first, ()):
                        report(target, name, first, second)

        # The names of every namespace, from the target's headers and sources.
        universe = {}
        for table in list(declared.values()) + list(local.values()):
            for name in table:
                if not name.startswith("#"):
                    universe.setdefault(scope_of(name), {})[name.rsplit("::", 1)[-1]] = table[name]
        known = set(universe)
        # A using-directive brings the names of a namespace into the scope
        # that holds both it and the directive. A name that the file uses
        # unqualified and declares nowhere itself finds there the name that
        # another file keeps to itself, or the same name that another file's
        # directive at namespace scope brings in for the rest of the batch.
        brought = []
        for src in srcs:
            for where, written, lasting in sorted(set(names_of(src, False)[1])):
                namespace = resolve_namespace(where, written, known)
                if namespace is not None:
                    brought.append((src, namespace, common_scope(where, namespace), lasting, written))
        for src, namespace, into, _, written in brought:
            text = strip_comments_and_literals(open(src, encoding="utf-8", errors="replace").read())
            used = set(re.findall(r"(?<![\w:.>])(\w+)", text)) & set(universe[namespace])
            for short in sorted(used - ALLOWED):
                if into + "::" + short in local[src]:
                    continue
                mine = universe[namespace][short]
                for other in srcs:
                    name = into + "::" + short
                    if other != src and name in local[other] and not compatible(local[other][name], mine):
                        report(target, name, other, f"{src} (using namespace {written})")
                for other, namespace2, into2, lasting, written2 in brought:
                    if other != src and lasting and into2 == into and namespace2 != namespace and \
                            short in universe[namespace2] and not compatible(universe[namespace2][short], mine):
                        report(target, into + "::" + short, f"{other} (using namespace {written2})",
                               f"{src} (using namespace {written})")
    if clashes:
        print(f"{clashes} file-local name(s) that meet another of the same name in a unity batch")
        return 1
    print("file-local names are unique within every target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
