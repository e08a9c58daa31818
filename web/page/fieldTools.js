// @ts-check
// What the user does on the field besides pointing at it: the screen line and the ruler placed by a
// drag, sources dragged by their rings, and the marks of all of them drawn over the picture on a
// canvas of their own. A press that none of them takes is a click, as before.
'use strict';

/* global ScreenLine, TheoryLineMarks, paintRuler, paintSourceRings, sourceRingAt */

/** How far from an end or a ring a press still takes it, in screen pixels: a finger is wider. */
const MouseReach = 8;
const TouchReach = 20;

/** A segment placed by pressing and dragging on the field; its ends can be dragged afterwards. */
class SegmentTool {
    constructor() {
        this.on = false;
        /** [x1, y1, x2, y2] in field pixels. @type {number[] | null} */
        this.segment = null;
        /** The end held, 0 or 1. @type {number | null} */
        this.held = null;
        /** Being drawn, not adjusted: released where it was pressed, it was a click. */
        this.drawing = false;
    }

    /** @param {{x: number, y: number}} p @param {number} reach field pixels */
    endAt(p, reach) {
        if (!this.segment) return null;
        for (const end of [1, 0]) {
            const dx = p.x - this.segment[2 * end];
            const dy = p.y - this.segment[2 * end + 1];
            if (dx * dx + dy * dy <= reach * reach) return end;
        }
        return null;
    }

    /** @param {{x: number, y: number}} p @param {number} reach */
    press(p, reach) {
        if (!this.on) return false;
        const end = this.endAt(p, reach);
        if (end !== null) {
            this.held = end;
            this.drawing = false;
            return true;
        }
        if (this.segment) return false;
        this.segment = [p.x, p.y, p.x, p.y];
        this.held = 1;
        this.drawing = true;
        return true;
    }

    /** @param {{x: number, y: number}} p */
    move(p) {
        if (this.held === null || !this.segment) return;
        this.segment[2 * this.held] = p.x;
        this.segment[2 * this.held + 1] = p.y;
    }

    /** Whether the press was only a click. */
    release() {
        const s = this.segment;
        const click = this.drawing && s !== null && s[0] === s[2] && s[1] === s[3];
        if (click) this.segment = null;
        this.held = null;
        this.drawing = false;
        return click;
    }
}

class FieldTools {
    /** @param {any} page */
    constructor(page) {
        this.page = page;
        this.overlay = /** @type {HTMLCanvasElement} */ (document.getElementById('marks'));
        this.context = /** @type {CanvasRenderingContext2D} */ (this.overlay.getContext('2d'));
        this.screen = new ScreenLine(page);
        this.ruler = new SegmentTool();
        this.theory = new TheoryLineMarks(page);
        this.rings = true;
        /** The tool holding the pointer. @type {'screen' | 'ruler' | 'source' | null} */
        this.active = null;
        /** The slot of the source being dragged. */
        this.dragged = 0;
        this.moveQueued = false;
        /** Whether the source held has moved: a press on a ring that never moves is a click. */
        this.sourceMoved = false;
        this.key = '';
        const box = (/** @type {string} */ id) => /** @type {HTMLInputElement} */ (document.getElementById(id));
        this.screen.tool.on = box('screenOn').checked;
        this.ruler.on = box('rulerOn').checked;
        this.theory.on = box('theoryOn').checked;
        this.rings = box('ringsOn').checked;
        box('screenOn').addEventListener('change', () => {
            this.screen.tool.on = box('screenOn').checked;
            if (!this.screen.tool.on) this.screen.tool.segment = null;
            this.keepSegments();
            this.screen.sample();
            this.paint();
        });
        box('rulerOn').addEventListener('change', () => {
            this.ruler.on = box('rulerOn').checked;
            if (!this.ruler.on) this.ruler.segment = null;
            this.keepSegments();
            this.paint();
        });
        box('theoryOn').addEventListener('change', () => {
            this.theory.on = box('theoryOn').checked;
            this.theory.update();
            this.paint();
        });
        box('ringsOn').addEventListener('change', () => {
            this.rings = box('ringsOn').checked;
            this.paint();
        });
        const canvas = page.canvas;
        canvas.addEventListener('pointermove', (/** @type {PointerEvent} */ e) => this.move(e));
        canvas.addEventListener('pointerup', (/** @type {PointerEvent} */ e) => this.release(e));
        canvas.addEventListener('pointercancel', (/** @type {PointerEvent} */ e) => this.release(e));
        page.onShown.push(() => this.shown());
        new ResizeObserver(() => this.paint()).observe(canvas);
    }

