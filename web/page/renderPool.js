// @ts-check
// The moving frame's rows split over Web Workers. A page opened from disk cannot share memory
// between threads, so each worker runs its own copy of the model, built from the same bytes the
// page holds: it is sent the frame (sources and their timing, wall, damping, field, phase to the
// bit), renders a band of rows and hands the band's gray and grid values back, which the page's
// model then takes as its own. Workers come from a Blob URL built here, so nothing is requested.
'use strict';

/* global createVolnarisCore */

/** Words of a frame's setup (vn_frame_setup). */
const FrameSetupWords = 64;
/** Bands start on whole tiles of the model's grid. */
const BandRowStep = 32;

/**
 * A worker's whole program, run as the text of this function after the model's loader:
 * nothing outside it is visible there.
 */
function renderWorkerMain() {
    /** @type {any} */
    let core = null;
    let page = 0;
    let setupAt = 0;
    /** @type {Promise<void> | null} */
    let ready = null;
    const scope = /** @type {any} */ (self);
    scope.onmessage = (/** @type {MessageEvent} */ event) => {
        const m = event.data;
        if (m.wasm) {
            ready = createVolnarisCore({ wasmBinary: m.wasm }).then((/** @type {any} */ c) => {
                core = c;
                page = c._vn_create();
                setupAt = c._malloc(4 * m.setupWords);
            });
            return;
        }
        if (!ready) return;
        ready.then(() => {
            core.HEAP32.set(m.setup, setupAt >> 2);
            core._vn_apply_setup(page, setupAt);
            const n = m.width * (m.y1 - m.y0);
            const grayAt = core._vn_render_band(page, m.y0, m.y1);
            const gray = core.HEAPU8.slice(grayAt, grayAt + n);
            const gridAt = core._vn_band_grid(page) >> 1;
            const grid = core.HEAP16.slice(gridAt, gridAt + n);
            const rgbaAt = core._vn_band_rgba(page);
            const rgba = core.HEAPU8.slice(rgbaAt, rgbaAt + 4 * n);
            scope.postMessage({ id: m.id, y0: m.y0, y1: m.y1, gray, grid, rgba },
                [gray.buffer, grid.buffer, rgba.buffer]);
        }).catch((/** @type {any} */ e) => scope.postMessage({ id: m.id, error: String(e) }));
    };
}

/** @typedef {{y0: number, y1: number, gray: Uint8Array, grid: Int16Array, rgba: Uint8Array}} Band */
/** @typedef {{gray: Uint8Array, image: ImageData}} Frame */

class RenderPool {
    /**
     * Workers for the model in `coreText` (its loader's script) and `wasm` (its bytes); null
     * where the browser gives no workers, and the page renders on its own thread.
     * @param {string} coreText @param {Uint8Array} wasm
     * @returns {RenderPool | null}
     */
    static create(coreText, wasm) {
        if (typeof Worker !== 'function' || typeof Blob !== 'function' || !coreText) return null;
        try {
            return new RenderPool(coreText, wasm);
        } catch {
            return null;
        }
    }

    /** @param {string} coreText @param {Uint8Array} wasm */
    constructor(coreText, wasm) {
        const cores = navigator.hardwareConcurrency || 2;
        this.size = Math.max(2, Math.min(8, cores));
        const blob = new Blob([`${coreText}\n(${renderWorkerMain.toString()})();\n`], { type: 'text/javascript' });
        const url = URL.createObjectURL(blob);
        /** @type {Worker[]} */
        this.workers = [];
        this.failed = false;
        this.nextId = 1;
        /** @type {Map<number, {bands: Band[], left: number, resolve: (bands: Band[]) => void, reject: (e: Error) => void}>} */
        this.pending = new Map();
        try {
            for (let i = 0; i < this.size; ++i) {
                const worker = new Worker(url);
                worker.onmessage = (event) => this.received(event.data);
                worker.onerror = (event) => {
                    event.preventDefault();
                    this.fail(new Error(event.message || 'a render worker failed'));
                };
                worker.postMessage({ wasm, setupWords: FrameSetupWords });
                this.workers.push(worker);
            }
        } finally {
            // The workers hold the script once started; the URL is not needed after.
            URL.revokeObjectURL(url);
        }
        /** @type {any} */
        this.core = null;
        this.setupAt = 0;
    }

    /** @param {Error} error */
    fail(error) {
        this.failed = true;
        for (const job of this.pending.values()) job.reject(error);
        this.pending.clear();
        this.workers.forEach((w) => w.terminate());
    }

    /** @param {any} m */
    received(m) {
        const job = this.pending.get(m.id);
        if (!job) return;
        if (m.error) {
            this.fail(new Error(m.error));
            return;
        }
        job.bands.push({ y0: m.y0, y1: m.y1, gray: m.gray, grid: m.grid, rgba: m.rgba });
        if (--job.left === 0) {
            this.pending.delete(m.id);
            job.resolve(job.bands);
        }
    }

    /**
     * Renders the frame `page` (a model page in `core`) is at, over the workers; resolves to the
     * frame's gray values and its picture once `page` holds the frame as if it had rendered it
     * itself. When the frame arrives and `wanted()` says it is no longer, `page` is left as it
     * is and the promise resolves to null.
     * @param {any} core @param {number} page @param {() => boolean} wanted
     * @returns {Promise<Frame | null>}
     */
    render(core, page, wanted) {
        if (this.failed) return Promise.reject(new Error('the render workers have stopped'));
        if (this.core !== core) {
            this.core = core;
            this.setupAt = core._malloc(4 * FrameSetupWords);
        }
        core._vn_frame_setup(page, this.setupAt);
        const setup = core.HEAP32.slice(this.setupAt >> 2, (this.setupAt >> 2) + FrameSetupWords);
        const width = setup[0], height = setup[1];
        const bandRows = Math.ceil(height / this.size / BandRowStep) * BandRowStep;
        const id = this.nextId++;
        let left = 0;
        for (let y0 = 0, i = 0; y0 < height; y0 += bandRows, ++i) {
            const y1 = Math.min(height, y0 + bandRows);
            this.workers[i].postMessage({ id, setup, width, y0, y1 });
            ++left;
        }
        return new Promise((resolve, reject) => {
            this.pending.set(id, { bands: [], left, resolve, reject });
        }).then((bands) => (wanted() ? this.take(core, page, width, height, /** @type {Band[]} */ (bands)) : null));
    }

    /**
     * Hands the bands to the page's model and joins their gray values and pixels.
     * @param {any} core @param {number} page @param {number} width @param {number} height
     * @param {Band[]} bands
     * @returns {Frame}
     */
    take(core, page, width, height, bands) {
        const gray = new Uint8Array(width * height);
        const image = new ImageData(width, height);
        // The same element type on both sides makes the copy a plain one: from a Uint8Array
        // into the picture's Uint8ClampedArray each byte would be converted on its own.
        const pixels = new Uint8Array(image.data.buffer);
        let most = 0;
        for (const band of bands) most = Math.max(most, band.gray.length);
        const grayAt = core._malloc(most);
        const gridAt = core._malloc(2 * most);
        for (const band of bands) {
            gray.set(band.gray, band.y0 * width);
            pixels.set(band.rgba, 4 * band.y0 * width);
            core.HEAPU8.set(band.gray, grayAt);
            core.HEAP16.set(band.grid, gridAt >> 1);
            core._vn_take_band(page, band.y0, band.y1, grayAt, gridAt);
        }
        core._free(grayAt);
        core._free(gridAt);
        return { gray, image };
    }
}
