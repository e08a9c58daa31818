// @ts-check
// "Исследование точки": the model's analysis of the point under the pointer or the finger, in the
// window's words and table, followed through every frame.
'use strict';

const RelationTexts = ['в фазе', 'в противофазе', '', ''];
const PlaceTexts = [
    'Точка на максимуме: волны приходят в фазе.',
    'Точка на минимуме: волны гасят друг друга.',
    'Точка между максимумом и минимумом.',
    'Интерференции нет: нет двух источников с одной длиной волны.',
];

class Explorer {
    /** @param {any} page */
    constructor(page) {
        this.page = page;
        this.panel = /** @type {HTMLElement} */ (document.getElementById('explorerPanel'));
        const on = /** @type {HTMLInputElement} */ (document.getElementById('explorerOn'));
        this.shownCells = '';
        const follow = () => {
            this.panel.hidden = !on.checked;
            this.update();
        };
        on.addEventListener('change', follow);
        page.canvas.addEventListener('pointermove', () => this.update());
        page.canvas.addEventListener('pointerdown', () => this.update());
        page.onShown.push(() => this.update());
        follow();
    }

    update() {
        if (this.panel.hidden) return;
        const page = this.page;
        const p = page.pointer || { x: 0, y: 0 };
        const c = page.core;
        const a = JSON.parse(c.UTF8ToString(c._vn_explore(page.handle, p.x, p.y)));
        const text = (/** @type {string} */ id, /** @type {string} */ value) => {
            const element = /** @type {HTMLElement} */ (document.getElementById(id));
            if (element.textContent !== value) element.textContent = value;
        };
        let where = `Точка (${a.x};${a.y})`;
        if (!a.onField) where += ', за краем поля';
        where += a.selected > 0 ? ` — выбранный источник ${a.selected}, λ = ${a.wavelength}` : ' — источник не выбран';
        text('explorerPoint', where);
        text('explorerAmplitude', a.selected > 0
            ? `Амплитуда колебаний A = ${decimalText(a.steady, 0)} (${decimalText(a.steady / a.maxAmplitude, 2)} от max)` : '');
        text('explorerPlace', a.selected > 0 ? PlaceTexts[a.place] : '');
        text('explorerGray', a.grays ? `Серый: на картине амплитуды ${a.grays[0]}, на картинке смещения ${a.grays[1]}` : '');
        const rows = a.sources.map((/** @type {any} */ s) => [
            String(s.slot), decimalText(s.distance, 2), decimalText(s.distanceWaves, 2), decimalText(s.amplitude, 0),
            decimalText(s.path, 2), decimalText(s.pathWaves, 2),
            s.sameWavelength ? `${decimalText(s.phase, 1)}°` : 'другая частота', RelationTexts[s.relation] || '',
        ]);
        // The numbers change with the point and the sources, not with time.
        const cells = JSON.stringify([rows, a.selected]);
        if (cells === this.shownCells) return;
        this.shownCells = cells;
        const body = /** @type {HTMLElement} */ (document.querySelector('#explorerTable tbody'));
        body.replaceChildren(...rows.map((/** @type {string[]} */ row, /** @type {number} */ i) => {
            const tr = document.createElement('tr');
            const slot = a.sources[i].slot;
            if (slot === a.selected) tr.className = 'selected';
            row.forEach((cell, column) => {
                const td = document.createElement('td');
                td.textContent = cell;
                if (column === 0) td.style.color = sourceColour(slot);
                tr.append(td);
            });
            return tr;
        }));
    }
}
