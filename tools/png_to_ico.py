#!/usr/bin/python3
"""Wraps a PNG picture in a Windows icon file: one image, stored as PNG, which
Windows reads as it is. Usage: png_to_ico.py PICTURE.png ICON.ico"""

import struct
import sys


def main(png_path, ico_path):
    png = open(png_path, "rb").read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit(f"{png_path}: not a PNG picture")
    width, height = struct.unpack(">II", png[16:24])
    if width > 256 or height > 256:
        sys.exit(f"{png_path}: an icon is at most 256 x 256")
    # The header: reserved, type 1 (icon), one image. The entry: the size
    # (0 means 256), no palette, one plane, 32 bits, the data's size and place.
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(ico_path, "wb") as icon:
        icon.write(header + entry + png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
