// @ts-check
// A PNG reader for the tests: 8-bit gray, gray with alpha, RGB and RGBA, not interlaced.
'use strict';
const zlib = require('zlib');

/**
 * @param {Buffer} file
 * @returns {{width: number, height: number, channels: number, pixels: Uint8Array}}
 */
function decodePng(file) {
    const signature = '89504e470d0a1a0a';
    if (file.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
    let at = 8, width = 0, height = 0, channels = 0;
    const data = [];
    while (at < file.length) {
        const length = file.readUInt32BE(at);
        const type = file.toString('latin1', at + 4, at + 8);
        const body = file.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colour = body[9], interlace = body[12];
            channels = { 0: 1, 4: 2, 2: 3, 6: 4 }[colour] || 0;
            if (depth !== 8 || channels === 0 || interlace !== 0) throw new Error('unsupported PNG');
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = new Uint8Array(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? pixels[y * stride + i - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const c = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
            let p = line[i];
            if (filter === 1) p += a;
            else if (filter === 2) p += b;
            else if (filter === 3) p += (a + b) >> 1;
            else if (filter === 4) {
                const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
                p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            pixels[y * stride + i] = p & 255;
        }
    }
    return { width, height, channels, pixels };
}

module.exports = { decodePng };
