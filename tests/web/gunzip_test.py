#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""The page's own inflater (gui/vcl/web/gunzip.js) under Node.js.

    gunzip_test.py NODE GUNZIP.js [PAGE.html]

Every kind of block zlib writes (stored, fixed and dynamic Huffman codes,
each of its strategies and levels, flushes between blocks, the longest
match and the farthest distance), the header's optional fields, and
hand-made members that must be refused (each with the reason given); with
PAGE.html the WebAssembly the page carries too, against Python's gzip.
"""
import base64
import gzip
import json
import os
import random
import re
import struct
import subprocess
import sys
import zlib

HARNESS = r"""
const fs = require("fs"), vm = require("vm");
vm.runInThisContext(fs.readFileSync(process.argv[1], "utf8"), {filename: process.argv[1]});
const cases = JSON.parse(fs.readFileSync(0, "utf8"));
const results = cases.map(packed => {
  try { return {data: Buffer.from(gunzip(new Uint8Array(Buffer.from(packed, "base64")))).toString("base64")}; }
  catch (error) { return {error: String(error.message)}; }
});
process.stdout.write(JSON.stringify(results));
"""


class Bits:
    """A deflate stream written bit by bit, least significant first."""

    def __init__(self):
        self.value, self.count = 0, 0

    def put(self, value, n):
        self.value |= value << self.count
        self.count += n
        return self

    def huffman(self, code, n):
        """A Huffman code, its most significant bit first (RFC 1951, 3.1.1)."""
        return self.put(int(format(code, "0%db" % n)[::-1], 2), n)

    def bytes(self):
        return self.value.to_bytes((self.count + 7) // 8, "little")


def member(deflated, data=b"", flags=0, header_fields=b"", crc=None, size=None):
    """A gzip member around `deflated`, its trailer for `data` unless given."""
    head = bytes([0x1f, 0x8b, 8, flags, 0, 0, 0, 0, 0, 255]) + header_fields
    return head + deflated + struct.pack("<II", zlib.crc32(data) if crc is None else crc,
                                         len(data) if size is None else size)


def deflate(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY, flush_every=None):
    compressor = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
    if not flush_every:
        return compressor.compress(data) + compressor.flush()
    out = b""
    for start in range(0, len(data), flush_every):
        out += compressor.compress(data[start:start + flush_every]) + compressor.flush(zlib.Z_FULL_FLUSH)
    return out + compressor.flush()


def fixed_literal(bits, byte):
    return bits.huffman(0x30 + byte, 8) if byte < 144 else bits.huffman(0x190 + byte - 144, 9)


def good_cases(page):
    generator = random.Random(1952)
    text = ("Rendite = 5.67% nach zehn Jahren, Kurs 95, Zins 5. " * 40).encode()
    noise = bytes(generator.randrange(256) for _ in range(70000))
    runs = b"".join(bytes([generator.randrange(4)]) * generator.randrange(1, 400) for _ in range(600))
    far = noise[:32768] + noise[:300]  # a match 32768 back, longer than 258
    cases = [("empty", b"", {}), ("one byte", b"x", {}), ("text", text, {}),
             ("noise, stored blocks", noise, {"level": 0}), ("noise, best", noise, {}),
             ("runs", runs, {}), ("farthest distance", far, {}), ("longest match", b"a" * 100000, {}),
             ("flushes", text * 8, {"flush_every": 1000}), ("flushes, stored", noise[:9000], {"level": 0,
                                                                                          "flush_every": 1000})]
    for level in (1, 6):
        cases.append(("text, level %d" % level, text, {"level": level}))
    for name, strategy in (("fixed", zlib.Z_FIXED), ("huffman only", zlib.Z_HUFFMAN_ONLY), ("rle", zlib.Z_RLE),
                           ("filtered", zlib.Z_FILTERED)):
        cases.append(("%s codes" % name, text + runs, {"strategy": strategy}))
    packed = [(name, member(deflate(data, **options), data), data) for name, data, options in cases]
    # Python's own gzip (its header, its member), and each optional header field.
    packed.append(("gzip.compress", gzip.compress(text, 9, mtime=0), text))
    fields = (("FEXTRA", 4, struct.pack("<H", 5) + b"\x01\x02\x00\x00\x00"), ("FNAME", 8, b"rendite.wasm\x00"),
              ("FCOMMENT", 16, b"ein Kommentar\x00"), ("FHCRC", 2, b"\x12\x34"),
              ("all fields", 30, struct.pack("<H", 2) + b"ab" + b"name\x00" + b"comment\x00" + b"\x00\x00"))
    for name, flag, field in fields:
        packed.append(("header " + name, member(deflate(text), text, flag, field), text))
    if page:
        with open(page, encoding="utf-8") as f:
            wasm = base64.b64decode(re.search(r'id="vcl-wasm">([^<]*)</script>', f.read()).group(1))
        packed.append(("the page's WebAssembly", wasm, gzip.decompress(wasm)))
    return packed


def bad_cases():
    text = b"Rendite" * 50
    good = member(deflate(text), text)
    # A fixed block: "a", then a copy from 2 back with only one byte written.
    too_far = fixed_literal(Bits().put(1, 1).put(1, 2), ord("a")).huffman(1, 7).huffman(1, 5).huffman(0, 7)
    # A fixed block with distance symbol 30, which no distance has.
    distance_30 = fixed_literal(Bits().put(1, 1).put(1, 2), ord("a")).huffman(1, 7).huffman(30, 5)
    # Length symbol 286, which no length has.
    length_286 = fixed_literal(Bits().put(1, 1).put(1, 2), ord("a")).huffman(0xc6, 8)
    # A dynamic block whose code-length code has one code too many: three
    # of one bit.
    over = Bits().put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(1, 3).put(1, 3).put(1, 3).put(0, 3)
    # A dynamic block that starts its code lengths with a repeat (16):
    # code-length code: symbols 16 and 0 at length 1.
    repeat_first = Bits().put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(1, 3).put(0, 3).put(0, 3).put(1, 3)
    repeat_first.huffman(1, 1)  # symbol 16 (0 is code 0, 16 is code 1)
    # A dynamic block with no code for end of block: every length zero
    # (symbol 18: 138 zeros, twice, then 11 more, for 257 + 30).
    no_end = Bits().put(1, 1).put(2, 2).put(0, 5).put(29, 5).put(0, 4).put(0, 3).put(0, 3).put(1, 3).put(1, 3)
    for count in (138, 138, 11):
        no_end.huffman(1, 1).put(count - 11, 7)
    # More code lengths than the block has (258): 138 and 119 zeros by 18,
    # then 10 by 17 (code-length code: 17 and 18 at one bit).
    too_many = Bits().put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(0, 3).put(1, 3).put(1, 3).put(0, 3)
    for count in (138, 119):
        too_many.huffman(1, 1).put(count - 11, 7)
    too_many.huffman(0, 1).put(7, 3)  # symbol 17, 10 zeros: 267 for 258
    stored = b"\x01" + struct.pack("<HH", 4, 0x1234) + b"abcd"
    return [
        ("not gzip", b"PK" + good[2:], "not a gzip file"),
        ("not deflate", good[:2] + b"\x07" + good[3:], "not a gzip file"),
        ("reserved flag", good[:3] + b"\x20" + good[4:], "reserved flags"),
        ("too short", good[:17], "not a gzip file"),
        ("truncated", good[:-9] + good[-8:], None),
        ("truncated stored", member(b"\x01" + struct.pack("<HH", 5, 5 ^ 0xffff) + b"abcd", b"abcd"), "truncated"),
        ("data after the member", good[:-8] + b"\x00" + good[-8:], "data after the member"),
        ("CRC-32", member(deflate(text), text, crc=zlib.crc32(text) ^ 1), "CRC-32"),
        ("length short", member(deflate(text), text, size=len(text) - 1), "longer than its length"),
        ("length long", member(deflate(text), text, size=len(text) + 1), "shorter than its length"),
        ("reserved block type", member(Bits().put(1, 1).put(3, 2).bytes()), "reserved block type"),
        ("stored length", member(stored, b"abcd"), "stored length"),
        ("distance before the start", member(too_far.bytes(), b"a" * 4), "distance before the start"),
        ("distance symbol 30", member(distance_30.bytes(), b"a"), "invalid distance"),
        ("length symbol 286", member(length_286.bytes(), b"a"), "invalid length"),
        ("over-subscribed", member(over.bytes()), "over-subscribed code"),
        ("repeat first", member(repeat_first.bytes()), "repeat without a length"),
        ("no end of block", member(no_end.bytes()), "no end of block"),
        ("too many code lengths", member(too_many.bytes()), "too many code lengths"),
    ]


def main():
    node, script, page = sys.argv[1], sys.argv[2], (sys.argv[3] if len(sys.argv) > 3 else None)
    good, bad = good_cases(page), bad_cases()
    packed = [base64.b64encode(p).decode() for _, p, _ in good] + [base64.b64encode(p).decode() for _, p, _ in bad]
    run = subprocess.run([node, "-e", HARNESS, script], input=json.dumps(packed), capture_output=True, text=True,
                         check=True)
    results = json.loads(run.stdout)
    failures = 0
    for (name, _, data), result in zip(good, results):
        if result.get("data") is None or base64.b64decode(result["data"]) != data:
            failures += 1
            print("FAIL: %s: %s" % (name, result.get("error", "inflated to other bytes")))
    for (name, _, reason), result in zip(bad, results[len(good):]):
        # A short member: whatever it reads as first (reason None).
        if not str(result.get("error")).startswith("gunzip: " + (reason or "")):
            failures += 1
            print("FAIL: %s: %s, expected the error %r" % (name, result, reason))
    print("gunzip: %d members inflated, %d refused, %d failures" % (len(good), len(bad), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
