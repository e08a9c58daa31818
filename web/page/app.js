// @ts-check
// The page's interface: the window's controls laid out for a browser, over the model compiled to
// WebAssembly (volnaris-core). Every field value, probe value and scene check comes from there.
'use strict';

/* global createVolnarisCore, sceneErrorText, encodeGrayPng, RenderPool, FieldTools, fittedField, Explorer, PointSound */

const MaxSources = 5;
const Ranges = { x: [-9999, 9999], y: [-9999, 9999], len: [4, 30], amp: [1, 10], phi: [0, 360] };
const Defaults = { len: 12, amp: 10, phi: 0 };
const UnitAmplitude = 655;

/** @param {string} id @returns {any} */
function $(id) {
    const element = document.getElementById(id);
    if (!element) throw new Error(`no element #${id}`);
    return element;
}

/** The window's reading of an edit field: not a number falls back, out of range is clamped. */
function readEdit(/** @type {string} */ text, /** @type {number} */ fallback, /** @type {number[]} */ range) {
    const t = text.trim();
    if (!/^[-+]?\d+$/.test(t)) return fallback;
    const v = Number(t);
    return Math.min(range[1], Math.max(range[0], v));
}

/** @param {number[]} s */
function sourceLine(s) {
    return `(${s[0]};${s[1]}) λ=${s[2]} h=${s[3]} Δφ=${s[4]}`;
}

class Page {
    /** @param {any} core */
    constructor(core) {
        this.core = core;
        this.handle = core._vn_create();
        this.probeOut = core._malloc(8);
        /** @type {number[][]} */
        this.sources = [];
        this.selected = -1;
        this.view = 'displacement';
        this.width = 334;
        this.height = 256;
        this.animating = false;
        this.canvas = /** @type {HTMLCanvasElement} */ ($('field'));
        // Opaque, as every field pixel is: the compositor then copies it without blending.
        this.context = /** @type {CanvasRenderingContext2D} */ (this.canvas.getContext('2d', { alpha: false }));
        /** @type {{x: number, y: number} | null} */
        this.pointer = null;
        /** @type {{file: string, title: string, text: string}[]} */
        this.experiments = JSON.parse($('experimentsData').textContent);
        this.fpsFrames = 0;
        this.fpsStart = 0;
        /**
         * The gray values shown; null when they are the model's frame.
         * @type {Uint8Array | null}
         */
        this.lastGray = new Uint8Array(0);
        /** Told after every frame or map is shown. @type {(() => void)[]} */
        this.onShown = [];
        /** The animation shows a frame every `speed` refreshes. */
        this.speed = 1;
        this.refreshes = 0;
        /** An opened scene keeps its own field size; until then the field fits the room. */
        this.fixedByScene = false;
        /** The field's tools: the screen line, the ruler, the lines, the rings. @type {any} */
        this.tools = null;
        /** "Слушать точку". @type {any} */
        this.sound = null;
        /** @type {RenderPool | null} */
        this.pool = null;
        /** Counts the frames asked for, so that a late one from the workers is not painted. */
        this.drawn = 0;
    }

    /** Calls an entry point with UTF-8 strings, returning its string reply. */
    callText(/** @type {string} */ name, /** @type {string[]} */ texts) {
        const c = this.core;
        const pointers = texts.map((t) => {
            const size = c.lengthBytesUTF8(t) + 1;
            const at = c._malloc(size);
            c.stringToUTF8(t, at, size);
            return at;
        });
        const reply = c.UTF8ToString(c[name](this.handle, ...pointers));
        pointers.forEach((p) => c._free(p));
        return reply;
    }

    /** Opens a scene's text with the model's strict reader; the reader's message when refused. */
    openScene(/** @type {string} */ text, /** @type {string} */ file) {
        const reply = JSON.parse(this.callText('_vn_open', [text, file]));
        if (reply.error) {
            this.say('Волнарис', sceneErrorText(reply.error));
            return false;
        }
        const scene = reply.scene;
        this.sources = scene.sources;
        this.selected = this.sources.length ? scene.selected : -1;
        this.fixedByScene = true;
        this.setField(scene.width, scene.height);
        $('damping').value = String(scene.damping);
        const note = $('note');
        note.hidden = !scene.description;
        note.replaceChildren();
        if (scene.description) {
            const title = document.createElement('strong');
            title.textContent = scene.title;
            note.append(title, document.createElement('br'), scene.description);
        }
        this.showList();
        if (this.tools) this.tools.takeSegments(scene.screenLine, scene.ruler);
        this.draw();
        return true;
    }

