"""What the killed-write runs share: pictures to import, and telling a whole file from one a kill cut short."""

import struct
import zlib


def png(width, height, seed, mix=(7, 3, 13)):
    """An RGB picture whose pixels are (x * a + y * b + seed * c) % 256, so each seed and run gives other bytes."""
    a, b, c = mix
    rows = b"".join(b"\x00" + bytes((x * a + y * b + seed * c) % 256 for x in range(width * 3)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def fnv1a(data):
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def whole_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    at = 8
    while at + 12 <= len(data):
        size, kind = struct.unpack(">I4s", data[at : at + 8])
        end = at + 12 + size
        if end > len(data) or zlib.crc32(data[at + 4 : end - 4]) != struct.unpack(">I", data[end - 4 : end])[0]:
            return False
        if kind == b"IEND":
            return end == len(data)
        at = end
    return False


def whole_share_file(data, magic):
    """A share file of that kind, its checksum over all but its last four bytes matching them."""
    return data[:4] == magic and len(data) >= 18 and struct.unpack("<I", data[-4:])[0] == fnv1a(data[:-4])
