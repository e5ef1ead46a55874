#!/usr/bin/env python3
"""Fails on an interface text written into the program's window code.

Windows take every text they show from the resource library (glossia/):
menus, toolbars, dialog captions and controls, messages. This check reads the
program's sources (all but the tests, the benchmarks and the three libraries)
and reports each string literal that looks like such a text:
  - anywhere, a literal holding Chinese (or other CJK) characters;
  - in the Qt code (every ui/ folder and platform/qt/), also an English
    literal that reads as words: two words with a blank between, a menu
    mnemonic (&F), a trailing "..." or ":", or a capitalised word, and any
    comment that quotes Chinese: the texts are kept once, in the library,
    and a comment names them by their number or their meaning.
Literals that are names, not texts (object names, settings keys, font
families, formats), are listed with their reason in InterfaceTextsAllowed.txt
beside this script, as "path: literal", or "path: *" for a file that holds
only names.

    CheckInterfaceTexts.py <tree root>
"""
import os
import pathlib
import re
import sys

CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")
WORDS = re.compile(r"[A-Za-z]{2,}[ ]+[A-Za-z]{2,}")
MNEMONIC = re.compile(r"&[A-Za-z]")
TRAILING = re.compile(r"[A-Za-z][ ]*(\.\.\.|:)$")
CAPITALISED = re.compile(r"^[A-Z][a-z]{2,}")
# Calls whose literal arguments are names, never shown.
NAME_CALLS = re.compile(
    r"(setObjectName|findChild|findChildren|property|setProperty|qWarning|qDebug|qCritical|qFatal|"
    r"Q_ASSERT|static_assert|ResourceSymbol|qputenv|qgetenv|qEnvironmentVariable\w*|"
    r"setStyleSheet|QMetaObject::invokeMethod|SIGNAL|SLOT|connect|inherits|GetInt|GetString|"
    r"WriteInt|WriteString|setShortcut|QKeySequence|QFont|setFamily|QtFontFamily|save|load)\s*\(\s*$"
)


def strip_comments(text, comments=None):
    """The text with comments blanked (newlines kept), strings untouched;
    comments, when given, receives (line number, comment) of each."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            if comments is not None:
                comments.append((text.count("\n", 0, i) + 1, text[i:j]))
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            if comments is not None:
                comments.append((text.count("\n", 0, i) + 1, text[i:j]))
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def looks_like_text(body, window_code):
    if CJK.search(body):
        return True
    if not window_code or not re.search(r"[A-Za-z]{2,}", body):
        return False
    return bool(WORDS.search(body) or MNEMONIC.search(body) or TRAILING.search(body) or CAPITALISED.match(body))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    allowed = set()
    allow_file = pathlib.Path(__file__).with_name("InterfaceTextsAllowed.txt")
    for line in allow_file.read_text(encoding="utf-8").splitlines():
        line = line.split("  #", 1)[0].rstrip()
        if line and not line.startswith("#"):
            allowed.add(line)
    files = []
    skipped = ("tests", "build", "bench", "glossia", "vorbix", "portwick", "cmake")
    for folder, subfolders, names in os.walk(root):
        here = pathlib.Path(folder)
        # Neither the skipped folders nor a build folder of any name (one
        # that holds a CMakeCache.txt) is walked: a build folder holds the
        # tests' folders, which only the tests may read.
        subfolders[:] = [
            name
            for name in subfolders
            if not (here == root and name in skipped) and not (here / name / "CMakeCache.txt").exists()
        ]
        for name in names:
            path = here / name
            rel = path.relative_to(root).as_posix()
            if path.suffix in (".cpp", ".h") and path.is_file():
                files.append((rel, path, "/ui/" in "/" + rel or rel.startswith("platform/qt/")))
    files.sort()
    found = 0
    for rel, path, window_code in files:
        comments = []
        text = strip_comments(path.read_text(encoding="utf-8"), comments)
        if window_code and f"{rel}: *" not in allowed:
            for number, comment in comments:
                if CJK.search(comment):
                    print(f"Chinese text in a comment of window code: {rel}:{number}: {comment.strip()[:60]}")
                    found += 1
        for number, line in enumerate(text.split("\n"), 1):
            if line.lstrip().startswith("#"):
                continue
            for m in LITERAL.finditer(line):
                body = m.group(1)
                if not looks_like_text(body, window_code):
                    continue
                if NAME_CALLS.search(line[: m.start()].rstrip().removesuffix("QStringLiteral(").rstrip()):
                    continue
                if f'{rel}: "{body}"' in allowed or f"{rel}: *" in allowed:
                    continue
                print(f'interface text in code: {rel}:{number}: "{body}"')
                found += 1
    if found:
        print(f"{found} interface text(s) written in code; they belong to the resource library")
        return 1
    print(f"no interface text in the code of {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