    setField(/** @type {number} */ width, /** @type {number} */ height) {
        this.width = width;
        this.height = height;
        this.core._vn_set_field(this.handle, width, height);
        this.canvas.width = width;
        this.canvas.height = height;
        this.applyZoom();
    }

    applyZoom() {
        const zoom = Number($('zoom').value);
        this.canvas.style.width = `${this.width * zoom}px`;
        this.canvas.style.height = `${this.height * zoom}px`;
    }

    /** Hands the list to the model and redraws. */
    commitSources() {
        const c = this.core;
        const values = c._malloc(4 * 5 * MaxSources);
        this.sources.forEach((s, i) => c.HEAP32.set(s, (values >> 2) + 5 * i));
        c._vn_set_sources(this.handle, values, this.sources.length, this.selected);
        c._free(values);
        this.showList();
        this.draw();
    }

    showList() {
        const list = $('sources');
        list.replaceChildren(...this.sources.map((s, i) => {
            const option = document.createElement('option');
            option.textContent = sourceLine(s);
            option.value = String(i + 1);
            return option;
        }));
        if (this.selected >= 1) list.selectedIndex = this.selected - 1;
        const any = this.sources.length > 0;
        $('buttonEdit').disabled = !any;
        $('buttonDel').disabled = !any;
        $('animate').disabled = !any;
        if (!any) this.setAnimating(false);
        if (this.selected >= 1) this.showSource(this.sources[this.selected - 1]);
    }

    showSource(/** @type {number[]} */ s) {
        ['editX', 'editY', 'editLen', 'editAmp', 'editPhi'].forEach((id, i) => { $(id).value = String(s[i]); });
        this.placeMarker(s[0], s[1]);
    }

    placeMarker(/** @type {number} */ x, /** @type {number} */ y) {
        const zoom = Number($('zoom').value);
        const marker = $('marker');
        marker.style.left = `${x * zoom - 2}px`;
        marker.style.top = `${y * zoom - 2}px`;
        marker.hidden = x < 0 || y < 0 || x >= this.width || y >= this.height;
    }

    /** The editor's source, read as the window reads it. */
    readEditor() {
        return [
            readEdit($('editX').value, Math.floor(this.width / 2), Ranges.x),
            readEdit($('editY').value, Math.floor(this.height / 2), Ranges.y),
            readEdit($('editLen').value, Defaults.len, Ranges.len),
            readEdit($('editAmp').value, Defaults.amp, Ranges.amp),
            readEdit($('editPhi').value, Defaults.phi, Ranges.phi),
        ];
    }

    add() {
        if (this.sources.length === MaxSources) {
            this.say('Ошибка, точка не добавлена', `Вы и так уже добавили ${MaxSources} точек.`);
            return;
        }
        this.sources.push(this.readEditor());
        this.selected = this.sources.length;
        this.commitSources();
    }

    edit() {
        if (this.selected < 1) return;
        this.sources[this.selected - 1] = this.readEditor();
        this.commitSources();
    }

    remove() {
        if (this.selected < 1) return;
        this.sources.splice(this.selected - 1, 1);
        this.selected = this.sources.length ? this.sources.length : -1;
        this.commitSources();
    }

    /** Renders the current frame or map on this thread and paints it. */
    draw() {
        ++this.drawn;
        const c = this.core;
        const at = c._vn_render(this.handle, this.view === 'amplitude' ? 1 : 0);
        this.paint(c.HEAPU8.slice(at, at + this.width * this.height));
    }

