#!/usr/bin/env python3
"""Shows a transparent PNG as a page of one colour would: lays an 8-bit
RGBA PNG (as persplot-cli writes with --background=none) over the colour
and writes the result as an RGB PNG. Python's standard library alone, so
that the check is independent of the program's own PNG code.

    scripts/compose-on-page.py IN.png '#rrggbb' OUT.png
"""
import struct
import sys
import zlib


def read_rgba(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type != 6 or interlace != 0:
        sys.exit(f"{path}: not an 8-bit RGBA PNG without interlacing")
    raw, stride, rows, previous = zlib.decompress(idat), 4 * width, [], None
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        above = previous or bytearray(stride)
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            corner = above[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + above[i]) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + above[i]) // 2) & 255
            elif kind == 4:
                p = left + above[i] - corner
                pa, pb, pc = abs(p - left), abs(p - above[i]), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (
                    above[i] if pb <= pc else corner)
                row[i] = (row[i] + guess) & 255
        rows.append(row)
        previous = row
    return width, height, rows


def write_rgb(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body)))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                             0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4 or len(sys.argv[2]) != 7 or sys.argv[2][0] != "#":
        sys.exit(__doc__)
    source, page, target = sys.argv[1], sys.argv[2], sys.argv[3]
    background = [int(page[k:k + 2], 16) for k in (1, 3, 5)]
    width, height, rows = read_rgba(source)
    composed = []
    for row in rows:
        out = bytearray(3 * width)
        for x in range(width):
            alpha = row[4 * x + 3]
            for c in range(3):
                out[3 * x + c] = (row[4 * x + c] * alpha +
                                  background[c] * (255 - alpha) + 127) // 255
        composed.append(out)
    write_rgb(target, width, height, composed)


if __name__ == "__main__":
    main()
