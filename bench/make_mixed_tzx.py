#!/usr/bin/env python3
"""Writes a mixed TZX of about the given size (default 10 MiB) for whole-program timings of
listing and rewriting tapes: the rounds of bench/spectrum_bench.cpp (text, program, screen and
code with their headers, turbo and pure data, a pause) plus a pulse sequence and an archive
information block in each round.

usage: make_mixed_tzx.py OUT [SIZE_BYTES]
"""
import struct
import sys


def header(kind, length, param1, param2):
    h = bytearray(b" " * 17)
    h[0] = kind
    struct.pack_into("<HHH", h, 11, length, param1, param2)
    return bytes(h)


def data(n, seed):
    return bytes(((i * 131 + seed * 7) >> 3) & 0xFF for i in range(n))


def checksum(flag, body):
    value = flag
    for b in body:
        value ^= b
    return value


def framed(flag, body, long_length=False):
    size = len(body) + 2
    length = struct.pack("<I", size)[:3] if long_length else struct.pack("<H", size)
    return length + bytes([flag]) + body + bytes([checksum(flag, body)])


def standard(body, is_header):
    return b"\x10" + struct.pack("<H", 1000) + framed(0 if is_header else 255, body)


def text(block_id, value):
    raw = value.encode("ascii")
    return bytes([block_id, len(raw)]) + raw


def round_blocks(n):
    out = bytearray(text(0x30, "Part %d" % n))
    out += standard(header(0, 3000, 10, 2500), True) + standard(data(3000, n), False)
    out += standard(header(3, 6912, 16384, 32768), True) + standard(data(6912, n + 1), False)
    out += standard(header(3, 20000, 32768, 0), True) + standard(data(20000, n + 2), False)
    turbo = data(12000, n + 3)
    out += b"\x11" + struct.pack("<6HBH", 2000, 600, 700, 800, 1600, 3220, 8, 500)
    out += framed(255, turbo, long_length=True)
    pure = data(4000, n + 4)
    out += b"\x14" + struct.pack("<HHBH", 855, 1710, 8, 0) + struct.pack("<I", len(pure))[:3]
    out += pure
    out += b"\x13\x03" + struct.pack("<3H", 667, 735, 2168)
    title = ("Round %d" % n).encode("ascii")
    out += b"\x32" + struct.pack("<HB", 1 + 2 + len(title), 1) + bytes([0, len(title)]) + title
    out += b"\x20" + struct.pack("<H", 2000)
    return out


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    target = int(sys.argv[2]) if len(sys.argv) == 3 else 10 << 20
    tape = bytearray(b"ZXTape!\x1a\x01\x0d")
    n = 0
    while len(tape) < target:
        tape += round_blocks(n)
        n += 1
    with open(sys.argv[1], "wb") as f:
        f.write(tape)


if __name__ == "__main__":
    main()