    /**
     * Renders the current moving frame over the workers, where there are any, and paints it;
     * resolves once painted. A draw() meanwhile has painted something newer: this frame is
     * dropped, and the model keeps the newer one.
     * @returns {Promise<void>}
     */
    drawFrame() {
        const pool = this.pool;
        if (!pool || this.view === 'amplitude' || this.sources.length === 0) {
            this.draw();
            return Promise.resolve();
        }
        const drawn = ++this.drawn;
        return pool.render(this.core, this.handle, () => drawn === this.drawn).then((bands) => {
            if (bands) this.paintBands(bands);
        }, () => {
            // Workers that fail once are not trusted again: one thread from here on.
            this.pool = null;
            if (drawn === this.drawn) this.draw();
        });
    }

    /** Paints gray values, one canvas pixel per field pixel. @param {Uint8Array} gray */
    paint(gray) {
        const n = this.width * this.height;
        this.lastGray = gray;
        const image = this.context.createImageData(this.width, this.height);
        // Signed words: 0xff000000 | … is a negative int32, which an Int32Array takes as it
        // is and a Uint32Array only by way of a double, several times slower.
        const rgba = new Int32Array(image.data.buffer);
        for (let i = 0; i < n; ++i) rgba[i] = 0xff000000 | (gray[i] * 0x010101);
        this.context.putImageData(image, 0, 0);
        this.shown();
    }

    /**
     * Paints a frame the workers rendered, band by band as they made its pixels; its gray
     * values stay in the model. @param {BandImage[]} bands
     */
    paintBands(bands) {
        this.lastGray = null;
        for (const band of bands) this.context.putImageData(band.image, 0, band.y0);
        this.shown();
    }

    shown() {
        this.updateProbe();
        this.onShown.forEach((shown) => shown());
    }

    /** The gray values shown, one a field pixel. @returns {Uint8Array} */
    shownGray() {
        if (this.lastGray) return this.lastGray;
        const at = this.core._vn_field_gray(this.handle);
        return this.core.HEAPU8.slice(at, at + this.width * this.height);
    }

    step(/** @type {number} */ frames) {
        this.core._vn_step(this.handle, frames);
        this.draw();
    }

    setAnimating(/** @type {boolean} */ on) {
        this.animating = on;
        $('animate').checked = on;
        if (on) {
            this.fpsFrames = 0;
            this.fpsStart = performance.now();
            requestAnimationFrame(() => this.tick());
        }
    }

    tick() {
        if (!this.animating) return;
        if (++this.refreshes % this.speed !== 0) {
            requestAnimationFrame(() => this.tick());
            return;
        }
        this.core._vn_step(this.handle, 1);
        this.drawFrame().then(() => this.ticked());
    }

    ticked() {
        ++this.fpsFrames;
        const now = performance.now();
        if (now - this.fpsStart >= 1000) {
            $('fps').textContent = `Fps = ${(this.fpsFrames * 1000 / (now - this.fpsStart)).toFixed(1)}`;
            this.fpsFrames = 0;
            this.fpsStart = now;
        }
        requestAnimationFrame(() => this.tick());
    }

    updateProbe() {
        const p = this.pointer || { x: 0, y: 0 };
        this.core._vn_probe(this.handle, p.x, p.y, this.probeOut);
        const all = this.core.HEAP32[this.probeOut >> 2];
        const sel = this.core.HEAP32[(this.probeOut >> 2) + 1];
        $('probePlace').textContent = ` о состоянии в (${p.x};${p.y})`;
        setBar($('barAll'), all, 10 * UnitAmplitude);
        setBar($('barSel'), sel, UnitAmplitude);
    }

