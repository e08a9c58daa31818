// @ts-check
// The page in headless Chromium, opened from disk as a teacher would open it: the file copied
// alone into an empty folder. Sources typed in and added, an experiment chosen with the
// keyboard, its screen line and ruler drawn and a source dragged by hand, the lines of maxima and
// minima turned on and off, a picture saved and decoded, bad scenes refused with the window's
// messages; the page may make no request and log no error.
// Usage: node page_test.js VOLNARIS_HTML VOLNARIS_RENDER EXPERIMENTS_DIR [CHROMIUM]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Browser } = require('./cdp.js');
const { decodePng } = require('./png.js');

const [html, renderer, experimentsDir, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
let failures = 0;
/** @param {boolean} ok @param {string} what */
function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) ++failures;
}
/** @param {number} ms */
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** The native renderer's gray picture. @param {string[]} args @param {string} folder */
function nativeGray(args, folder) {
    const out = path.join(folder, 'native.png');
    execFileSync(renderer, [...args, '-o', out, '--quiet']);
    return decodePng(fs.readFileSync(out)).pixels;
}

/** @param {Browser} browser @returns {Promise<Uint8Array>} the canvas's R values */
async function canvasGray(browser) {
    const values = await browser.evaluate(`(() => { const c = document.getElementById('field');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const out = []; let gray = true;
        for (let i = 0; i < d.length; i += 4) { out.push(d[i]); gray = gray && d[i] === d[i+1] && d[i] === d[i+2] && d[i+3] === 255; }
        return gray ? out : null; })()`);
    return values ? Uint8Array.from(values) : new Uint8Array(0);
}

/** @param {Uint8Array} a @param {Uint8Array} b */
function same(a, b) {
    return a.length === b.length && a.length > 0 && a.every((v, i) => v === b[i]);
}

/** The page point of field pixel (x, y) at ×1. @param {Browser} browser */
async function fieldAt(browser, /** @type {number} */ x, /** @type {number} */ y) {
    const box = await browser.evaluate(`(() => { const r = document.getElementById('field').getBoundingClientRect();
        return {left: r.left, top: r.top}; })()`);
    return { x: box.left + x + 0.5, y: box.top + y + 0.5 };
}

/** The marks' canvas as bytes. @param {Browser} browser @returns {Promise<string>} */
function marksPixels(browser) {
    return browser.evaluate(`(() => { const c = document.getElementById('marks');
        return c.getContext('2d').getImageData(0, 0, c.width, c.height).data.join(','); })()`);
}

/**
 * On the open scene (two sources of λ 12): the screen line and the ruler drawn by dragging, a
 * source dragged with a finger, the lines of maxima and minima turned on and off.
 * @param {Browser} browser @param {string} sceneFile @param {string} work
 */
