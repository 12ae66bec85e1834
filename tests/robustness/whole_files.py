"""What the killed-write runs share: pictures to import, the kills themselves, and telling a whole file from one a kill
cut short."""

import os
import struct
import subprocess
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


def killed_sessions(driver, killer, profile, script, kills, session, broken_files):
    """Plays `session(run)` once for each (part of a path, write number) of `kills` on the same profile, killed by the
    preloaded library halfway through that write; what went wrong: a session that never made the write, and whatever
    `broken_files()` finds after each kill."""
    failures = []
    for run, (part, at) in enumerate(kills):
        script.write_text(session(run))
        # A sanitized build wants its own runtime first; the preloaded library comes before it.
        env = dict(os.environ, LD_PRELOAD=killer, KELSA_KILL_WRITING=part, KELSA_KILL_AT=str(at),
                   ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
        game = subprocess.run([driver, "--data", str(profile), str(script)], env=env, capture_output=True, text=True)
        what = f"write {at} of {part!r}"
        if game.returncode != -9:
            failures.append(f"{what}: the session ended without that write: " + (game.stdout + game.stderr)[-2000:])
            continue
        print(f"killed halfway through {what}")
        failures += [f"after {what}: {broken}" for broken in broken_files()]
    return failures


def broken_pictures(data):
    """The same share file with each picture cut to its header and filled with rubbish, and its checksum made anew."""
    at = 6
    at += 8 + int.from_bytes(data[at:at + 4], "little")
    count = int.from_bytes(data[at:at + 4], "little")
    at += 4
    out = bytearray(data[:at])
    for _ in range(count):
        start, size, shift = at, 0, 0
        while True:
            byte = data[at]
            at += 1
            size |= (byte & 0x7F) << shift
            shift += 7
            if not byte & 0x80:
                break
        at += size
        out += data[start:at]
        length = int.from_bytes(data[at:at + 4], "little")
        picture = data[at + 4:at + 4 + length]
        at += 4 + length
        broken = picture[:24] + b"\x5a" * max(length - 24, 16)
        out += len(broken).to_bytes(4, "little") + broken
    out += data[at:-4]
    return bytes(out) + fnv1a(bytes(out)).to_bytes(4, "little")
