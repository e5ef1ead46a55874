#!/usr/bin/env python3
"""Writes platform/CompatibilityFolds.inc: the compatibility forms of Chinese
characters (Kangxi radicals, the radicals supplement's two with a unified
form, the Hangzhou numerals and the compatibility ideographs of both planes)
with the one unified ideograph each stands for, by Unicode's NFKC mapping.
PDF text and some input methods give these forms; the code pages hold only
the unified ideographs, so a conversion into a code page folds a form it
cannot store to its ideograph.

    scripts/compatibility_folds.py          rewrite the file
    scripts/compatibility_folds.py --check  exit 1 when the file differs
"""
import pathlib
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "platform" / "CompatibilityFolds.inc"
RANGES = [(0x2E80, 0x2EFF), (0x2F00, 0x2FDF), (0x3038, 0x303A), (0xF900, 0xFAFF), (0x2F800, 0x2FA1F)]


def rows():
    for first, last in RANGES:
        for code in range(first, last + 1):
            folded = unicodedata.normalize("NFKC", chr(code))
            if len(folded) == 1 and ord(folded) != code:
                yield code, ord(folded)


def text():
    lines = [
        "// Written by scripts/compatibility_folds.py (Unicode "
        + unicodedata.unidata_version
        + "); do not edit.",
        "// {compatibility form, unified ideograph}, by form.",
    ]
    lines += ["{0x%04X, 0x%04X}," % pair for pair in rows()]
    return "\n".join(lines) + "\n"


def main():
    if "--help" in sys.argv:
        print(__doc__)
        return 0
    if "--check" in sys.argv:
        return 0 if TARGET.read_text(encoding="utf-8") == text() else 1
    TARGET.write_text(text(), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