async function checkTools(browser, sceneFile, work) {
    const scene = JSON.parse(fs.readFileSync(sceneFile, 'utf8'));
    const frame = scene.frame || 0;
    const lambda = scene.sources[(scene.selected || scene.sources.length) - 1].wavelength;
    const reported = () => browser.evaluate('window.volnaris.tools()');

    // The screen line: its graph's values are the renderer's along the same line.
    await browser.click('#screenOn');
    const a = await fieldAt(browser, 20, 200);
    const b = await fieldAt(browser, 300, 150);
    await browser.drag(a.x, a.y, b.x, b.y);
    const section = (/** @type {number} */ at) => {
        const csv = path.join(work, 'section.csv');
        execFileSync(renderer, ['--scene', sceneFile, '--frame', String(at), '--section', '20,200,300,150', '--section-csv', csv]);
        return fs.readFileSync(csv, 'utf8').trim().split('\n').slice(1).map((l) => l.split(',').map(Number));
    };
    const agrees = (/** @type {any} */ graph, /** @type {number[][]} */ rows) => graph !== null &&
        graph.x.length === rows.length && rows.every((r, i) => graph.x[i] === r[1] && graph.y[i] === r[2] &&
            graph.displacement[i] === r[3] && Math.abs(graph.amplitude[i] - r[4]) < 0.0006 &&
            graph.shown[i] === Math.trunc(r[3] / scene.sources.length));
    let tools = await reported();
    let rows = section(frame);
    check(JSON.stringify(tools.screen && tools.screen.segment) === '[20,200,300,150]' && agrees(tools.screen, rows),
        `the screen line drawn by dragging has the renderer's ${rows.length} displacements and amplitudes`);
    check(!(await browser.evaluate(`document.getElementById('screenPanel').hidden`)), 'the graph "Экран" is shown');
    const graph = await browser.centre('#screenGraph');
    await browser.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: graph.x, y: graph.y });
    const readout = String(await browser.evaluate(`document.getElementById('screenReadout').textContent`));
    const read = /^\((-?\d+);(-?\d+)\) {2}s = [\d,]+ пикс\. = [\d,]+ λ\nсмещение (-?\d+) {3}амплитуда A = (\d+)$/.exec(readout);
    const under = read ? rows.find((r) => r[1] === Number(read[1]) && r[2] === Number(read[2])) : undefined;
    check(read !== null && under !== undefined && Number(read[3]) === under[3] && Number(read[4]) === Math.round(under[4]),
        `pointing at the graph reads the renderer's values there: ${JSON.stringify(readout)}`);
    await browser.click('#frameForward');
    tools = await reported();
    rows = section(frame + 1);
    check(agrees(tools.screen, rows), 'a frame on, the graph moves with the renderer\'s next frame');

    // The ruler, in pixels and in wavelengths of the selected source.
    await browser.click('#rulerOn');
    const r1 = await fieldAt(browser, 30, 100);
    const r2 = await fieldAt(browser, 130, 130);
    await browser.drag(r1.x, r1.y, r2.x, r2.y);
    tools = await reported();
    const length = Math.hypot(100, 30);
    const comma = (/** @type {number} */ v, /** @type {number} */ d) => v.toFixed(d).replace('.', ',');
    const upright = Math.atan2(100, 30) * 180 / Math.PI;
    const angles = `φ = ${comma(upright, 1)}° от вертикали, sin φ = ${comma(100 / length, 3)}\n` +
        `${comma(90 - upright, 1)}° от горизонтали`;
    check(tools.ruler !== null && tools.ruler.text === `${comma(length, 1)} пикс. = ${comma(length / lambda, 2)} λ\n${angles}`,
        `the ruler dragged from (30;100) to (130;130) reads ${tools.ruler && tools.ruler.text}`);

    // "Слушать точку" after a click: the model's tone at the point under the pointer, two equal
    // waves in phase on the middle line (0.4 of full scale, RMS 0.4/√2), silent on a nodal line.
    await browser.click('#listenOn');
    /** @type {number[]} */
    const loudness = [];
    for (const x of [(scene.sources[0].x + scene.sources[1].x) / 2, 151]) {
        const at = await fieldAt(browser, x, 200);
        await browser.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at.x, y: at.y });
        await sleep(400);
        const sound = await browser.evaluate('window.volnaris.sound()');
        loudness.push(sound.state === 'running' && sound.blocks > 0 ? sound.rms : NaN);
    }
    check(Math.abs(loudness[0] - 0.4 / Math.SQRT2) < 0.01 && loudness[1] < 0.03,
        `the point's sound plays: RMS ${loudness.map((v) => v.toFixed(4)).join(' on the maximum, ')} on the nodal line`);
    await browser.click('#listenOn');

    // "Исследование точки" at the point under the pointer: its gray is the field's pixel there.
    await browser.click('#explorerOn');
    const probe = await fieldAt(browser, 151, 200);
    await browser.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: probe.x, y: probe.y });
    const explorer = await browser.evaluate(`[...document.querySelectorAll('#explorerPanel p, #explorerTable tbody tr')].map((e) => e.textContent)`);
    const gray = /^Серый: на картине амплитуды (\d+), на картинке смещения (\d+)$/.exec(explorer[3]);
    const pixel = (await canvasGray(browser))[200 * 334 + 151];
    check(explorer[0] === 'Точка (151;200) — выбранный источник 2, λ = 12' && gray !== null && Number(gray[2]) === pixel &&
        explorer[2] === 'Точка на минимуме: волны гасят друг друга.' && explorer.length === 4 + scene.sources.length,
        `the point explorer reads the point under the pointer: ${JSON.stringify(explorer.slice(0, 4))}`);
    await browser.click('#explorerOn');

    // A source dragged by its ring with a finger: the list and the field follow.
    const s = scene.sources[0];
    const from = await fieldAt(browser, s.x, s.y);
    const to = await fieldAt(browser, s.x + 25, s.y + 30);
    await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    await browser.touchDrag(from.x, from.y, to.x, to.y);
    await browser.send('Emulation.setTouchEmulationEnabled', { enabled: false });
    await sleep(100);
    const first = await browser.evaluate(`document.querySelector('#sources option').textContent`);
    check(first === `(${s.x + 25};${s.y + 30}) λ=${s.wavelength} h=${s.amplitude} Δφ=${s.phase}`,
        `the dragged source moved in the list: ${first}`);
    const moved = scene.sources.map((/** @type {any} */ q, /** @type {number} */ i) =>
        ['--source', [i === 0 ? q.x + 25 : q.x, i === 0 ? q.y + 30 : q.y, q.wavelength, q.amplitude, q.phase].join(',')]).flat();
    check(same(await canvasGray(browser), nativeGray([...moved, '--size', '334x256', '--frame', String(frame + 1),
        '--damping', String(scene.damping || 0)], work)), 'the field after the drag equals volnaris-render with the source moved');

    // The lines of maxima and minima on, numbered symmetrically; off again, the marks are as before.
    const before = await marksPixels(browser);
    await browser.click('#theoryOn');
    tools = await reported();
    const maxima = tools.theory ? tools.theory.numbers.filter((/** @type {any} */ n) => n.maximum).map((/** @type {any} */ n) => n.number) : [];
    check(maxima.length > 2 && maxima.includes(0) && maxima.every((/** @type {number} */ n) => maxima.includes(-n)) &&
        tools.theory.notice === '' && await marksPixels(browser) !== before,
        `the lines of maxima are drawn, numbered ${maxima.join(' ')}`);
    await browser.click('#theoryOn');
    check((await reported()).theory === null && await marksPixels(browser) === before, 'the lines go away when turned off');
    for (const id of ['#screenOn', '#rulerOn']) await browser.click(id);
}

