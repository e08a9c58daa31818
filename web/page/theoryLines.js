// @ts-check
// "Линии максимумов и минимумов": the model's lines of the selected source and the nearest other
// of its wavelength, drawn as the window draws them (a maximum in the two sources' colours one
// after the other, a minimum dashed), numbered symmetrically, with their legend; or the reason
// there are none.
'use strict';

const TheoryLineWidth = 2;
const LegendPadding = 4;
const LegendRow = 15;
const LegendSample = 30;
const LegendGap = 6;
const BoxMargin = 3;

class TheoryLineMarks {
    /** @param {any} page */
    constructor(page) {
        this.page = page;
        this.on = false;
        /** @type {{lines: any[], partner: number, selected: number, wavelengths: number[]} | null} */
        this.data = null;
    }

    update() {
        if (!this.on) return;
        const c = this.page.core;
        this.data = JSON.parse(c.UTF8ToString(c._vn_theory_lines(this.page.handle, 0, 0)));
    }

    /** Why there are no lines, in the window's words. */
    notice() {
        const d = this.data;
        if (!d || d.lines.length) return '';
        const lead = 'Линии максимумов и минимумов: ';
        const sources = this.page.sources;
        if (sources.length > 0 && d.selected < 1) return `${lead}не выбран источник`;
        if (d.partner !== 0) {
            const a = sources[d.selected - 1];
            const b = sources[d.partner - 1];
            return `${lead}источники ${d.selected} и ${d.partner} ` +
                (a[0] === b[0] && a[1] === b[1] ? 'стоят в одной точке' : 'не проходят через поле');
        }
        const shared = d.wavelengths.some((len, i) => d.wavelengths.indexOf(len) !== i);
        return shared ? `${lead}у источника ${d.selected} нет другого с той же длиной волны, выберите другой`
            : `${lead}нет двух источников с одной длиной волны`;
    }

    /** @param {CanvasRenderingContext2D} c @param {number[][]} avoid the screen line and ruler */
    paint(c, avoid) {
        if (!this.data) return;
        c.save();
        c.font = MarksFont;
        const { lines } = this.data;
        if (!lines.length) {
            this.paintNotice(c, avoid);
            c.restore();
            return;
        }
        for (const line of lines) {
            c.beginPath();
            for (const piece of line.pieces) {
                c.moveTo(piece[0][0] + 0.5, piece[0][1] + 0.5);
                for (let i = 1; i < piece.length; ++i) c.lineTo(piece[i][0] + 0.5, piece[i][1] + 0.5);
            }
            strokeKind(c, line.maximum, line.selected, line.other);
        }
        /** @type {number[][]} */
        const labels = [];
        c.textAlign = 'center';
        c.textBaseline = 'middle';
        for (const line of lines) {
            const text = signedText(line.number);
            const w = c.measureText(text).width + 4;
            const h = MarksFontHeight;
            const x = line.label[0] + 0.5 - w / 2;
            const y = line.label[1] + 0.5 - h / 2;
            labels.push([x, y, w, h]);
            paintBox(c, x, y, w, h, sourceColour(line.selected));
            c.fillStyle = '#000';
            c.fillText(text, x + w / 2, y + h / 2 + 0.5);
        }
        this.paintLegend(c, lines[0].selected, lines[0].other, labels, avoid);
        c.restore();
    }

    /**
     * The legend's place: a corner or an edge of the field where it hides no source, then the
     * fewest numbers and marked segments.
     * @param {number} w @param {number} h @param {number[][]} labels @param {number[][]} avoid
     */
    place(w, h, labels, avoid) {
        const page = this.page;
        const right = Math.max(BoxMargin, page.width - BoxMargin - w);
        const bottom = Math.max(BoxMargin, page.height - BoxMargin - h);
        const reach = SourceRingRadius + 2 * RingBadgeRadius + 3;
        let best = [BoxMargin, BoxMargin];
        let least = Infinity;
        for (const [x, y] of [[BoxMargin, BoxMargin], [right, BoxMargin], [BoxMargin, bottom], [right, bottom],
            [(BoxMargin + right) / 2, BoxMargin], [(BoxMargin + right) / 2, bottom]]) {
            let covered = 0;
            for (const s of page.sources) {
                if (s[0] + 0.5 > x - reach && s[0] + 0.5 < x + w + reach && s[1] + 0.5 > y - reach && s[1] + 0.5 < y + h + reach) covered += 1000;
            }
            for (const l of labels) {
                if (l[0] < x + w && l[0] + l[2] > x && l[1] < y + h && l[1] + l[3] > y) covered += 1;
            }
            for (const s of avoid) {
                if (crossesBox(s, x, y, w, h)) covered += 1;
            }
            if (covered < least) {
                least = covered;
                best = [x, y];
            }
        }
        return best;
    }

