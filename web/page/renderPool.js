// @ts-check
// The moving frame's rows split over Web Workers. A page opened from disk cannot share memory
// between threads, so each worker runs its own copy of the model, built from the same bytes the
// page holds: it is sent the frame (sources and their timing, wall, damping, field, phase to the
// bit), renders a band of rows and hands the band's gray and grid values and its pixels back,
// which the page's model then takes as its own. Workers come from a Blob URL built here, so
// nothing is requested.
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
    /**
     * `values` copied into `buffer` where it is large enough, else into a new one: buffers
     * made every frame would cost an allocation and the pages' first touches each time.
     * @param {ArrayBuffer | undefined} buffer @param {Uint8Array | Int16Array} values
     */
    const into = (buffer, values) => {
        const Type = /** @type {any} */ (values.constructor);
        const out = buffer && buffer.byteLength >= values.byteLength ? new Type(buffer, 0, values.length) : new Type(values.length);
        out.set(values);
        return out;
    };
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
            const spare = m.spare || {};
            const grayAt = core._vn_render_band(page, m.y0, m.y1);
            const gray = into(spare.gray, core.HEAPU8.subarray(grayAt, grayAt + n));
            const gridAt = core._vn_band_grid(page) >> 1;
            const grid = into(spare.grid, core.HEAP16.subarray(gridAt, gridAt + n));
            const rgbaAt = core._vn_band_rgba(page);
            const rgba = into(spare.rgba, core.HEAPU8.subarray(rgbaAt, rgbaAt + 4 * n));
            scope.postMessage({ id: m.id, y0: m.y0, y1: m.y1, gray, grid, rgba },
                [gray.buffer, grid.buffer, rgba.buffer]);
        }).catch((/** @type {any} */ e) => scope.postMessage({ id: m.id, error: String(e) }));
    };
}

/**
 * A band of rows from worker `worker`: gray values row by row, grid values column by column,
 * pixels as the canvas takes them (R = G = B, opaque).
 * @typedef {{worker: number, y0: number, y1: number, gray: Uint8Array, grid: Int16Array, rgba: Uint8Array}} Band
 */
/**
 * A frame's band ready to be put on the canvas at row y0.
 * @typedef {{y0: number, image: ImageData}} BandImage
 */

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
        /**
         * Each worker's buffers from the last frame it rendered, handed back to it with its next
         * band once the page has put that frame on the canvas and into its model.
         * @type {({gray: ArrayBuffer, grid: ArrayBuffer, rgba: ArrayBuffer} | null)[]}
         */
        this.spare = [];
        /** @type {Band[]} */
        this.used = [];
        try {
            for (let i = 0; i < this.size; ++i) {
                const worker = new Worker(url);
                worker.onmessage = (event) => this.received(i, event.data);
                worker.onerror = (event) => {
                    event.preventDefault();
                    this.fail(new Error(event.message || 'a render worker failed'));
                };
                worker.postMessage({ wasm, setupWords: FrameSetupWords });
                this.workers.push(worker);
                this.spare.push(null);
            }
        } finally {
            // The workers hold the script once started; the URL is not needed after.
            URL.revokeObjectURL(url);
        }
        /** @type {any} */
        this.core = null;
        this.setupAt = 0;
        /** The page's model's room for a band's gray and grid values, kept from frame to frame. */
        this.bandAt = 0;
        this.bandRoom = 0;
    }

    /** @param {Error} error */
    fail(error) {
        this.failed = true;
        for (const job of this.pending.values()) job.reject(error);
        this.pending.clear();
        this.workers.forEach((w) => w.terminate());
    }

    /** @param {number} worker @param {any} m */
    received(worker, m) {
        const job = this.pending.get(m.id);
        if (!job) return;
        if (m.error) {
            this.fail(new Error(m.error));
            return;
        }
        job.bands.push({ worker, y0: m.y0, y1: m.y1, gray: m.gray, grid: m.grid, rgba: m.rgba });
        if (--job.left === 0) {
            this.pending.delete(m.id);
            job.resolve(job.bands);
        }
    }

    /**
     * Renders the frame `page` (a model page in `core`) is at, over the workers; resolves to the
     * frame's bands, to be put on the canvas at once (the next frame reuses their memory), once
     * `page` holds the frame as if it had rendered it itself. When the frame arrives and
     * `wanted()` says it is no longer, `page` is left as it is and the promise resolves to null.
     * @param {any} core @param {number} page @param {() => boolean} wanted
     * @returns {Promise<BandImage[] | null>}
     */
    render(core, page, wanted) {
        if (this.failed) return Promise.reject(new Error('the render workers have stopped'));
        if (this.core !== core) {
            this.core = core;
            this.setupAt = core._malloc(4 * FrameSetupWords);
            this.bandAt = 0;
            this.bandRoom = 0;
        }
        core._vn_frame_setup(page, this.setupAt);
        const setup = core.HEAP32.slice(this.setupAt >> 2, (this.setupAt >> 2) + FrameSetupWords);
        const width = setup[0], height = setup[1];
        const bandRows = Math.ceil(height / this.size / BandRowStep) * BandRowStep;
        for (const band of this.used) {
            this.spare[band.worker] = { gray: band.gray.buffer, grid: band.grid.buffer, rgba: band.rgba.buffer };
        }
        this.used = [];
        const id = this.nextId++;
        let left = 0;
        for (let y0 = 0, i = 0; y0 < height; y0 += bandRows, ++i) {
            const y1 = Math.min(height, y0 + bandRows);
            const spare = this.spare[i];
            this.spare[i] = null;
            this.workers[i].postMessage({ id, setup, width, y0, y1, spare }, spare ? [spare.gray, spare.grid, spare.rgba] : []);
            ++left;
        }
        return new Promise((resolve, reject) => {
            this.pending.set(id, { bands: [], left, resolve, reject });
        }).then((bands) => {
            this.used.push(.../** @type {Band[]} */ (bands));
            return wanted() ? this.take(core, page, width, /** @type {Band[]} */ (bands)) : null;
        });
    }

    /**
     * Hands the bands to the page's model; their pixels as pictures for the canvas.
     * @param {any} core @param {number} page @param {number} width @param {Band[]} bands
     * @returns {BandImage[]}
     */
    take(core, page, width, bands) {
        let most = 0;
        for (const band of bands) most = Math.max(most, band.gray.length);
        if (this.bandRoom < most) {
            if (this.bandAt) core._free(this.bandAt);
            this.bandAt = core._malloc(3 * most);
            this.bandRoom = most;
        }
        // The grid's words first, where they are aligned.
        const gridAt = this.bandAt, grayAt = this.bandAt + 2 * this.bandRoom;
        return bands.map((band) => {
            core.HEAP16.set(band.grid, gridAt >> 1);
            core.HEAPU8.set(band.gray, grayAt);
            core._vn_take_band(page, band.y0, band.y1, grayAt, gridAt);
            // The same bytes as the picture's: a view, not a copy.
            const pixels = new Uint8ClampedArray(band.rgba.buffer, 0, band.rgba.length);
            return { y0: band.y0, image: new ImageData(pixels, width, band.y1 - band.y0) };
        });
    }
}
