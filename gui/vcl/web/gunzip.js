// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// gunzip(bytes): the one member of a gzip file (RFC 1952) inflated
// (RFC 1951) into a new Uint8Array, checked against the member's CRC-32
// and length; throws on anything else. Synchronous, as no browser's own
// inflater is: the page inflates its WebAssembly with it while it is read.
// It runs once, mostly before an engine has compiled it: its loops read
// bits in line, into local variables, and the CRC takes four bytes a step.
function gunzip(data) {
  "use strict";
  var pos = 10, bitBuf = 0, bitCount = 0, o = 0, i, n, s, entry, value;
  function fail(what) { throw new Error("gunzip: " + what); }
  // A canonical Huffman code (RFC 1951, 3.2.2) from its code lengths, as a
  // table indexed by the next `bits` bits read: symbol << 4 | length, or 0
  // for bits no code starts with (an incomplete code).
  function code(lengths, start, count) {
    var lengthCount = new Uint16Array(16), next = new Uint16Array(16), max = 0, len, left = 1, c = 0, k, r, s;
    for (s = 0; s < count; s++) lengthCount[lengths[start + s]]++;
    lengthCount[0] = 0;
    for (len = 1; len < 16; len++) {
      left = (left << 1) - lengthCount[len];
      if (left < 0) fail("over-subscribed code");
      c = (c + lengthCount[len - 1]) << 1;
      next[len] = c;
      if (lengthCount[len]) max = len;
    }
    var entries = new Int32Array(1 << max);
    for (s = 0; s < count; s++) {
      len = lengths[start + s];
      if (!len) continue;
      for (r = 0, k = next[len]++, c = 0; c < len; c++, k >>= 1) r = (r << 1) | (k & 1);
      for (; r < entries.length; r += 1 << len) entries[r] = (s << 4) | len;
    }
    return { entries: entries, bits: max };
  }

  if (data.length < 18 || data[0] !== 0x1f || data[1] !== 0x8b || data[2] !== 8) fail("not a gzip file");
  var flags = data[3];
  if (flags & 0xe0) fail("reserved flags");
  if (flags & 4) pos += 2 + (data[10] | (data[11] << 8)); // FEXTRA
  for (var field = 8; field <= 16; field <<= 1) // FNAME, FCOMMENT: zero-terminated
    if (flags & field) { while (pos < data.length && data[pos] !== 0) pos++; pos++; }
  if (flags & 2) pos += 2; // FHCRC
  if (pos > data.length - 8) fail("truncated header");
  var end = data.length - 8;
  var size = (data[end + 4] | (data[end + 5] << 8) | (data[end + 6] << 16) | (data[end + 7] << 24)) >>> 0;
  var out = new Uint8Array(size);
  // The deflate data, and zeros after it: bits read past its end (up to
  // 15 at a time) read as zeros, and the place the data ends, checked at
  // the end, tells of a short input.
  var input = new Uint8Array(end + 4);
  input.set(data.subarray(0, end));

  // The length and distance symbols' bases and extra bits (RFC 1951, 3.2.5).
  var lengthBase = new Uint16Array(29), lengthExtra = new Uint8Array(29);
  var distBase = new Uint16Array(30), distExtra = new Uint8Array(30);
  for (i = 0, lengthBase[0] = 3; i < 28; i++) {
    lengthExtra[i] = i < 8 ? 0 : (i >> 2) - 1;
    lengthBase[i + 1] = lengthBase[i] + (1 << lengthExtra[i]);
  }
  lengthBase[28] = 258;
  for (i = 0, distBase[0] = 1; i < 30; i++) {
    distExtra[i] = i < 4 ? 0 : (i >> 1) - 1;
    if (i < 29) distBase[i + 1] = distBase[i] + (1 << distExtra[i]);
  }
  var order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  var fixed = null, last, literals, distances;
  do {
    // Bits come least significant first.
    while (bitCount < 3) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
    last = bitBuf & 1;
    var type = (bitBuf >>> 1) & 3;
    bitBuf >>>= 3;
    bitCount -= 3;
    if (type === 0) {
      // Stored: from the next byte boundary, LEN, its complement, LEN bytes.
      pos -= bitCount >> 3;
      bitBuf = bitCount = 0;
      if (pos + 4 > end) fail("truncated");
      n = input[pos] | (input[pos + 1] << 8);
      if ((input[pos + 2] | (input[pos + 3] << 8)) !== (n ^ 0xffff)) fail("stored length");
      pos += 4;
      if (pos + n > end) fail("truncated");
      if (o + n > size) fail("longer than its length");
      out.set(input.subarray(pos, pos + n), o);
      pos += n;
      o += n;
      continue;
    }
    if (type === 1) {
      if (!fixed) {
        var lengths = new Uint8Array(320);
        for (i = 0; i < 288; i++) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        for (; i < 320; i++) lengths[i] = 5;
        fixed = [code(lengths, 0, 288), code(lengths, 288, 32)];
      }
      literals = fixed[0];
      distances = fixed[1];
    } else if (type === 2) {
      while (bitCount < 14) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
      var literalCount = (bitBuf & 31) + 257, distCount = ((bitBuf >>> 5) & 31) + 1, lengthCodes = ((bitBuf >>> 10) & 15) + 4;
      bitBuf >>>= 14;
      bitCount -= 14;
      var codeLengths = new Uint8Array(19);
      for (i = 0; i < lengthCodes; i++) {
        while (bitCount < 3) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
        codeLengths[order[i]] = bitBuf & 7;
        bitBuf >>>= 3;
        bitCount -= 3;
      }
      var lengthCode = code(codeLengths, 0, 19), all = new Uint8Array(literalCount + distCount), repeat;
      for (i = 0; i < all.length;) {
        // The symbol and up to 7 extra bits.
        while (bitCount < lengthCode.bits + 7) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
        entry = lengthCode.entries[bitBuf & ((1 << lengthCode.bits) - 1)];
        if (!entry) fail("invalid code");
        bitBuf >>>= entry & 15;
        bitCount -= entry & 15;
        s = entry >> 4;
        if (s < 16) { all[i++] = s; continue; }
        value = 0;
        if (s === 16) {
          if (i === 0) fail("repeat without a length");
          value = all[i - 1];
          repeat = 3 + (bitBuf & 3);
          n = 2;
        } else if (s === 17) {
          repeat = 3 + (bitBuf & 7);
          n = 3;
        } else {
          repeat = 11 + (bitBuf & 127);
          n = 7;
        }
        bitBuf >>>= n;
        bitCount -= n;
        if (i + repeat > all.length) fail("too many code lengths");
        while (repeat--) all[i++] = value;
      }
      if (!all[256]) fail("no end of block");
      literals = code(all, 0, literalCount);
      distances = code(all, literalCount, distCount);
    } else {
      fail("reserved block type");
    }
    var litEntries = literals.entries, litBits = literals.bits, litMask = (1 << litBits) - 1;
    var distEntries = distances.entries, distBits = distances.bits, distMask = (1 << distBits) - 1;
    for (;;) {
      while (bitCount < litBits) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
      entry = litEntries[bitBuf & litMask];
      if (!entry) fail("invalid code");
      bitBuf >>>= entry & 15;
      bitCount -= entry & 15;
      s = entry >> 4;
      if (s < 256) {
        if (o >= size) fail("longer than its length");
        out[o++] = s;
        continue;
      }
      if (s === 256) break;
      s -= 257;
      if (s > 28) fail("invalid length");
      n = lengthExtra[s];
      while (bitCount < n + distBits) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
      var length = lengthBase[s] + (bitBuf & ((1 << n) - 1));
      bitBuf >>>= n;
      bitCount -= n;
      entry = distEntries[bitBuf & distMask];
      if (!entry) fail("invalid code");
      bitBuf >>>= entry & 15;
      bitCount -= entry & 15;
      s = entry >> 4;
      if (s > 29) fail("invalid distance");
      n = distExtra[s];
      while (bitCount < n) { bitBuf |= input[pos++] << bitCount; bitCount += 8; }
      var distance = distBase[s] + (bitBuf & ((1 << n) - 1));
      bitBuf >>>= n;
      bitCount -= n;
      if (distance > o) fail("distance before the start");
      if (o + length > size) fail("longer than its length");
      for (var from = o - distance; length--;) out[o++] = out[from++];
    }
  } while (!last);
  pos -= bitCount >> 3;
  if (pos !== end) fail(pos > end ? "truncated" : "data after the member");
  if (o !== size) fail("shorter than its length");

  // CRC-32, four bytes a step: table k is a byte's CRC followed by k zero bytes.
  var tables = new Int32Array(1024), crc = -1;
  for (i = 0; i < 256; i++) {
    for (value = i, n = 0; n < 8; n++) value = value & 1 ? 0xedb88320 ^ (value >>> 1) : value >>> 1;
    tables[i] = value;
  }
  for (i = 256; i < 1024; i++) tables[i] = (tables[i - 256] >>> 8) ^ tables[tables[i - 256] & 0xff];
  for (i = 0; i + 4 <= size; i += 4) {
    crc ^= out[i] | (out[i + 1] << 8) | (out[i + 2] << 16) | (out[i + 3] << 24);
    crc = tables[768 + (crc & 0xff)] ^ tables[512 + ((crc >>> 8) & 0xff)] ^ tables[256 + ((crc >>> 16) & 0xff)] ^
          tables[crc >>> 24];
  }
  for (; i < size; i++) crc = tables[(crc ^ out[i]) & 0xff] ^ (crc >>> 8);
  var stored = data[end] | (data[end + 1] << 8) | (data[end + 2] << 16) | (data[end + 3] << 24);
  if ((crc ^ -1) !== stored) fail("CRC-32");
  return out;
}
