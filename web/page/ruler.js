// @ts-check
// "Линейка" drawn over the field: yellow on a dark edge, a tick every wavelength of the selected
// source, its length beside its middle. The measure is the model's.
'use strict';

const RulerColour = 'rgb(255, 230, 0)';

/** @typedef {{vertical: number, horizontal: number, sin: number} | null} RulerAngle */

/** @param {{pixels: number, waves: number, angle: RulerAngle}} measure */
function rulerText(measure) {
    let text = `${decimalText(measure.pixels, 1)} пикс.`;
    if (measure.waves > 0) text += ` = ${decimalText(measure.waves, 2)} λ`;
    const a = measure.angle;
    if (a) {
        text += `\nφ = ${decimalText(a.vertical, 1)}° от вертикали, sin φ = ${decimalText(a.sin, 3)}` +
            `\n${decimalText(a.horizontal, 1)}° от горизонтали`;
    }
    return text;
}

/**
 * @param {CanvasRenderingContext2D} c
 * @param {number[]} s the ruler's ends
 * @param {{pixels: number, waves: number, angle: RulerAngle, ticks: number[][]}} measure
 * @param {number} fieldWidth @param {number} fieldHeight
 */
function paintRuler(c, s, measure, fieldWidth, fieldHeight) {
    const from = { x: s[0] + 0.5, y: s[1] + 0.5 };
    const to = { x: s[2] + 0.5, y: s[3] + 0.5 };
    const length = Math.hypot(to.x - from.x, to.y - from.y);
    const across = length > 0 ? { x: (from.y - to.y) / length, y: (to.x - from.x) / length } : { x: 0, y: 1 };
    const edged = (/** @type {{x: number, y: number}} */ a, /** @type {{x: number, y: number}} */ b, /** @type {number} */ width) => {
        c.lineCap = 'round';
        for (const [colour, w] of [['#000', width + 2], [RulerColour, width]]) {
            c.beginPath();
            c.moveTo(a.x, a.y);
            c.lineTo(b.x, b.y);
            c.strokeStyle = String(colour);
            c.lineWidth = Number(w);
            c.stroke();
        }
    };
    const bar = (/** @type {{x: number, y: number}} */ at, /** @type {number} */ half, /** @type {number} */ width) =>
        edged({ x: at.x - across.x * half, y: at.y - across.y * half }, { x: at.x + across.x * half, y: at.y + across.y * half }, width);
    c.save();
    edged(from, to, 2);
    bar(from, 7, 2);
    bar(to, 7, 2);
    for (const t of measure.ticks) bar({ x: t[0] + 0.5, y: t[1] + 0.5 }, 4, 1);

    c.font = MarksFont;
    const lines = rulerText(measure).split('\n');
    const w = Math.max(...lines.map((line) => c.measureText(line).width)) + 6;
    const h = MarksFontHeight * lines.length + 2;
    // Beside the middle, on the side away from the field's top or left, inside the field.
    const side = across.y < 0 || (across.y === 0 && across.x < 0) ? { x: -across.x, y: -across.y } : across;
    const reach = 6 + Math.abs(side.x) * w / 2 + Math.abs(side.y) * h / 2;
    let left = (from.x + to.x) / 2 + side.x * reach - w / 2;
    let top = (from.y + to.y) / 2 + side.y * reach - h / 2;
    if (fieldWidth >= w && fieldHeight >= h) {
        left = Math.min(Math.max(left, 0), fieldWidth - w);
        top = Math.min(Math.max(top, 0), fieldHeight - h);
    }
    paintBox(c, left, top, w, h);
    c.fillStyle = '#000';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    lines.forEach((line, i) => c.fillText(line, left + w / 2, top + 1 + MarksFontHeight * (i + 0.5) + 0.5));
    c.restore();
}
