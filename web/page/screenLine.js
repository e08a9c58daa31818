// @ts-check
// The screen line ("Экран") and its graph: the field along the line as the model samples it, the
// frame's displacement moving inside the band it never leaves, the maxima and minima of A marked,
// the distance along the line below and, as chosen, in wavelengths or the path difference above.
'use strict';

/* global SegmentTool */

const GraphMargin = { left: 44, right: 14, top: 30, bottom: 34 };
/** The probe bar's ends: the graph's scale. */
const GraphLimit = 6550;
/** The closest two labelled ticks may come, in screen pixels. */
const LabelSpacing = 48;
/** A maximum next to a minimum less than this share of the scale apart is not marked. */
const VisibleShare = 0.04;
const TraceColour = '#1f4ea8';
const EnvelopeFill = '#e4ecfa';
const EnvelopeEdge = '#7a8cb0';
const AmplitudeLine = '#3a558a';
const MaximumColour = '#d62728';
const MinimumColour = '#2c2c2c';

/** A step of 1, 2 or 5 times a power of ten at least `least` long. @param {number} least */
function roundStep(least) {
    let step = 1;
    while (step < least) {
        for (const factor of [2, 2.5, 2]) {
            step *= factor;
            if (step >= least) break;
        }
    }
    return step;
}

/**
 * The extrema without the ripples a slanted line's staircase of pixels puts into A: neighbouring
 * pairs closer than `least` are dropped, the closest first.
 * @param {number[]} amplitude @param {number[][]} extrema [maximum, sample] @param {number} least
 */
function prominent(amplitude, extrema, least) {
    const list = extrema.slice();
    const step = (/** @type {number} */ i) => Math.abs(amplitude[list[i][1]] - amplitude[list[i + 1][1]]);
    while (list.length >= 2) {
        let closest = 0;
        for (let i = 1; i + 1 < list.length; ++i) {
            if (step(i) < step(closest)) closest = i;
        }
        if (step(closest) >= least) break;
        list.splice(closest, 2);
    }
    return list;
}

