#!/usr/bin/env python3
"""Checks that file-local names stay unique within each target.

Every target compiles its sources in unity batches: a name that two files of
one target define in an anonymous namespace (or as static) is one name in a
batch that holds both. When both have the same signature the build fails;
when they differ, a call in one file may silently pick the other file's
overload. Which files share a batch changes as files are added, so this
check looks at the whole target.

Usage: CheckUnityNames.py SOURCES_FILE
SOURCES_FILE holds one target per line: "<target>\t<source>;<source>;...".
Every clash is printed as "unity name clash: <target>: <name>: <files>";
any clash fails the run.
"""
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
    m = re.match(r"(?:enum (?:class |struct )?|struct |class |union )(?:\[\[[^\]]*\]\] )?(\w+)", s)
    if m:
        return [m.group(1)]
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
    return [n for n in names if not re.fullmatch(r"[A-Z][A-Z0-9_]*", n)]


def file_local_names(path):
    """Names defined in the file's anonymous namespaces or as static at namespace
    scope: a map from each name to the normalised text of its declaration."""
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return {}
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

    def add(statement):
        for name in declared_name(statement):
            names[scope() + "::" + name] = re.sub(r"\s+", " ", statement).strip()

    # The stack of what each open brace is: 'ns' (named namespace), 'anon',
    # or 'other' (a class, function, initializer...).
    stack = []
    statement = ""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        namespace_scope = all(kind in ("ns", "anon", "extern") for kind, _ in stack)
        in_anon = any(kind == "anon" for kind, _ in stack)
        if c == "{":
            st = statement.strip()
            ns = re.fullmatch(r"(?:inline )?namespace ?([\w:]*)( ?\[\[[^\]]*\]\])?", st)
            if namespace_scope and ns and not ns.group(1):
                stack.append(("anon", ""))
            elif namespace_scope and ns:
                stack.append(("ns", ns.group(1)))
            elif namespace_scope and re.fullmatch(r'extern ""', st):
                stack.append(("extern", ""))
            elif namespace_scope and re.fullmatch(r"enum( ?: ?[\w:]+)?", st):
                # An unnamed enumeration: its enumerators are names of the
                # enclosing namespace, seen by every file of the batch.
                end = text.find("}", i)
                for enumerator in re.findall(r"(\w+)\s*(?:=[^,]*)?(?:,|$)", text[i + 1 : end]):
                    names[scope() + "::" + enumerator] = "enumerator " + enumerator
                i = end
                statement = ""
                continue
            else:
                if namespace_scope and st and (in_anon or re.match(r"(\w+ )*static ", st + " ")):
                    add(st)
                stack.append(("other", ""))
            statement = ""
        elif c == "}":
            if stack:
                stack.pop()
            if all(kind in ("ns", "anon", "extern") for kind, _ in stack):
                statement = ""
        elif c == ";":
            if namespace_scope:
                st = statement.strip()
                if st and (in_anon or re.match(r"static ", st)):
                    add(st)
                statement = ""
            else:
                statement += c
        else:
            if namespace_scope:
                statement += c
        i += 1
    return names


def main():
    clashes = 0
    for line in open(sys.argv[1], encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or "\t" not in line:
            continue
        target, sources = line.split("\t", 1)
        owners = {}
        for src in sorted(set(s for s in sources.split(";") if s.endswith((".cpp", ".cc", ".c")))):
            for name, statement in file_local_names(src).items():
                owners.setdefault(name, []).append((src, statement))
        for name, defs in sorted(owners.items()):
            files = [f for f, _ in defs]
            # GoogleTest finds its printers by overloading one name; the same
            # alias of the same type may be declared any number of times.
            if name.rsplit("::", 1)[-1] in ALLOWED or (all(st.startswith("using ") for _, st in defs) and len({st for _, st in defs}) == 1):
                continue
            if len(files) > 1:
                print(f"unity name clash: {target}: {name}: {' '.join(files)}")
                clashes += 1
    if clashes:
        print(f"{clashes} file-local name(s) defined in more than one file of a target")
        return 1
    print("file-local names are unique within every target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