async function main() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'volnaris-page-'));
    const folder = path.join(work, 'stick');
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(folder);
    fs.mkdirSync(downloads);
    const page = path.join(folder, 'volnaris.html');
    fs.copyFileSync(html, page);
    const pageUrl = `file://${page}`;

    const browser = await Browser.launch(chromium);
    /** @type {string[]} */
    const requests = [];
    /** @type {string[]} */
    const errors = [];
    /** @type {Map<string, string>} */
    const finished = new Map();
    browser.on((m) => {
        if (m.method === 'Network.requestWillBeSent') requests.push(m.params.request.url);
        if (m.method === 'Runtime.exceptionThrown') errors.push(JSON.stringify(m.params.exceptionDetails));
        if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'warning')) {
            errors.push(JSON.stringify(m.params.args));
        }
        if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') errors.push(m.params.entry.text);
        if (m.method === 'Browser.downloadWillBegin') finished.set(m.params.guid, '');
        if (m.method === 'Browser.downloadProgress' && m.params.state === 'completed') finished.set(m.params.guid, 'done');
    });
    try {
        await browser.send('Network.enable');
        await browser.send('Runtime.enable');
        await browser.send('Log.enable');
        await browser.send('Browser.setDownloadBehavior',
            { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true }, true);
        const opened = Date.now();
        await browser.open(pageUrl);
        check(await browser.evaluate('window.volnaris.ready') === true, 'window.volnaris.ready resolves');
        console.log(`     opened to first frame in ${Date.now() - opened} ms`);
        // Without a scene the field takes the room the browser gives it, with no sideways scrolling.
        const { width, height } = await browser.evaluate('window.volnaris.size()');
        const size = `${width}x${height}`;
        const room = await browser.evaluate(`[document.documentElement.scrollWidth, innerWidth,
            document.getElementById('field').getBoundingClientRect().bottom, innerHeight]`);
        check(width > 334 && height > 256 && width <= 2048 && height <= 1024 && room[0] <= room[1] && room[2] <= room[3],
            `the field fits the browser's room: ${size}, page ${room[0]} of ${room[1]} px wide, field ends at ${room[2]} of ${room[3]}`);
        check(same(await canvasGray(browser), new Uint8Array(width * height).fill(128)),
            'an empty field is gray 128, one canvas pixel per field pixel, R = G = B');

        // Two sources typed into the editor and added.
        const typed = [['100', '90', '14', '7', '30'], ['-40', '200', '9', '10', '270']];
        for (const s of typed) {
            for (const [i, id] of ['editX', 'editY', 'editLen', 'editAmp', 'editPhi'].entries()) {
                await browser.fill(`#${id}`, s[i]);
            }
            await browser.click('#buttonAdd');
        }
        const lines = await browser.evaluate(`[...document.querySelectorAll('#sources option')].map(o => o.textContent)`);
        check(JSON.stringify(lines) === JSON.stringify(['(100;90) λ=14 h=7 Δφ=30', '(-40;200) λ=9 h=10 Δφ=270']),
            `the list shows the typed sources: ${JSON.stringify(lines)}`);
        await browser.click('#frameForward');
        await browser.click('#frameForward');
        await browser.click('#frameBack');
        const sourceArgs = typed.flatMap((s) => ['--source', s.join(',')]);
        const expected = nativeGray([...sourceArgs, '--size', size, '--frame', '1'], work);
        check(same(await canvasGray(browser), expected), 'frame 1 of the typed sources equals volnaris-render');

        // The picture saved (a real click) and decoded.
        await browser.click('#savePicture');
        for (let i = 0; i < 100 && ![...finished.values()].includes('done'); ++i) await sleep(50);
        const saved = fs.readdirSync(downloads);
        check(saved.length === 1, `one file downloaded (${saved.length})`);
        if (saved.length === 1) {
            const png = decodePng(fs.readFileSync(path.join(downloads, saved[0])));
            check(png.channels === 1 && png.width === width && png.height === height && same(png.pixels, expected),
                'the saved PNG is 8-bit gray and equals the renderer\'s picture');
        }

        // A sixth source is refused with the window's words.
        for (let i = 0; i < 4; ++i) await browser.click('#buttonAdd');
        check(await browser.evaluate(`document.getElementById('messageText').textContent`) ===
            'Вы и так уже добавили 5 точек.', 'a sixth source is refused');
        await browser.click('#messageOk');

        // An experiment chosen with the keyboard: the third one, "far apart".
        await browser.click('#experiments');
        await browser.press('Escape');
        for (let i = 0; i < 3; ++i) await browser.press('ArrowDown');
        await sleep(100);
        const experimentFiles = fs.readdirSync(experimentsDir).filter((f) => f.endsWith('.volnaris')).sort();
        const third = path.join(experimentsDir, experimentFiles[2]);
        const title = JSON.parse(fs.readFileSync(third, 'utf8')).title;
        check((await browser.evaluate(`document.getElementById('note').textContent`)).includes(title),
            `the experiment's description is shown (${title})`);
        check(same(await canvasGray(browser), nativeGray(['--scene', third], work)),
            'the experiment\'s field equals volnaris-render --scene');

        await checkTools(browser, third, work);

        // Bad scenes opened through the file chooser: refused with the reader's message.
        const bad = [
            ['bad.volnaris', fs.readFileSync(third, 'utf8').replace(/"wavelength": \d+/, '"wavelength": 31'),
                /: sources\[1\]\.wavelength: значение 31 недопустимо; допустимо: целое число от 4 до 30\.$/],
            ['broken.volnaris', '{\n  "format": "volnaris-scene"\n  "version"',
                /^Не удалось открыть сцену "broken\.volnaris", строка 3, столбец 11: ошибка в записи JSON\.$/],
            ['markup.volnaris', '{"format": "<b>x</b><img src=/dev/zero>", "version": 1, "sources": []}',
                /: format: значение "<b>x<\/b><img src=\/dev\/zero>" недопустимо; допустимо: "volnaris-scene"\.$/],
        ];
        const before = await canvasGray(browser);
        const { root } = await browser.send('DOM.getDocument');
        const { nodeId } = await browser.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#sceneFile' });
        for (const [name, text, says] of bad) {
            const file = path.join(work, /** @type {string} */ (name));
            fs.writeFileSync(file, /** @type {string} */ (text));
            await browser.send('DOM.setFileInputFiles', { nodeId, files: [file] });
            await sleep(200);
            const message = await browser.evaluate(`document.getElementById('messageText').textContent`);
            check(/** @type {RegExp} */ (says).test(message), `${name} refused: ${message}`);
            await browser.click('#messageOk');
        }
        check(await browser.evaluate(`document.querySelectorAll('#message img, #message b').length`) === 0,
            'markup in a scene is shown as text');
        check(same(await canvasGray(browser), before), 'a refused scene changes nothing');

        // The help by its key, its first picture drawn as the help's build draws it.
        await browser.press('F1');
        check(await browser.evaluate(`!document.getElementById('help').hidden`), 'F1 opens the help');
        const helpPicture = await browser.evaluate(`(() => { const c = document.querySelector('#helpPage canvas');
            return c ? [...c.getContext('2d').getImageData(0, 0, c.width, c.height).data].filter((v, i) => i % 4 === 0) : []; })()`);
        const pictureLines = fs.readFileSync(path.join(experimentsDir, '..', 'help', 'pictures.txt'), 'utf8').split('\n');
        const inPhase = (pictureLines.find((l) => l.startsWith('in-phase.png')) || '').trim().split(/\s+/).slice(1);
        check(same(Uint8Array.from(helpPicture), nativeGray(inPhase, work)),
            'the help\'s first picture equals volnaris-render with its options');
        await browser.click('#helpClose');

        // A link that opens a setup, and a link whose scene is refused.
        const young = path.join(experimentsDir, experimentFiles.find((f) => f.endsWith('-young.volnaris')));
        const youngText = fs.readFileSync(young, 'utf8');
        await browser.open('about:blank');
        await browser.open(`${pageUrl}#scene=${encodeURIComponent(youngText)}&frame=7&view=amplitude`);
        await browser.evaluate('window.volnaris.ready');
        check(same(await canvasGray(browser), nativeGray(['--scene', young, '--view', 'amplitude'], work)),
            'a link opens its scene in the amplitude view as volnaris-render draws it');
        check(await browser.evaluate('window.volnaris.frame()') === 7, 'the link\'s frame is taken');
        const youngLine = JSON.parse(youngText).screenLine;
        const shown = (await browser.evaluate('window.volnaris.tools()')).screen;
        check(shown !== null && JSON.stringify(shown.segment) === JSON.stringify([youngLine.x1, youngLine.y1, youngLine.x2, youngLine.y2]) &&
            (await browser.evaluate('window.volnaris.sceneText()')).includes('"screenLine": {"x1": 0, "y1": 210, "x2": 333, "y2": 210}'),
            'the scene\'s screen line is drawn with its graph and kept in the scene it saves');
        // A wall and sources that start late: drawn as the renderer draws them, and kept through
        // "Изменить" and "Удалить", which have no fields for them, into the scene the page saves.
        const wallText = `{
  "format": "volnaris-scene",
  "version": 2,
  "sources": [
    {"x": 60, "y": 100, "wavelength": 9, "amplitude": 7, "phase": 45},
    {"x": 160, "y": 80, "wavelength": 12, "amplitude": 10, "phase": 0, "start": 20, "pulse": 2},
    {"x": 250, "y": 120, "wavelength": 14, "amplitude": 5, "phase": 90, "start": -30}
  ],
  "selected": 2,
  "damping": 0,
  "frame": 60,
  "field": {"width": 334, "height": 256},
  "wall": {"x1": 0, "y1": 190, "x2": 333, "y2": 170, "reflection": -1}
}
`;
        const wallFile = path.join(work, 'wall.volnaris');
        fs.writeFileSync(wallFile, wallText);
        await browser.open('about:blank');
        await browser.open(`${pageUrl}#scene=${encodeURIComponent(wallText)}`);
        await browser.evaluate('window.volnaris.ready');
        check(same(await canvasGray(browser), nativeGray(['--scene', wallFile], work)),
            'a scene with a wall and late sources is drawn as volnaris-render draws it');
        await browser.click('#buttonEdit');
        check(same(await canvasGray(browser), nativeGray(['--scene', wallFile], work)),
            '"Изменить" with the values shown keeps the source\'s start and pulse');
        await browser.click('#buttonDel');
        const afterDelete = await browser.evaluate('window.volnaris.sceneText()');
        check(afterDelete.includes('{"x": 250, "y": 120, "wavelength": 14, "amplitude": 5, "phase": 90, "start": -30}') &&
            !afterDelete.includes('"pulse"') && afterDelete.includes('"wall": {"x1": 0, "y1": 190, "x2": 333, "y2": 170, "reflection": -1}'),
            `after "Удалить" the others keep their start and the wall stays: ${afterDelete}`);
        // A second link followed in the same tab changes only the hash: nothing loads anew.
        await browser.send('Page.navigate', { url: `${pageUrl}#scene=${encodeURIComponent(youngText)}&frame=7&view=amplitude` });
        let followed = false;
        for (let i = 0; i < 50 && !followed; ++i) {
            await new Promise((resolve) => setTimeout(resolve, 100));
            followed = await browser.evaluate('window.volnaris.frame()') === 7;
        }
        check(followed && same(await canvasGray(browser), nativeGray(['--scene', young, '--view', 'amplitude'], work)),
            'a second link followed in the same tab opens its scene');

        await browser.open('about:blank');
        await browser.open(`${pageUrl}#scene=${encodeURIComponent(youngText.replace('"version": 2', '"version": 3'))}`);
        await browser.evaluate('window.volnaris.ready');
        const linkMessage = await browser.evaluate(`document.getElementById('messageText').textContent`);
        check(linkMessage === 'Не удалось открыть сцену "ссылка": version: значение 3 недопустимо; ' +
            'допустимо: 1 или 2 — эти версии читает программа.', `a bad link is refused: ${linkMessage}`);
        check(same(await canvasGray(browser), new Uint8Array(width * height).fill(128)),
            'after a refused link the page is as it opens');

        // Frames rendered over the workers, as the animation renders them: still the renderer's.
        await browser.open('about:blank');
        await browser.open(pageUrl);
        await browser.evaluate('window.volnaris.ready');
        const workers = await browser.evaluate('window.volnaris.renderWorkers()');
        check(workers >= 2, `the moving frame's rows are split over workers (${workers})`);
        const benchmarkMs = await browser.evaluate('window.volnaris.benchmark(30)');
        console.log(`     benchmark: ${Number(benchmarkMs).toFixed(1)} ms per frame, median of 30`);
        const benchmarkFrame = await browser.evaluate('window.volnaris.frame()');
        const benchmarkSources = ['256,128,12,10,0', '768,128,16,8,90', '512,256,20,10,180', '256,384,7,6,45', '768,384,30,9,360'];
        check(benchmarkFrame === 30 && same(await canvasGray(browser), nativeGray([
            ...benchmarkSources.flatMap((s) => ['--source', s]), '--size', '1024x512', '--damping', '10',
            '--frame', String(benchmarkFrame)], work)),
        `the benchmark's last frame (${benchmarkFrame}), rendered in bands by the workers, equals volnaris-render`);

        check(requests.every((u) => u === pageUrl || u.startsWith('blob:') || u.startsWith('data:')),
            `no request leaves the page (${requests.length} seen: ${requests.filter((u) => u !== pageUrl).join(' ')})`);
        check(errors.length === 0, `nothing logged as an error${errors.length ? ': ' + errors.join('; ') : ''}`);
    } finally {
        await browser.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
    console.log(failures === 0 ? 'all passed' : `${failures} failed`);
    process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
    console.error(e);
    process.exit(2);
});