    /** The field point under a pointer event. */
    fieldPoint(/** @type {PointerEvent} */ event) {
        const box = this.canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - box.left) * this.width / box.width);
        const y = Math.floor((event.clientY - box.top) * this.height / box.height);
        return { x: Math.min(this.width - 1, Math.max(0, x)), y: Math.min(this.height - 1, Math.max(0, y)) };
    }

    savePicture() {
        const png = encodeGrayPng(this.shownGray(), this.width, this.height);
        download(new Blob([png], { type: 'image/png' }), 'волнарис.png');
    }

    saveScene() {
        const text = this.core.UTF8ToString(this.core._vn_scene_text(this.handle));
        download(new Blob([text], { type: 'application/json' }), 'сцена.volnaris');
    }

    /** The link that opens this setup: the scene's text, its frame and the picture shown. */
    link() {
        const text = this.core.UTF8ToString(this.core._vn_scene_text(this.handle));
        const frame = this.core._vn_frame(this.handle);
        return `#scene=${encodeURIComponent(text)}&frame=${frame}&view=${this.view}`;
    }

    async share() {
        const hash = this.link();
        history.replaceState(null, '', hash);
        try {
            await navigator.clipboard.writeText(location.href);
            this.say('Волнарис', 'Ссылка на эту картину скопирована.');
        } catch (e) {
            this.say('Волнарис', `Ссылка на эту картину: ${location.href}`);
        }
    }

    say(/** @type {string} */ caption, /** @type {string} */ text) {
        $('messageCaption').textContent = caption;
        $('messageText').textContent = text;
        $('message').hidden = false;
        $('messageOk').focus();
    }
}

/** A bar filled from its minimum up to `value`, as the window's progress bars are. */
function setBar(/** @type {HTMLElement} */ bar, /** @type {number} */ value, /** @type {number} */ limit) {
    const share = (Math.max(-limit, Math.min(limit, value)) + limit) / (2 * limit);
    bar.style.height = `${100 * share}%`;
}

