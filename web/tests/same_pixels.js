// @ts-check
// The page's field against the native renderer's, value for value: random scenes (damped,
// sources far outside the field, five sources with phases, frames forward and back) and the
// ready experiments (walls, sources switched on at a frame) 150 frames after their own, each
// rendered by the WebAssembly build under Node.js and by volnaris-render; the moving frame's
// grid and gray values and the amplitude map must all be equal, and so must the frame rendered
// in bands of rows by a second copy of the model, as the page's workers render it. After them,
// scenes with a wall and sources that start late or send a pulse, which the bands must carry too.
// Usage: node same_pixels.js BUILD_WEB_DIR VOLNARIS_RENDER [SCENES] [SEED]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { decodePng } = require('./png.js');

const [webDir, renderer, sceneArg, seedArg] = process.argv.slice(2);
const sceneCount = Number(sceneArg || 200);
let seed = Number(seedArg || 20261217) >>> 0;

/** Mulberry32: the same scenes on every run. */
function random() {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
/** @param {number} lo @param {number} hi */
function between(lo, hi) {
    return lo + Math.floor(random() * (hi - lo + 1));
}

/** @param {number} index */
function randomScene(index) {
    const width = between(24, 260), height = between(16, 200);
    const kind = index % 4;  // 0 near, 1 far outside, 2 five with phases, 3 mixed
    const count = kind === 2 ? 5 : between(1, 5);
    const sources = [];
    for (let i = 0; i < count; ++i) {
        const far = kind === 1 || (kind === 3 && random() < 0.4);
        sources.push({
            x: far ? between(-9999, 9999) : between(-20, width + 20),
            y: far ? between(-9999, 9999) : between(-20, height + 20),
            wavelength: between(4, 30),
            amplitude: between(1, 10),
            phase: kind === 2 || random() < 0.5 ? between(0, 360) : 0,
        });
    }
    return {
        format: 'volnaris-scene',
        version: 1,
        sources,
        selected: count,
        damping: index % 2 === 0 ? between(1, 20) : 0,
        frame: random() < 0.2 ? -between(1, 400) : between(0, 4000),
        field: { width, height },
    };
}

/** The ready experiments, each 150 frames on, when the fronts of its sources have left them. */
function experimentScenes() {
    const folder = path.join(__dirname, '..', '..', 'resources', 'experiments');
    return fs.readdirSync(folder).filter((f) => f.endsWith('.volnaris')).sort().map((f) => {
        const scene = JSON.parse(fs.readFileSync(path.join(folder, f), 'utf8'));
        scene.frame = (scene.frame || 0) + 150;
        return scene;
    });
}

/**
 * A scene with a wall, and sources switched on at a frame or sending a pulse; drawn after all
 * the first ones, which stay the scenes they were.
 * @param {number} index
 */
function wallScene(index) {
    const scene = /** @type {any} */ (randomScene(index));
    scene.version = 2;
    const { width, height } = scene.field;
    for (const s of scene.sources) {
        if (random() < 0.5) s.start = between(-200, 600);
        if (random() < 0.4) s.pulse = between(1, 8);
    }
    if (random() < 0.8) {
        const x1 = between(-20, width + 20), y1 = between(-20, height + 20);
        scene.wall = { x1, y1, x2: x1 + between(-80, 80), y2: y1 + between(-80, 80), reflection: between(-1, 1) };
    }
    return scene;
}

async function main() {
    const createCore = require(path.join(path.resolve(webDir), 'volnaris-core.js'));
    const core = await createCore({ wasmBinary: fs.readFileSync(path.join(webDir, 'volnaris-core.wasm')) });
    const page = core._vn_create();
    // Two more copies of the model, as the page's workers and the page itself use them: one renders
    // the frame in bands of rows from the first one's setup, the other takes those bands.
    const bandPage = core._vn_create(), takerPage = core._vn_create();
    const setupAt = core._malloc(4 * 64);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'volnaris-same-pixels-'));
    let values = 0, differing = 0, scenesDiffering = 0;
    const randomScenes = Array.from({ length: sceneCount }, (_, i) => randomScene(i));
    const experiments = experimentScenes();
    const wallScenes = Array.from({ length: Math.ceil(sceneCount / 5) }, (_, i) => wallScene(i));
    const scenes = [...randomScenes, ...wallScenes, ...experiments];
    try {
        for (let i = 0; i < scenes.length; ++i) {
            const scene = scenes[i];
            const text = JSON.stringify(scene, null, 1);
            const file = path.join(folder, 'scene.volnaris');
            fs.writeFileSync(file, text);
            const displacementPng = path.join(folder, 'd.png'), gridFile = path.join(folder, 'g.bin');
            const amplitudePng = path.join(folder, 'a.png');
            execFileSync(renderer, ['--scene', file, '-o', displacementPng, '--grid', gridFile, '--quiet']);
            execFileSync(renderer, ['--scene', file, '--view', 'amplitude', '-o', amplitudePng, '--quiet']);
            const nativeGray = decodePng(fs.readFileSync(displacementPng)).pixels;
            const nativeAmplitude = decodePng(fs.readFileSync(amplitudePng)).pixels;
            const gridBytes = fs.readFileSync(gridFile);
            const nativeGrid = new Int16Array(gridBytes.buffer, gridBytes.byteOffset, gridBytes.length / 2);

            const reply = callString(core, page, text);
            if (!('scene' in reply)) throw new Error(`scene ${i} refused: ${JSON.stringify(reply)}`);
            const n = scene.field.width * scene.field.height;
            const grayAt = core._vn_render(page, 0);
            const gray = core.HEAPU8.slice(grayAt, grayAt + n);
            const gridAt = core._vn_grid(page) >> 1;
            const grid = core.HEAP16.slice(gridAt, gridAt + n);
            const amplitudeAt = core._vn_render(page, 1);
            const amplitude = core.HEAPU8.slice(amplitudeAt, amplitudeAt + n);

            const { width, height } = scene.field;
            const bandGray = new Uint8Array(n), bandGrid = new Int16Array(n);
            let rgbaWrong = 0;
            core._vn_frame_setup(page, setupAt);
            core._vn_apply_setup(bandPage, setupAt);
            core._vn_apply_setup(takerPage, setupAt);
            // Cuts anywhere, not only where the page's bands start; not drawn from random(), so
            // that the scenes stay the ones they were.
            const cuts = [0, (i * 37) % (height + 1), (i * 101 + 7) % (height + 1), height].sort((a, b) => a - b);
            for (let b = 0; b + 1 < cuts.length; ++b) {
                const [y0, y1] = [cuts[b], cuts[b + 1]];
                const at = core._vn_render_band(bandPage, y0, y1);
                bandGray.set(core.HEAPU8.subarray(at, at + width * (y1 - y0)), y0 * width);
                // The band's grid comes column by column, as the model keeps it.
                const gridBandAt = core._vn_band_grid(bandPage);
                const columns = core.HEAP16.subarray(gridBandAt >> 1, (gridBandAt >> 1) + width * (y1 - y0));
                for (let x = 0; x < width; ++x) {
                    for (let y = y0; y < y1; ++y) bandGrid[y * width + x] = columns[x * (y1 - y0) + y - y0];
                }
                const rgbaAt = core._vn_band_rgba(bandPage);
                for (let k = 0; k < width * (y1 - y0); ++k) {
                    const g = core.HEAPU8[at + k];
                    if (core.HEAPU32[(rgbaAt >> 2) + k] !== ((0xff000000 | (g * 0x010101)) >>> 0)) ++rgbaWrong;
                }
                core._vn_take_band(takerPage, y0, y1, at, gridBandAt);
            }
            const takenAt = core._vn_grid(takerPage) >> 1;
            const taken = core.HEAP16.slice(takenAt, takenAt + n);

            let here = rgbaWrong;
            for (let k = 0; k < n; ++k) {
                if (gray[k] !== nativeGray[k]) ++here;
                if (grid[k] !== nativeGrid[k]) ++here;
                if (amplitude[k] !== nativeAmplitude[k]) ++here;
                if (bandGray[k] !== nativeGray[k]) ++here;
                if (bandGrid[k] !== nativeGrid[k]) ++here;
                if (taken[k] !== nativeGrid[k]) ++here;
            }
            if (nativeGray.length !== n || nativeGrid.length !== n || nativeAmplitude.length !== n) {
                throw new Error(`scene ${i}: the native outputs are not ${n} values`);
            }
            values += 6 * n;
            differing += here;
            if (here > 0) {
                ++scenesDiffering;
                console.log(`scene ${i}: ${here} values differ\n${text}`);
            }
        }
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
    console.log(`${sceneCount} random scenes, ${wallScenes.length} with a wall or timed sources and ${experiments.length} experiments, ${values} values (grid, gray, amplitude map; grid and gray in bands of rows, ` +
        `the bands taken by another copy): ` +
        `${differing} differ, in ${scenesDiffering} scenes`);
    process.exit(differing === 0 ? 0 : 1);
}

/**
 * @param {any} core @param {number} page @param {string} text
 * @returns {any}
 */
function callString(core, page, text) {
    const size = core.lengthBytesUTF8(text) + 1;
    const at = core._malloc(size);
    core.stringToUTF8(text, at, size);
    const name = core._malloc(16);
    core.stringToUTF8('scene', name, 16);
    const reply = JSON.parse(core.UTF8ToString(core._vn_open(page, at, name)));
    core._free(at);
    core._free(name);
    return reply;
}

main().catch((e) => {
    console.error(e);
    process.exit(2);
});
