#!/usr/bin/env python3
"""Writes src/core/code_page_tables.cpp: the Unicode characters of the bytes
0x80 to 0xFF in each Windows code page Kelmora supports, from Python's own
codecs. A byte the page leaves undefined is written as 0. Run it after a
change to the list of pages and commit the result."""

from pathlib import Path

CODE_PAGES = [1250, 1251, 1252, 1253, 1254, 1257]
TARGET = Path(__file__).resolve().parent.parent / "src" / "core" / "code_page_tables.cpp"


def upper_half(code_page):
    characters = []
    for byte in range(0x80, 0x100):
        try:
            characters.append(ord(bytes([byte]).decode(f"cp{code_page}")))
        except UnicodeDecodeError:
            characters.append(0)
    return characters


def table_text(code_page):
    values = [f"0x{c:04X}" for c in upper_half(code_page)]
    rows = [", ".join(values[i:i + 8]) for i in range(0, 128, 8)]
    body = ",\n    ".join(rows)
    return f"const UpperHalf kCodePage{code_page} = {{{{\n    {body},\n}}}};\n"


def main():
    parts = [
        "// Written by tools/make_code_pages.py from Python's codecs; do not edit.\n",
        '#include "encodings.h"\n\nnamespace {\n\n',
        "\n".join(table_text(code_page) for code_page in CODE_PAGES),
        "\n}  // namespace\n\nconst UpperHalf *CodePageUpperHalf(int code_page)\n{\n    switch (code_page) {\n",
        "".join(f"    case {code_page}: return &kCodePage{code_page};\n" for code_page in CODE_PAGES),
        "    default: return nullptr;\n    }\n}\n",
    ]
    TARGET.write_text("".join(parts))


if __name__ == "__main__":
    main()