    /** @param {CanvasRenderingContext2D} c @param {number} selected @param {number} other
     *  @param {number[][]} labels @param {number[][]} avoid */
    paintLegend(c, selected, other, labels, avoid) {
        const names = ['максимумы', 'минимумы', 'источники'];
        const textWidth = Math.max(...names.map((n) => c.measureText(n).width));
        const w = 2 * LegendPadding + LegendSample + LegendGap + textWidth;
        const h = 2 * LegendPadding + 3 * LegendRow;
        const [x, y] = this.place(w, h, labels, avoid);
        paintBox(c, x, y, w, h);
        const left = x + LegendPadding;
        const textLeft = left + LegendSample + LegendGap;
        c.textAlign = 'left';
        c.textBaseline = 'middle';
        let top = y + LegendPadding;
        for (const maximum of [true, false]) {
            const middle = top + LegendRow / 2;
            c.beginPath();
            c.moveTo(left, middle);
            c.lineTo(left + LegendSample, middle);
            strokeKind(c, maximum, selected, other);
            c.fillStyle = '#000';
            c.fillText(maximum ? names[0] : names[1], textLeft, middle + 0.5);
            top += LegendRow;
        }
        const middle = top + LegendRow / 2;
        for (const [slot, bx] of [[selected, left + RingBadgeRadius], [other, left + 3 * RingBadgeRadius + 3]]) {
            c.beginPath();
            c.arc(bx, middle, RingBadgeRadius, 0, 2 * Math.PI);
            c.fillStyle = sourceColour(slot);
            c.fill();
            c.strokeStyle = '#000';
            c.lineWidth = 1;
            c.stroke();
            c.fillStyle = '#fff';
            c.textAlign = 'center';
            c.fillText(String(slot), bx, middle + 0.5);
        }
        c.textAlign = 'left';
        c.fillStyle = '#000';
        c.fillText(names[2], textLeft, middle + 0.5);
    }

    /** @param {CanvasRenderingContext2D} c @param {number[][]} avoid */
    paintNotice(c, avoid) {
        const widest = Math.max(this.page.width - 2 * BoxMargin - 2 * LegendPadding, 1);
        /** @type {string[]} */
        const rows = [];
        for (const word of this.notice().split(' ')) {
            const last = rows.length - 1;
            if (last >= 0 && c.measureText(`${rows[last]} ${word}`).width <= widest) rows[last] += ` ${word}`;
            else rows.push(word);
        }
        const w = Math.min(widest, Math.max(...rows.map((r) => c.measureText(r).width))) + 2 * LegendPadding;
        const h = rows.length * MarksFontHeight + 2 * LegendPadding;
        const [x, y] = this.place(w, h, [], avoid);
        paintBox(c, x, y, w, h);
        c.fillStyle = '#000';
        c.textAlign = 'left';
        c.textBaseline = 'top';
        rows.forEach((row, i) => c.fillText(row, x + LegendPadding, y + LegendPadding + i * MarksFontHeight + 1));
    }

    /** For tests: the numbers written on the lines, or the notice. */
    report() {
        const d = this.data;
        return {
            numbers: d ? d.lines.map((l) => ({ maximum: l.maximum, number: l.number })) : [],
            notice: this.notice(),
        };
    }
}

/**
 * A maximum: the selected source's colour with the other's dashes on it, no gap; a minimum: the
 * two colours' dashes taking turns with gaps. @param {CanvasRenderingContext2D} c
 */
function strokeKind(c, /** @type {boolean} */ maximum, /** @type {number} */ selected, /** @type {number} */ other) {
    const w = TheoryLineWidth;
    c.lineWidth = w;
    c.lineCap = 'butt';
    c.lineJoin = 'round';
    if (maximum) {
        c.setLineDash([]);
        c.strokeStyle = sourceColour(selected);
        c.stroke();
        c.setLineDash([4 * w, 4 * w]);
        c.lineDashOffset = 0;
        c.strokeStyle = sourceColour(other);
        c.stroke();
    } else {
        const period = 5 * w;
        c.setLineDash([3 * w, 2 * period - 3 * w]);
        c.lineDashOffset = 0;
        c.strokeStyle = sourceColour(selected);
        c.stroke();
        c.lineDashOffset = -period;
        c.strokeStyle = sourceColour(other);
        c.stroke();
    }
    c.setLineDash([]);
    c.lineDashOffset = 0;
}

/** Whether the segment between the centres of its end pixels passes through the box. */
function crossesBox(/** @type {number[]} */ s, /** @type {number} */ x, /** @type {number} */ y,
    /** @type {number} */ w, /** @type {number} */ h) {
    const x0 = s[0] + 0.5;
    const y0 = s[1] + 0.5;
    const dx = s[2] - s[0];
    const dy = s[3] - s[1];
    let enter = 0;
    let leave = 1;
    for (const [towards, room] of [[-dx, x0 - x], [dx, x + w - x0], [-dy, y0 - y], [dy, y + h - y0]]) {
        if (towards === 0) {
            if (room < 0) return false;
        } else if (towards < 0) {
            enter = Math.max(enter, room / towards);
        } else {
            leave = Math.min(leave, room / towards);
        }
    }
    return enter <= leave;
}
