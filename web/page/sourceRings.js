// @ts-check
// The sources' numbered rings ("Показывать источники"); a press on a ring drags its source.
'use strict';

const SourceRingRadius = 8;
const RingGrabMargin = 3;
const RingBadgeRadius = 6;

/** The slots drawn, bottom first: the selected one last, on top. @param {any} page */
function ringOrder(page) {
    /** @type {number[]} */
    const order = [];
    page.sources.forEach((/** @type {number[]} */ s, /** @type {number} */ i) => {
        const inside = s[0] >= 0 && s[1] >= 0 && s[0] < page.width && s[1] < page.height;
        if (inside && i + 1 !== page.selected) order.push(i + 1);
    });
    const sel = page.sources[page.selected - 1];
    if (sel && sel[0] >= 0 && sel[1] >= 0 && sel[0] < page.width && sel[1] < page.height) order.push(page.selected);
    return order;
}

/** The slot whose ring is at field point p (the topmost), or 0. */
function sourceRingAt(/** @type {any} */ page, /** @type {{x: number, y: number}} */ p, /** @type {number} */ reach) {
    const order = ringOrder(page);
    const grab = Math.max(SourceRingRadius + RingGrabMargin, reach);
    for (let i = order.length - 1; i >= 0; --i) {
        const s = page.sources[order[i] - 1];
        const dx = p.x - s[0];
        const dy = p.y - s[1];
        if (dx * dx + dy * dy <= grab * grab) return order[i];
    }
    return 0;
}

/** @param {CanvasRenderingContext2D} c @param {any} page */
function paintSourceRings(c, page) {
    c.save();
    c.font = `bold ${MarksFont}`;
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    for (const k of ringOrder(page)) {
        const s = page.sources[k - 1];
        const x = s[0] + 0.5;
        const y = s[1] + 0.5;
        const selected = k === page.selected;
        const ring = (/** @type {string} */ colour, /** @type {number} */ width) => {
            c.beginPath();
            c.arc(x, y, SourceRingRadius, 0, 2 * Math.PI);
            c.strokeStyle = colour;
            c.lineWidth = width;
            c.stroke();
        };
        if (selected) ring('rgb(255, 230, 0)', 6);
        ring('#000', selected ? 4 : 3);
        ring(sourceColour(k), selected ? 2.5 : 1.6);
        const bx = x + SourceRingRadius + 3;
        const by = y - SourceRingRadius - 3;
        c.beginPath();
        c.arc(bx, by, RingBadgeRadius, 0, 2 * Math.PI);
        c.fillStyle = sourceColour(k);
        c.fill();
        c.strokeStyle = '#000';
        c.lineWidth = 1;
        c.stroke();
        c.fillStyle = '#fff';
        c.fillText(String(k), bx, by + 0.5);
    }
    c.restore();
}