    /** Field pixels a press may miss a handle by. @param {PointerEvent} e */
    reach(e) {
        const zoom = this.page.canvas.getBoundingClientRect().width / this.page.width || 1;
        return Math.max(2, (e.pointerType === 'touch' ? TouchReach : MouseReach) / zoom);
    }

    /** Offers a press to the tools; true when one took it. @param {PointerEvent} e */
    press(e) {
        const p = this.page.fieldPoint(e);
        const reach = this.reach(e);
        const screen = this.screen.tool;
        // The ends of a line first, so that one lying over a source can still be adjusted; then
        // the rings; then a new screen line, or a new ruler.
        const ring = this.rings ? sourceRingAt(this.page, p, reach) : 0;
        if (screen.on && screen.endAt(p, reach) !== null && screen.press(p, reach)) {
            this.active = 'screen';
        } else if (this.ruler.on && this.ruler.endAt(p, reach) !== null && this.ruler.press(p, reach)) {
            this.active = 'ruler';
        } else if (ring) {
            this.active = 'source';
            this.dragged = ring;
            this.sourceMoved = false;
        } else if (screen.press(p, reach)) {
            this.active = 'screen';
        } else if (this.ruler.press(p, reach)) {
            this.active = 'ruler';
        } else {
            return false;
        }
        this.page.canvas.setPointerCapture(e.pointerId);
        e.preventDefault();
        this.paint();
        return true;
    }

    /**
     * A scene's own screen line and ruler, shown with their tools turned on.
     * @param {number[] | null} line @param {number[] | null} ruler
     */
    takeSegments(line, ruler) {
        const box = (/** @type {string} */ id) => /** @type {HTMLInputElement} */ (document.getElementById(id));
        this.screen.tool.segment = line ? line.slice() : null;
        this.ruler.segment = ruler ? ruler.slice() : null;
        if (line) this.screen.tool.on = box('screenOn').checked = true;
        if (ruler) this.ruler.on = box('rulerOn').checked = true;
        this.key = '';
        this.keepSegments();
    }

    /** Hands the segments to the model, which writes them into a saved scene and a link. */
    keepSegments() {
        const c = this.page.core;
        const ends = c._malloc(32);
        const line = this.screen.tool.on ? this.screen.tool.segment : null;
        const ruler = this.ruler.on ? this.ruler.segment : null;
        if (line) c.HEAP32.set(line, ends >> 2);
        if (ruler) c.HEAP32.set(ruler, (ends >> 2) + 4);
        c._vn_set_segments(this.page.handle, line ? 1 : 0, ends, ruler ? 1 : 0, ends + 16);
        c._free(ends);
    }

    /** @param {PointerEvent} e */
    move(e) {
        if (!this.active) return;
        const p = this.page.fieldPoint(e);
        if (this.active === 'screen') {
            this.screen.tool.move(p);
            this.screen.sample();
        } else if (this.active === 'ruler') {
            this.ruler.move(p);
        } else {
            const source = this.page.sources[this.dragged - 1];
            if (source[0] === p.x && source[1] === p.y) return;
            source[0] = p.x;
            source[1] = p.y;
            // The moved source is the selected one, as after "Изменить".
            this.page.selected = this.dragged;
            this.sourceMoved = true;
            // One redraw a screen refresh however fast the pointer moves.
            if (!this.moveQueued) {
                this.moveQueued = true;
                requestAnimationFrame(() => {
                    this.moveQueued = false;
                    this.page.commitSources();
                });
            }
        }
        this.paint();
    }

