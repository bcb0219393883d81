#!/usr/bin/env python3
"""Packs PNGs tighter than the bakers' encoder does: its deflate has only fixed Huffman codes, so
the image data is inflated and deflated again at zlib's strongest level. The pixels do not change.
    repack_png.py IN OUT.cpp        every PNG byte array in a baker's C++ output (embed_writer.h's layout)
    repack_png.py FILE.png...       the files themselves, in place
"""
import os
import re
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
ARRAY = re.compile(r"(const unsigned char \w+\[\] = \{)([0-9,\s]*)(\};)")


def chunks(png):
    pos = len(SIGNATURE)
    while pos + 8 <= len(png):
        (length,) = struct.unpack(">I", png[pos:pos + 4])
        kind = png[pos + 4:pos + 8]
        yield kind, png[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def deflate(data):
    best = None
    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED):
        c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, strategy)
        out = c.compress(data) + c.flush()
        if best is None or len(out) < len(best):
            best = out
    return best


def repack(png):
    """The same picture as `png` in as few bytes as this can make it (`png` itself if not smaller)."""
    if not png.startswith(SIGNATURE):
        return png
    parts = list(chunks(png))
    idat = b"".join(data for kind, data in parts if kind == b"IDAT")
    try:
        raw = zlib.decompress(idat)
    except zlib.error:
        return png
    out = [SIGNATURE]
    for kind, data in parts:
        if kind == b"IDAT":
            if idat is not None:
                out.append(chunk(b"IDAT", deflate(raw)))
                idat = None
        else:
            out.append(chunk(kind, data))
    packed = b"".join(out)
    return packed if len(packed) < len(png) else png


def byte_lines(data):
    return "".join(("\n" if i % 24 == 0 else "") + str(b) + "," for i, b in enumerate(data)) + "\n"


def repack_cpp(text):
    def one(m):
        data = bytes(int(v) for v in m.group(2).split(",") if v.strip())
        return m.group(1) + byte_lines(repack(data)) + m.group(3)
    return ARRAY.sub(one, text)


def main(args):
    if len(args) == 2 and args[1].endswith(".cpp"):
        with open(args[0], encoding="utf-8") as f:
            text = repack_cpp(f.read())
        partial = args[1] + ".part"
        with open(partial, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(partial, args[1])
        return 0
    if not args or not all(a.endswith(".png") for a in args):
        sys.exit(__doc__)
    for path in args:
        with open(path, "rb") as f:
            png = f.read()
        packed = repack(png)
        if packed is not png:
            with open(path + ".part", "wb") as f:
                f.write(packed)
            os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
