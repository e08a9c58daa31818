// @ts-check
// The visible field as an 8-bit grayscale PNG, the window's kind of picture: stored (not
// compressed) deflate blocks, so that no library is needed.
'use strict';

/** @type {Uint32Array} */
const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    return table;
})();

/** @param {Uint8Array} bytes @param {number} from @param {number} to */
function crc32(bytes, from, to) {
    let c = 0xffffffff;
    for (let i = from; i < to; ++i) c = crcTable[(c ^ bytes[i]) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

/**
 * @param {Uint8Array} gray width × height values, row by row
 * @param {number} width @param {number} height
 * @returns {Uint8Array}
 */
function encodeGrayPng(gray, width, height) {
    const raw = new Uint8Array((width + 1) * height);
    for (let y = 0; y < height; ++y) {
        raw[y * (width + 1)] = 0;
        raw.set(gray.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    }
    const blocks = Math.max(1, Math.ceil(raw.length / 65535));
    const zlib = new Uint8Array(2 + raw.length + 5 * blocks + 4);
    zlib[0] = 0x78;
    zlib[1] = 0x01;
    let at = 2;
    for (let b = 0; b < blocks; ++b) {
        const start = b * 65535, size = Math.min(65535, raw.length - start);
        zlib[at++] = b === blocks - 1 ? 1 : 0;
        zlib[at++] = size & 255;
        zlib[at++] = size >>> 8;
        zlib[at++] = ~size & 255;
        zlib[at++] = (~size >>> 8) & 255;
        zlib.set(raw.subarray(start, start + size), at);
        at += size;
    }
    let s1 = 1, s2 = 0;
    for (let i = 0; i < raw.length; ++i) {
        s1 = (s1 + raw[i]) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    const adler = ((s2 << 16) | s1) >>> 0;
    zlib.set([adler >>> 24, (adler >>> 16) & 255, (adler >>> 8) & 255, adler & 255], at);

    /** @type {Uint8Array[]} */
    const chunks = [];
    /** @param {string} type @param {Uint8Array} body */
    const chunk = (type, body) => {
        const c = new Uint8Array(12 + body.length);
        const view = new DataView(c.buffer);
        view.setUint32(0, body.length);
        for (let i = 0; i < 4; ++i) c[4 + i] = type.charCodeAt(i);
        c.set(body, 8);
        view.setUint32(8 + body.length, crc32(c, 4, 8 + body.length));
        chunks.push(c);
    };
    const header = new Uint8Array(13);
    const hv = new DataView(header.buffer);
    hv.setUint32(0, width);
    hv.setUint32(4, height);
    header[8] = 8;  // bit depth
    header[9] = 0;  // gray
    chunk('IHDR', header);
    chunk('IDAT', zlib);
    chunk('IEND', new Uint8Array(0));
    const signature = [137, 80, 78, 71, 13, 10, 26, 10];
    const file = new Uint8Array(8 + chunks.reduce((n, c) => n + c.length, 0));
    file.set(signature, 0);
    let offset = 8;
    for (const c of chunks) {
        file.set(c, offset);
        offset += c.length;
    }
    return file;
}