    /** @param {PointerEvent} e */
    release(e) {
        const active = this.active;
        if (!active) return;
        this.active = null;
        const p = this.page.fieldPoint(e);
        const tool = active === 'screen' ? this.screen.tool : active === 'ruler' ? this.ruler : null;
        if (tool) {
            tool.move(p);
            if (tool.release()) this.click(p);
            if (active === 'screen') this.screen.sample();
            this.keepSegments();
        } else if (this.sourceMoved) {
            this.page.commitSources();
        } else {
            this.click(p);
        }
        this.paint();
    }

    /** What a click on the field does: the editor takes the point. @param {{x: number, y: number}} p */
    click(p) {
        const edit = (/** @type {string} */ id) => /** @type {HTMLInputElement} */ (document.getElementById(id));
        edit('editX').value = String(p.x);
        edit('editY').value = String(p.y);
        this.page.pointer = p;
        this.page.placeMarker(p.x, p.y);
        this.page.updateProbe();
    }

    /** After each frame: the graph's trace moves; the marks change only with the scene. */
    shown() {
        const page = this.page;
        const damping = /** @type {HTMLInputElement} */ (document.getElementById('damping')).value;
        const key = JSON.stringify([page.sources, page.selected, damping, page.width, page.height]);
        if (key !== this.key) {
            this.key = key;
            this.screen.sample();
            this.theory.update();
            this.paint();
        } else {
            this.screen.frame();
        }
    }

    /** The ruler's measure from the model, or null. */
    rulerMeasure() {
        const s = this.ruler.segment;
        if (!this.ruler.on || !s) return null;
        const c = this.page.core;
        return JSON.parse(c.UTF8ToString(c._vn_ruler(this.page.handle, s[0], s[1], s[2], s[3])));
    }

    /** Draws the marks over the picture, in field pixels at the field's enlargement. */
    paint() {
        const page = this.page;
        const box = page.canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const width = Math.round(box.width * ratio);
        const height = Math.round(box.height * ratio);
        if (this.overlay.width !== width || this.overlay.height !== height) {
            this.overlay.width = width;
            this.overlay.height = height;
        }
        this.overlay.style.width = `${box.width}px`;
        this.overlay.style.height = `${box.height}px`;
        const c = this.context;
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.clearRect(0, 0, width, height);
        const scale = (box.width / page.width) * ratio;
        c.setTransform(scale, 0, 0, scale, 0, 0);
        /** @type {number[][]} */
        const segments = [];
        for (const s of [this.screen.tool.segment, this.ruler.segment]) if (s) segments.push(s);
        if (this.theory.on) this.theory.paint(c, segments);
        if (this.rings) paintSourceRings(c, page);
        if (this.screen.tool.on && this.screen.tool.segment) paintScreenLine(c, this.screen.tool.segment);
        const measure = this.rulerMeasure();
        if (measure && this.ruler.segment) paintRuler(c, this.ruler.segment, measure, page.width, page.height);
    }

    /** For tests: what each tool shows now. */
    report() {
        const measure = this.rulerMeasure();
        return {
            screen: this.screen.report(),
            ruler: this.ruler.segment ? { segment: this.ruler.segment, text: measure ? rulerText(measure) : '' } : null,
            theory: this.theory.on ? this.theory.report() : null,
        };
    }
}

/** The screen line: a dark edge under a light line, so that it shows on any gray. */
function paintScreenLine(/** @type {CanvasRenderingContext2D} */ c, /** @type {number[]} */ s) {
    c.save();
    c.lineCap = 'round';
    c.beginPath();
    c.moveTo(s[0] + 0.5, s[1] + 0.5);
    c.lineTo(s[2] + 0.5, s[3] + 0.5);
    c.strokeStyle = '#000';
    c.lineWidth = 3;
    c.stroke();
    c.strokeStyle = 'rgb(90, 240, 255)';
    c.lineWidth = 1.2;
    c.stroke();
    for (const end of [0, 1]) {
        c.beginPath();
        c.arc(s[2 * end] + 0.5, s[2 * end + 1] + 0.5, 3.5, 0, 2 * Math.PI);
        c.fillStyle = 'rgb(90, 240, 255)';
        c.fill();
        c.strokeStyle = '#000';
        c.lineWidth = 1.5;
        c.stroke();
    }
    c.restore();
}
