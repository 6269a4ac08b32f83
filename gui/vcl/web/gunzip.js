// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// gunzip(bytes): the one member of a gzip file (RFC 1952) inflated
// (RFC 1951) into a new Uint8Array, checked against the member's CRC-32
// and length; throws on anything else. Synchronous, as no browser's own
// inflater is: the page inflates its WebAssembly with it while it is read.
function gunzip(data) {
  "use strict";
  var pos = 10, bitBuf = 0, bitCount = 0, input, out, size, o = 0, i;
  function fail(what) { throw new Error("gunzip: " + what); }
  // Bits come least significant first; past the deflate data (the
  // trailer's place) they read as zeros, and the place the data ends,
  // checked at the end, tells of a short input.
  function bits(n) {
    while (bitCount < n) { bitBuf |= (input[pos++] | 0) << bitCount; bitCount += 8; }
    var value = bitBuf & ((1 << n) - 1);
    bitBuf >>>= n;
    bitCount -= n;
    return value;
  }
  // A canonical Huffman code (RFC 1951, 3.2.2) from its code lengths, as a
  // table indexed by the next `max` bits read: symbol << 4 | length, or 0
  // for bits no code starts with (an incomplete code).
  function code(lengths, start, count) {
    var lengthCount = new Uint16Array(16), next = new Uint16Array(16), max = 0, len, left = 1, c = 0, s;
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
      var reversed = 0, k = next[len]++;
      for (var b = 0; b < len; b++) { reversed = (reversed << 1) | (k & 1); k >>= 1; }
      for (; reversed < entries.length; reversed += 1 << len) entries[reversed] = (s << 4) | len;
    }
    return { entries: entries, bits: max };
  }
  function decode(table) {
    while (bitCount < table.bits) { bitBuf |= (input[pos++] | 0) << bitCount; bitCount += 8; }
    var entry = table.entries[bitBuf & ((1 << table.bits) - 1)];
    if (!entry) fail("invalid code");
    bitBuf >>>= entry & 15;
    bitCount -= entry & 15;
    return entry >> 4;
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
  size = (data[end + 4] | (data[end + 5] << 8) | (data[end + 6] << 16) | (data[end + 7] << 24)) >>> 0;
  input = data.subarray(0, end);
  out = new Uint8Array(size);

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
  var fixed = null, last;
  do {
    last = bits(1);
    var type = bits(2), literals, distances;
    if (type === 0) {
      // Stored: from the next byte boundary, LEN, its complement, LEN bytes.
      pos -= bitCount >> 3;
      bitBuf = bitCount = 0;
      if (pos + 4 > end) fail("truncated");
      var len = data[pos] | (data[pos + 1] << 8);
      if ((data[pos + 2] | (data[pos + 3] << 8)) !== (len ^ 0xffff)) fail("stored length");
      pos += 4;
      if (pos + len > end) fail("truncated");
      if (o + len > size) fail("longer than its length");
      out.set(data.subarray(pos, pos + len), o);
      pos += len;
      o += len;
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
      var literalCount = bits(5) + 257, distCount = bits(5) + 1, lengthCodes = bits(4) + 4;
      var codeLengths = new Uint8Array(19);
      for (i = 0; i < lengthCodes; i++) codeLengths[order[i]] = bits(3);
      var lengthCode = code(codeLengths, 0, 19), all = new Uint8Array(literalCount + distCount);
      for (i = 0; i < all.length;) {
        var symbol = decode(lengthCode), repeat, value = 0;
        if (symbol < 16) { all[i++] = symbol; continue; }
        if (symbol === 16) {
          if (i === 0) fail("repeat without a length");
          value = all[i - 1];
          repeat = 3 + bits(2);
        } else {
          repeat = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        }
        if (i + repeat > all.length) fail("too many code lengths");
        while (repeat--) all[i++] = value;
      }
      if (!all[256]) fail("no end of block");
      literals = code(all, 0, literalCount);
      distances = code(all, literalCount, distCount);
    } else {
      fail("reserved block type");
    }
    for (;;) {
      var s = decode(literals);
      if (s < 256) {
        if (o >= size) fail("longer than its length");
        out[o++] = s;
      } else if (s === 256) {
        break;
      } else {
        s -= 257;
        if (s > 28) fail("invalid length");
        var length = lengthBase[s] + bits(lengthExtra[s]);
        var d = decode(distances);
        if (d > 29) fail("invalid distance");
        var distance = distBase[d] + bits(distExtra[d]);
        if (distance > o) fail("distance before the start");
        if (o + length > size) fail("longer than its length");
        for (var from = o - distance; length--;) out[o++] = out[from++];
      }
    }
  } while (!last);
  pos -= bitCount >> 3;
  if (pos !== end) fail(pos > end ? "truncated" : "data after the member");
  if (o !== size) fail("shorter than its length");

  var crc = -1, table = new Int32Array(256);
  for (i = 0; i < 256; i++) {
    var c = i;
    for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[i] = c;
  }
  for (i = 0; i < size; i++) crc = table[(crc ^ out[i]) & 0xff] ^ (crc >>> 8);
  var stored = data[end] | (data[end + 1] << 8) | (data[end + 2] << 16) | (data[end + 3] << 24);
  if ((crc ^ -1) !== stored) fail("CRC-32");
  return out;
}
