#!/usr/bin/env python3
"""Writes seeds for run_fuzz: the other targets' seeds two to four at a time,
in the layout run_fuzz.cpp reads (a settings byte, then for each input a kind
byte, a length byte counting 16-byte units, and the bytes, padded).

    make_run_seeds.py <fuzz seeds folder> <output folder>"""
import itertools
import pathlib
import sys

# The kinds of run_fuzz.cpp: UTF-8 AAF, code-page AAF, QCK, Talmiron,
# Morinus, a folder of chart files.
KINDS = {"aaf": [0, 1], "qck": [2], "talmiron": [3, 5], "morinus": [4, 5]}


def entry(kind, data):
    data = data[:255 * 16]
    units = (len(data) + 15) // 16
    return bytes([kind, units]) + data.ljust(units * 16, b"\r")


def main():
    seeds, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    inputs = []
    for folder, kinds in KINDS.items():
        for path in sorted((seeds / folder).iterdir()):
            for kind in kinds:
                inputs.append((kind, path.read_bytes()))
    count = 0
    for first, second in itertools.combinations(range(len(inputs)), 2):
        settings = count % 256
        seed = bytes([settings]) + entry(*inputs[first]) + entry(*inputs[second])
        (output / f"run_{count:04}").write_bytes(seed)
        count += 1
        if count == 200:
            break


if __name__ == "__main__":
    main()
