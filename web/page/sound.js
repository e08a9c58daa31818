// @ts-check
// "Слушать точку": the model's tone generator, compiled with it, makes the samples of the sound at
// the probe point; a script processor hands them to the browser's audio. The browser allows
// sound only after a gesture, which turning the item on is. Works from a file opened from disk,
// where audio worklets cannot load.
'use strict';

const SoundBlock = 2048;

class PointSound {
    /** @param {any} page */
    constructor(page) {
        this.page = page;
        this.tone = page.core._vn_tone_create();
        this.rate = page.core._vn_tone_rate();
        this.on = false;
        /** @type {AudioContext | null} */
        this.audio = null;
        this.key = '';
        /** Blocks handed to the browser, and the loudness of the last one (RMS, full scale 1). */
        this.blocks = 0;
        this.lastRms = 0;
        this.box = /** @type {HTMLInputElement} */ (document.getElementById('listenOn'));
        // @ts-ignore: older browsers name it so
        this.Context = window.AudioContext || window.webkitAudioContext;
        if (!this.Context) {
            this.box.disabled = true;
            this.box.title = 'Нет устройства вывода звука';
            return;
        }
        this.box.addEventListener('change', () => this.turn(this.box.checked));
        page.canvas.addEventListener('pointermove', () => this.follow());
        page.canvas.addEventListener('pointerdown', () => this.follow());
        page.onShown.push(() => this.follow());
    }

    /** @param {boolean} on */
    turn(on) {
        this.on = on;
        if (!on) {
            this.page.core._vn_tone_fade(this.tone);
            this.key = '';
            return;
        }
        try {
            if (!this.audio) {
                const audio = new this.Context({ sampleRate: this.rate });
                const node = audio.createScriptProcessor(SoundBlock, 0, 1);
                node.onaudioprocess = (e) => this.fill(e.outputBuffer.getChannelData(0));
                node.connect(audio.destination);
                this.audio = audio;
            }
            this.audio.resume().catch(() => this.refuse());
        } catch (e) {
            this.refuse();
            return;
        }
        this.follow();
    }

    refuse() {
        this.on = false;
        this.box.checked = false;
        this.box.disabled = true;
        this.box.title = 'Нет устройства вывода звука';
    }

    /** The tone glides to the point's sound when the point, the sources or the damping changed. */
    follow() {
        if (!this.on) return;
        const page = this.page;
        const p = page.pointer || { x: 0, y: 0 };
        const damping = /** @type {HTMLInputElement} */ (document.getElementById('damping')).value;
        const key = JSON.stringify([page.sources, damping, p.x, p.y]);
        if (key === this.key) return;
        this.key = key;
        page.core._vn_tone_set(this.tone, page.handle, p.x, p.y);
    }

    /** @param {Float32Array} out */
    fill(out) {
        const c = this.page.core;
        if (!this.on && c._vn_tone_silent(this.tone)) {
            out.fill(0);
            // Faded out: the browser's audio rests until the sound is turned on again.
            if (this.audio) this.audio.suspend().catch(() => { /* closed already */ });
            return;
        }
        const at = c._vn_tone_render(this.tone, out.length) >> 1;
        const samples = c.HEAP16.subarray(at, at + out.length);
        let sum = 0;
        for (let i = 0; i < out.length; ++i) {
            out[i] = samples[i] / 32768;
            sum += out[i] * out[i];
        }
        ++this.blocks;
        this.lastRms = Math.sqrt(sum / out.length);
    }

    /** For tests: whether sound plays, and how loud its last block was. */
    report() {
        return { on: this.on, state: this.audio ? this.audio.state : 'none', blocks: this.blocks, rms: this.lastRms };
    }
}