function download(/** @type {Blob} */ blob, /** @type {string} */ name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

/** @param {string} text @returns {Uint8Array} */
function fromBase64(text) {
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
}

/** @param {Page} page */
function connect(page) {
    $('buttonAdd').addEventListener('click', () => page.add());
    $('buttonEdit').addEventListener('click', () => page.edit());
    $('buttonDel').addEventListener('click', () => page.remove());
    $('sources').addEventListener('change', () => {
        page.selected = $('sources').selectedIndex + 1;
        page.commitSources();
    });
    $('frameBack').addEventListener('click', () => page.step(-1));
    $('frameForward').addEventListener('click', () => page.step(1));
    $('animate').addEventListener('change', () => page.setAnimating($('animate').checked));
    $('damping').addEventListener('input', () => {
        page.core._vn_set_damping(page.handle, Number($('damping').value));
        page.draw();
    });
    $('view').addEventListener('change', () => {
        page.view = $('view').value;
        page.draw();
    });
    $('zoom').addEventListener('change', () => {
        page.applyZoom();
        if (page.fixedByScene) return;
        // The same room holds fewer field pixels when each is drawn larger.
        const fitted = fittedField(page);
        page.setField(fitted.width, fitted.height);
        page.draw();
    });
    page.canvas.addEventListener('pointermove', (/** @type {PointerEvent} */ e) => {
        page.pointer = page.fieldPoint(e);
        page.updateProbe();
    });
    $('speed').addEventListener('change', () => { page.speed = Number($('speed').value); });
    const tools = new FieldTools(page);
    page.tools = tools;
    page.canvas.addEventListener('pointerdown', (/** @type {PointerEvent} */ e) => {
        if (tools.press(e)) return;
        const p = page.fieldPoint(e);
        page.pointer = p;
        $('editX').value = String(p.x);
        $('editY').value = String(p.y);
        page.placeMarker(p.x, p.y);
        page.updateProbe();
    });
    // After the handlers above, so that they read the point the pointer has just reached.
    new Explorer(page);
    page.sound = new PointSound(page);
    const experiments = $('experiments');
    page.experiments.forEach((e, i) => {
        const option = document.createElement('option');
        option.value = String(i);
        option.textContent = e.title;
        experiments.append(option);
    });
    experiments.addEventListener('change', () => {
        if (experiments.value === '') return;
        const e = page.experiments[Number(experiments.value)];
        page.openScene(e.text, e.file);
    });
    $('openScene').addEventListener('click', () => $('sceneFile').click());
    $('sceneFile').addEventListener('change', async () => {
        const file = $('sceneFile').files[0];
        if (!file) return;
        $('sceneFile').value = '';
        if (file.size > 65536) {
            page.say('Волнарис', `Не удалось открыть сцену "${file.name}": файл больше 65536 байт, а сцена — небольшой текст JSON.`);
            return;
        }
        page.openScene(await file.text(), file.name);
    });
    $('saveScene').addEventListener('click', () => page.saveScene());
    $('savePicture').addEventListener('click', () => page.savePicture());
    $('share').addEventListener('click', () => page.share());
    $('messageOk').addEventListener('click', () => { $('message').hidden = true; });
    const help = new Help(page.core);
    $('helpOpen').addEventListener('click', () => help.show('index.html'));
    $('helpHome').addEventListener('click', () => help.show('index.html'));
    $('helpClose').addEventListener('click', () => { $('help').hidden = true; });
    document.addEventListener('keydown', (e) => {
        if (e.key === 'F1') {
            e.preventDefault();
            help.show('index.html');
        } else if (e.key === 'Escape') {
            $('help').hidden = true;
        }
        if (e.ctrlKey && e.key.toLowerCase() === 's') {
            e.preventDefault();
            page.savePicture();
        }
    });
}

/**
 * The help's pages, with their pictures drawn by the model here, as volnaris-render draws them
 * when the window's help is built (the options of pictures.txt).
 */
class Help {
    /** @param {any} core */
    constructor(core) {
        this.core = core;
        this.handle = core._vn_create();
        const data = JSON.parse($('helpData').textContent);
        /** @type {Record<string, string>} */
        this.pages = data.pages;
        /** @type {Map<string, string[]>} */
        this.pictures = new Map();
        for (const line of String(data.pictures).split('\n')) {
            const words = line.trim().split(/\s+/);
            if (words[0] && !words[0].startsWith('#')) this.pictures.set(words[0], words.slice(1));
        }
    }

    /** @param {string} name */
    show(name) {
        const [file, anchor] = name.split('#');
        const body = this.pages[file];
        if (body === undefined) return;
        const article = $('helpPage');
        // The pages are the program's own, built into the file with it. Parsed apart from the
        // page, so that their pictures are not looked for as files before they are drawn.
        const parsed = new DOMParser().parseFromString(body, 'text/html').body;
        for (const img of [...parsed.querySelectorAll('img')]) {
            const canvas = parsed.ownerDocument.createElement('canvas');
            canvas.setAttribute('role', 'img');
            canvas.setAttribute('aria-label', img.alt);
            canvas.dataset.picture = img.getAttribute('src') || '';
            img.replaceWith(canvas);
        }
        article.replaceChildren(...[...parsed.childNodes].map((n) => document.importNode(n, true)));
        for (const canvas of [...article.querySelectorAll('canvas')]) {
            const options = this.pictures.get(canvas.dataset.picture || '');
            if (options) this.draw(canvas, options);
        }
        for (const link of [...article.querySelectorAll('a[href]')]) {
            const href = link.getAttribute('href') || '';
            if (/^[a-z-]+\.html(#[\w-]+)?$/.test(href)) {
                link.addEventListener('click', (e) => {
                    e.preventDefault();
                    this.show(href);
                });
            } else {
                link.removeAttribute('href');
            }
        }
        $('help').hidden = false;
        const target = anchor ? article.querySelector(`[id="${anchor}"], [name="${anchor}"]`) : null;
        if (target) target.scrollIntoView();
        else $('help').scrollTop = 0;
    }

    /** @param {HTMLCanvasElement} canvas @param {string[]} options */
    draw(canvas, options) {
        const c = this.core;
        /** @type {number[][]} */
        const sources = [];
        let width = 334, height = 256, damping = 0, view = 0;
        for (let i = 0; i + 1 < options.length; i += 2) {
            const value = options[i + 1];
            if (options[i] === '--size') [width, height] = value.split('x').map(Number);
            if (options[i] === '--source') sources.push(value.split(',').map(Number));
            if (options[i] === '--damping') damping = Number(value);
            if (options[i] === '--view') view = value === 'amplitude' ? 1 : 0;
        }
        c._vn_set_field(this.handle, width, height);
        const values = c._malloc(4 * 5 * MaxSources);
        sources.slice(0, MaxSources).forEach((s, i) => c.HEAP32.set(s, (values >> 2) + 5 * i));
        c._vn_set_sources(this.handle, values, Math.min(sources.length, MaxSources), sources.length);
        c._free(values);
        c._vn_set_damping(this.handle, damping);
        const at = c._vn_render(this.handle, view);
        canvas.width = width;
        canvas.height = height;
        const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
        const image = context.createImageData(width, height);
        const rgba = new Uint32Array(image.data.buffer);
        for (let i = 0; i < width * height; ++i) rgba[i] = 0xff000000 | (c.HEAPU8[at + i] * 0x010101);
        context.putImageData(image, 0, 0);
    }
}

/** Opens the setup a link names: #scene=<text>&frame=N&view=amplitude|displacement. */
function openLink(/** @type {Page} */ page) {
    const hash = location.hash.replace(/^#/, '');
    if (!hash) return;
    const params = new URLSearchParams(hash);
    const scene = params.get('scene');
    if (scene !== null && !page.openScene(scene, 'ссылка')) return;
    const frame = params.get('frame');
    if (frame !== null && /^-?\d{1,8}$/.test(frame)) {
        page.core._vn_set_frame(page.handle, Number(frame));
    }
    const view = params.get('view');
    if (view === 'amplitude' || view === 'displacement') {
        page.view = view;
        $('view').value = view;
    }
    page.draw();
}

const wasmBytes = fromBase64($('wasmData').textContent);
const ready = createVolnarisCore({ wasmBinary: wasmBytes }).then((/** @type {any} */ core) => {
    const page = new Page(core);
    connect(page);
    const room = fittedField(page);
    page.setField(room.width, room.height);
    page.commitSources();
    openLink(page);
    // A second link followed in the same tab changes only the hash, which loads nothing anew.
    window.addEventListener('hashchange', () => openLink(page));
    let resizing = 0;
    window.addEventListener('resize', () => {
        clearTimeout(resizing);
        resizing = setTimeout(() => {
            if (page.fixedByScene) return;
            const fitted = fittedField(page);
            if (fitted.width === page.width && fitted.height === page.height) return;
            page.setField(fitted.width, fitted.height);
            page.draw();
        }, 200);
    });
    // Started after the first frame, which they would only slow down: they compile the model too.
    page.pool = RenderPool.create($('volnarisCore').textContent, wasmBytes);
    return page;
});

/** For tests and curious teachers. */
// @ts-ignore
window.volnaris = {
    ready: ready.then(() => true),
    /** The frame number from the start phase. */
    frame: () => ready.then((p) => p.core._vn_frame(p.handle)),
    /** The field's size. */
    size: () => ready.then((p) => ({ width: p.width, height: p.height })),
    /** What the tools show: the screen line with its graph's values, the ruler, the lines. */
    tools: () => ready.then((p) => p.tools.report()),
    /** The scene as "Сохранить сцену…" writes it. */
    sceneText: () => ready.then((p) => p.core.UTF8ToString(p.core._vn_scene_text(p.handle))),
    /** Whether the point's sound plays, and the loudness of its last block. */
    sound: () => ready.then((p) => p.sound.report()),
    /** Renders `frames` frames of the README's five damped sources at 1024 × 512; the median ms. */
    benchmark: (/** @type {number} */ frames) => ready.then((p) => {
        p.setAnimating(false);
        // The README's five sources of the speed table, their places halved with the field.
        p.sources = [[256, 128, 12, 10, 0], [768, 128, 16, 8, 90], [512, 256, 20, 10, 180], [256, 384, 7, 6, 45], [768, 384, 30, 9, 360]];
        p.selected = 5;
        p.setField(1024, 512);
        $('damping').value = '10';
        p.core._vn_set_damping(p.handle, 10);
        p.commitSources();
        /** @type {number[]} */
        const times = [];
        const next = () => {
            if (times.length >= frames) {
                times.sort((a, b) => a - b);
                return times[Math.floor(times.length / 2)];
            }
            const start = performance.now();
            p.core._vn_step(p.handle, 1);
            return p.drawFrame().then(() => {
                times.push(performance.now() - start);
                return next();
            });
        };
        return next();
    }),
    /** How many workers render the moving frame's rows: 0 where it is rendered on one thread. */
    renderWorkers: () => ready.then((p) => (p.pool ? p.pool.size : 0)),
};
