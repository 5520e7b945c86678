#!/usr/bin/python3
"""The Linux and the Windows kelmora-convert on the same inputs, to every
target in both modes, and once fixing zones: every output must hold the same
bytes, and the zone check must find the same. Units named
after the clock ("talmiron", "morinus", "alldata" and a number) are matched by their
contents; Windows lists names in lower case, so names are compared so.

Usage: same_bytes_check.py LINUX_CONVERT WINDOWS_CONVERT WINE INPUT_FOLDER...
The Windows program runs under WINE, which must reach the paths as Z:."""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

TARGETS = ["aaf", "qck", "num", "csv", "hor"]
# Morinus files hold their texts as Unicode, so the code page matters there.
CODE_PAGES = {"hor": [[], ["--code-page", "1251"]]}
CLOCK_NAMED = re.compile(r"^(talmiron|morinus|alldata)\d+")


def windows_path(path):
    return "Z:" + str(path)


def cases():
    """The options of each run: every target in both modes, and a run that
    fixes zones, which each program answers from the time-zone data it
    carries."""
    for target in TARGETS:
        for mode in ([], ["--all-in-one"]):
            for code_page in CODE_PAGES.get(target, [[]]):
                yield ["--to", target] + mode + code_page
    yield ["--to", "aaf", "--all-in-one", "--fix-zones"]


def check_lines(stderr):
    """The summary lines of the checks and the zones, which name no path."""
    return [line for line in stderr.decode("utf-8", "replace").splitlines()
            if line.startswith(("Check:", "Zones:"))]


def outputs(folder):
    """Every output file below `folder`: its name in lower case, the clock's
    number taken out, mapped to its bytes."""
    found = {}
    for path in sorted(folder.rglob("*")):
        if path.is_file():
            name = CLOCK_NAMED.sub(r"\1N", str(path.relative_to(folder)).lower())
            found[name] = path.read_bytes()
    return found


def main(linux_convert, windows_convert, wine, *input_folders):
    inputs = sorted(str(path) for folder in input_folders for path in Path(folder).rglob("*")
                    if path.suffix.lower() in (".aaf", ".qck", ".hor"))
    differences = []
    with tempfile.TemporaryDirectory() as scratch:
        for options in cases():
            case = " ".join(options)
            linux_out = Path(scratch, "linux", case.replace(" ", ""))
            windows_out = Path(scratch, "windows", case.replace(" ", ""))
            linux_out.mkdir(parents=True)
            windows_out.mkdir(parents=True)
            options = ["--quiet"] + options
            linux = subprocess.run([linux_convert] + options + ["--output-dir", str(linux_out)] + inputs,
                                   capture_output=True)
            windows = subprocess.run([wine, windows_convert] + options +
                                     ["--output-dir", windows_path(windows_out)] +
                                     [windows_path(path) for path in inputs], capture_output=True)
            if linux.returncode != windows.returncode:
                differences.append(f"{case}: exit status {linux.returncode} on Linux, "
                                   f"{windows.returncode} on Windows")
            if check_lines(linux.stderr) != check_lines(windows.stderr):
                differences.append(f"{case}: the checks differ: {check_lines(linux.stderr)} on Linux, "
                                   f"{check_lines(windows.stderr)} on Windows")
            linux_files = outputs(linux_out)
            windows_files = outputs(windows_out)
            if not linux_files:
                differences.append(f"{case}: no output at all")
            if linux_files.keys() != windows_files.keys():
                differences.append(f"{case}: outputs differ: only on Linux "
                                   f"{sorted(linux_files.keys() - windows_files.keys())}, only on Windows "
                                   f"{sorted(windows_files.keys() - linux_files.keys())}")
            for name in sorted(linux_files.keys() & windows_files.keys()):
                if linux_files[name] != windows_files[name]:
                    differences.append(f"{case}: {name} differs")
            print(f"{case}: {len(linux_files)} outputs compared")
    for difference in differences:
        print(difference, file=sys.stderr)
    return 1 if differences else 0


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
