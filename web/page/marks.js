// @ts-check
// What the marks over the field share with the window's: the sources' colours, the font and the
// decimal comma.
'use strict';

const SourceColours = ['#d62728', '#1f77b4', '#2ca02c', '#ff7f0e', '#9467bd'];
const MarksFont = '11px "DejaVu Sans", Arial, sans-serif';
const MarksFontHeight = 14;

/** @param {number} slot 1-based */
function sourceColour(slot) {
    return SourceColours[(slot - 1 + SourceColours.length) % SourceColours.length];
}

/** A number with `decimals` digits after a decimal comma; no "−0". */
function decimalText(/** @type {number} */ value, /** @type {number} */ decimals) {
    let text = value.toFixed(decimals);
    if (text.startsWith('-') && Number(text) === 0) text = text.slice(1);
    return text.replace('.', ',');
}

/** A whole number with a true minus sign. @param {number} value */
function signedText(value) {
    return String(value).replace('-', '\u2212');
}

/** A box with a white, nearly opaque fill. @param {CanvasRenderingContext2D} c */
function paintBox(c, /** @type {number} */ x, /** @type {number} */ y, /** @type {number} */ w,
    /** @type {number} */ h, edge = '#000') {
    c.fillStyle = 'rgba(255, 255, 255, 0.86)';
    c.fillRect(x, y, w, h);
    c.strokeStyle = edge;
    c.lineWidth = 1;
    c.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
}