class ScreenLine {
    /** @param {any} page */
    constructor(page) {
        this.page = page;
        this.tool = new SegmentTool();
        this.line = page.core._vn_line_create();
        /** The model's samples of the line. @type {any} */
        this.data = null;
        /** @type {number[][]} */
        this.extrema = [];
        /** The chosen partner for the upper scale, 0 for the distance in λ. */
        this.partner = 0;
        /** @type {number | null} */
        this.pointerX = null;
        this.panel = /** @type {HTMLElement} */ (document.getElementById('screenPanel'));
        this.canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('screenGraph'));
        this.context = /** @type {CanvasRenderingContext2D} */ (this.canvas.getContext('2d'));
        this.choice = /** @type {HTMLSelectElement} */ (document.getElementById('upperScale'));
        this.readout = /** @type {HTMLElement} */ (document.getElementById('screenReadout'));
        this.choice.addEventListener('change', () => {
            this.partner = Number(this.choice.value);
            this.draw();
        });
        this.canvas.addEventListener('pointermove', (e) => {
            this.pointerX = e.clientX - this.canvas.getBoundingClientRect().left;
            this.showReadout();
        });
        this.canvas.addEventListener('pointerleave', () => {
            this.pointerX = null;
            this.showReadout();
        });
        new ResizeObserver(() => this.draw()).observe(this.canvas);
    }

    /** Samples the line again: it, the sources, the selection, the damping or the field changed. */
    sample() {
        const s = this.tool.on ? this.tool.segment : null;
        this.panel.hidden = !s;
        if (!s) {
            this.data = null;
            return;
        }
        const c = this.page.core;
        this.data = JSON.parse(c.UTF8ToString(c._vn_line_sample(this.line, this.page.handle, s[0], s[1], s[2], s[3])));
        const d = this.data;
        const count = Math.max(d.sourceCount, 1);
        this.extrema = prominent(d.amplitude, d.extrema, VisibleShare * GraphLimit * count);
        // The band the displacement stays within; the grid rounds the sum, so half a unit more.
        d.envelope = d.reach.map((/** @type {number} */ r) => (r + 0.5) / count);
        d.apart = d.reach.some((/** @type {number} */ r, /** @type {number} */ i) => r > d.amplitude[i] * (1 + 1e-9));
        if (!d.partners.includes(this.partner)) this.partner = 0;
        const options = [new Option('Вверху: расстояние вдоль линии в λ', '0')];
        for (const k of d.partners) options.push(new Option(`Вверху: разность хода до источников ${k} и ${d.selected} в λ`, String(k)));
        this.choice.replaceChildren(...options);
        this.choice.value = String(this.partner);
        this.draw();
    }

    /** A new frame: only the displacements move. */
    frame() {
        const d = this.data;
        if (!d) return;
        const c = this.page.core;
        const at = c._vn_line_displacements(this.line, this.page.handle) >> 2;
        d.displacement = Array.from(c.HEAP32.subarray(at, at + d.s.length));
        this.draw();
    }

    /** The "all" bar's reading at sample i: the sum over the sources, truncated as the probe does. */
    shown(/** @type {number} */ i) {
        const d = this.data;
        return d.sourceCount === 0 ? 0 : Math.trunc(d.displacement[i] / d.sourceCount);
    }

    plot() {
        const width = this.canvas.clientWidth;
        const height = this.canvas.clientHeight;
        return {
            left: GraphMargin.left, top: GraphMargin.top,
            right: width - 1 - GraphMargin.right, bottom: height - 1 - GraphMargin.bottom,
        };
    }

    xAt(/** @type {number} */ s) {
        const p = this.plot();
        return this.data.length <= 0 ? p.left : p.left + Math.round(s / this.data.length * (p.right - p.left));
    }

    yAt(/** @type {number} */ value) {
        const p = this.plot();
        const half = (p.bottom - p.top) / 2;
        return Math.round(p.top + half - value / GraphLimit * half);
    }

    /** Sample runs without a gap in their steps: [first, last) each. */
    runs() {
        const d = this.data;
        /** @type {number[][]} */
        const runs = [];
        let first = 0;
        for (let i = 1; i <= d.s.length; ++i) {
            if (i === d.s.length || d.step[i] !== d.step[i - 1] + 1) {
                runs.push([first, i]);
                first = i;
            }
        }
        return runs;
    }

    draw() {
        const d = this.data;
        if (!d || this.panel.hidden) return;
        const ratio = window.devicePixelRatio || 1;
        const cssWidth = this.canvas.clientWidth;
        const cssHeight = this.canvas.clientHeight;
        if (this.canvas.width !== Math.round(cssWidth * ratio)) this.canvas.width = Math.round(cssWidth * ratio);
        if (this.canvas.height !== Math.round(cssHeight * ratio)) this.canvas.height = Math.round(cssHeight * ratio);
        const c = this.context;
        c.setTransform(ratio, 0, 0, ratio, 0, 0);
        c.fillStyle = '#f4f2ef';
        c.fillRect(0, 0, cssWidth, cssHeight);
        const p = this.plot();
        c.fillStyle = '#fff';
        c.fillRect(p.left, p.top, p.right - p.left + 1, p.bottom - p.top + 1);
        c.font = '12px "DejaVu Sans", Arial, sans-serif';
        c.textBaseline = 'middle';
        c.textAlign = 'right';
        c.fillStyle = '#111';
        c.strokeStyle = '#111';
        c.lineWidth = 1;
        for (const [value, name] of [[GraphLimit, 'max'], [0, '0'], [-GraphLimit, 'min']]) {
            const y = this.yAt(Number(value)) + 0.5;
            line(c, p.left - 4, y, p.left - 1, y);
            c.fillText(String(name), p.left - 7, y);
        }
        c.strokeStyle = '#c8c8c8';
        c.setLineDash([1, 2]);
        line(c, p.left, this.yAt(0) + 0.5, p.right, this.yAt(0) + 0.5);
        c.setLineDash([]);

        const count = Math.max(d.sourceCount, 1);
        const xs = d.s.map((/** @type {number} */ s) => this.xAt(s));
        c.save();
        c.beginPath();
        c.rect(p.left, p.top, p.right - p.left + 1, p.bottom - p.top + 1);
        c.clip();
        for (const [first, last] of this.runs()) {
            c.beginPath();
            for (let i = first; i < last; ++i) c.lineTo(xs[i] + 0.5, this.yAt(d.envelope[i]) + 0.5);
            for (let i = last; i-- > first;) c.lineTo(xs[i] + 0.5, this.yAt(-d.envelope[i]) + 0.5);
            c.closePath();
            c.fillStyle = EnvelopeFill;
            c.fill();
            c.strokeStyle = EnvelopeEdge;
            c.stroke();
            if (d.apart) {
                c.strokeStyle = AmplitudeLine;
                c.setLineDash([4, 2]);
                for (const sign of [1, -1]) {
                    c.beginPath();
                    for (let i = first; i < last; ++i) c.lineTo(xs[i] + 0.5, this.yAt(sign * d.amplitude[i] / count) + 0.5);
                    c.stroke();
                }
                c.setLineDash([]);
            }
        }
        c.restore();

        // Maxima and minima of A: a mark on the envelope and a faint line down to the axis.
        for (const [maximum, i] of this.extrema) {
            const colour = maximum ? MaximumColour : MinimumColour;
            const x = xs[i] + 0.5;
            const top = this.yAt(d.amplitude[i] / count);
            c.globalAlpha = 110 / 255;
            c.strokeStyle = colour;
            c.setLineDash([4, 2]);
            line(c, x, Math.max(top, p.top), x, p.bottom);
            c.setLineDash([]);
            c.globalAlpha = 1;
            const dy = maximum ? -1 : 1;
            c.beginPath();
            c.moveTo(x, top);
            c.lineTo(x - 4, top + 7 * dy);
            c.lineTo(x + 4, top + 7 * dy);
            c.closePath();
            c.fillStyle = colour;
            c.fill();
        }

        c.strokeStyle = '#111';
        c.strokeRect(p.left + 0.5, p.top + 0.5, p.right - p.left, p.bottom - p.top);
        c.fillStyle = '#111';
        if (d.length > 0) {
            const perPixel = (p.right - p.left) / d.length;
            const step = roundStep(LabelSpacing / perPixel);
            c.textAlign = 'center';
            c.textBaseline = 'top';
            for (let s = 0; s <= d.length + 1e-9; s += step) {
                const x = this.xAt(s) + 0.5;
                line(c, x, p.bottom, x, p.bottom + 4);
                c.fillText(String(Math.round(s)), x, p.bottom + 5);
            }
            c.textAlign = 'right';
            c.fillText('вдоль линии, пикс.', p.right, p.bottom + 19);
            if (d.apart) {
                c.textAlign = 'left';
                c.fillStyle = AmplitudeLine;
                c.fillText('заливка — предел смещения, штрихи — амплитуда A', p.left, p.bottom + 19,
                    Math.max(p.right - p.left - c.measureText('вдоль линии, пикс.').width - 12, 1));
                c.fillStyle = '#111';
            }
            this.drawUpperScale(c, xs, perPixel);
        }
        if (!d.s.length) {
            c.textAlign = 'center';
            c.textBaseline = 'middle';
            c.fillText('Линия вне поля', (p.left + p.right) / 2, (p.top + p.bottom) / 2);
        }

        // The trace: one polyline of whole pixels.
        c.save();
        c.beginPath();
        c.rect(p.left, p.top, p.right - p.left + 1, p.bottom - p.top + 1);
        c.clip();
        c.strokeStyle = TraceColour;
        for (const [first, last] of this.runs()) {
            c.beginPath();
            for (let i = first; i < last; ++i) c.lineTo(xs[i] + 0.5, this.yAt(this.shown(i)) + 0.5);
            c.stroke();
        }
        c.restore();
        this.showReadout();
    }

    /** @param {CanvasRenderingContext2D} c @param {number[]} xs @param {number} perPixel */
    drawUpperScale(c, xs, perPixel) {
        const d = this.data;
        const p = this.plot();
        c.textAlign = 'center';
        c.textBaseline = 'bottom';
        const label = (/** @type {number} */ x, /** @type {string} */ text) => c.fillText(text, x, p.top - 6);
        const name = (/** @type {string} */ text) => {
            c.textAlign = 'right';
            c.fillText(text, p.left - 7, p.top - 6);
        };
        const column = d.partners.indexOf(this.partner);
        if (this.partner && column >= 0) {
            // The path difference: a tick where it passes each half wave, whole waves labelled.
            const waves = d.pathWaves[column];
            /** @type {number | null} */
            let lastLabel = null;
            for (let i = 1; i < d.s.length; ++i) {
                if (d.step[i] !== d.step[i - 1] + 1) continue;
                const a = waves[i - 1];
                const b = waves[i];
                const lo = Math.floor(2 * Math.min(a, b));
                const hi = Math.floor(2 * Math.max(a, b));
                for (let half = lo + 1; half <= hi; ++half) {
                    const t = (half / 2 - a) / (b - a);
                    const x = Math.round(xs[i - 1] + t * (xs[i] - xs[i - 1])) + 0.5;
                    const whole = half % 2 === 0;
                    line(c, x, p.top - (whole ? 5 : 3), x, p.top);
                    if (whole && (lastLabel === null || Math.abs(x - lastLabel) >= LabelSpacing / 2)) {
                        label(x, signedText(half / 2));
                        lastLabel = x;
                    }
                }
            }
            name('Δ, λ');
            return;
        }
        if (d.wavelength === 0) return;
        // The distance along the line in wavelengths of the selected source, a tick for each.
        const every = roundStep(LabelSpacing / (perPixel * d.wavelength));
        const tickEvery = perPixel * d.wavelength >= 3 ? 1 : every;
        for (let k = 0; k * d.wavelength <= d.length + 1e-9; k += tickEvery) {
            const x = this.xAt(k * d.wavelength) + 0.5;
            const labelled = k % every < 1e-9;
            line(c, x, p.top - (labelled ? 5 : 3), x, p.top);
            if (labelled) label(x, String(Math.round(k)));
        }
        name('λ');
    }

    /** The sample under the pointer's column, or null. */
    sampleUnder() {
        const d = this.data;
        if (!d || this.pointerX === null || !d.s.length) return null;
        const p = this.plot();
        if (this.pointerX < p.left - 2 || this.pointerX > p.right + 2) return null;
        let best = 0;
        for (let i = 1; i < d.s.length; ++i) {
            if (Math.abs(this.xAt(d.s[i]) - this.pointerX) < Math.abs(this.xAt(d.s[best]) - this.pointerX)) best = i;
        }
        return best;
    }

    /** What the pointer reads on the graph, in the point explorer's units. */
    readoutText() {
        const d = this.data;
        const i = this.sampleUnder();
        if (i === null) return '';
        let text = `(${d.x[i]};${d.y[i]})  s = ${decimalText(d.s[i], 1)} пикс.`;
        const column = d.partners.indexOf(this.partner);
        if (this.partner && column >= 0) text += `   разность хода ${decimalText(d.pathWaves[column][i], 2)} λ`;
        else if (d.wavelength > 0) text += ` = ${decimalText(d.s[i] / d.wavelength, 2)} λ`;
        text += `\nсмещение ${d.displacement[i]}   амплитуда A = ${decimalText(d.amplitude[i], 0)}`;
        if (d.apart) text += `\nразные λ: смещение не выходит за ±${decimalText(d.reach[i], 0)}`;
        return text;
    }

    showReadout() {
        this.readout.textContent = this.readoutText();
    }

    /** For tests: the line and its samples as the graph has them. */
    report() {
        const d = this.data;
        if (!d) return null;
        return {
            segment: this.tool.segment,
            x: d.x, y: d.y, s: d.s, displacement: d.displacement, amplitude: d.amplitude,
            shown: d.s.map((/** @type {number} */ _, /** @type {number} */ i) => this.shown(i)),
            extrema: this.extrema, readout: this.readout.textContent,
        };
    }
}

/** @param {CanvasRenderingContext2D} c */
function line(c, /** @type {number} */ x1, /** @type {number} */ y1, /** @type {number} */ x2, /** @type {number} */ y2) {
    c.beginPath();
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
    c.stroke();
}
