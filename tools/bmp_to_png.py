#!/usr/bin/python3
"""Turns an uncompressed 24-bit BMP picture into a PNG, with nothing but the
standard library. Usage: bmp_to_png.py PICTURE.bmp PICTURE.png"""

import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main(bmp_path, png_path):
    bmp = open(bmp_path, "rb").read()
    if bmp[:2] != b"BM":
        sys.exit(f"{bmp_path}: not a BMP picture")
    offset, = struct.unpack("<I", bmp[10:14])
    width, height, _, bits, compression = struct.unpack("<iiHHI", bmp[18:34])
    if bits != 24 or compression != 0:
        sys.exit(f"{bmp_path}: only uncompressed 24-bit pictures")
    row = (width * 3 + 3) // 4 * 4
    # BMP keeps its rows bottom-up, each pixel as blue, green, red.
    rows = []
    for y in range(abs(height)):
        source = height - 1 - y if height > 0 else y
        start = offset + source * row
        pixels = bytearray(bmp[start:start + width * 3])
        pixels[0::3], pixels[2::3] = pixels[2::3], pixels[0::3]
        rows.append(b"\0" + bytes(pixels))
    header = struct.pack(">IIBBBBB", width, abs(height), 8, 2, 0, 0, 0)
    with open(png_path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
