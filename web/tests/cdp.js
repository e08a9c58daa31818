// @ts-check
// A small DevTools-protocol driver: Chromium headless over --remote-debugging-pipe (no port,
// no WebSocket), one page, real input events through the Input domain.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

class Browser {
    /**
     * @param {string} executable
     * @param {{width?: number, height?: number}} [options]
     */
    static async launch(executable, options = {}) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'volnaris-chromium-'));
        const args = [
            '--headless=new', '--remote-debugging-pipe', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
            '--no-first-run', '--no-default-browser-check', '--disable-extensions',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-default-apps', '--metrics-recording-only', '--mute-audio',
            `--user-data-dir=${profile}`,
            `--window-size=${options.width || 1366},${options.height || 768}`, 'about:blank',
        ];
        const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
        const browser = new Browser(child, profile);
        await browser.attach();
        return browser;
    }

    /** @param {import('child_process').ChildProcess} child @param {string} profile */
    constructor(child, profile) {
        this.child = child;
        this.profile = profile;
        this.nextId = 1;
        /** @type {Map<number, {resolve: Function, reject: Function, method: string}>} */
        this.pending = new Map();
        /** @type {((m: any) => void)[]} */
        this.listeners = [];
        this.stderr = '';
        /** @type {string | undefined} */
        this.session = undefined;
        let buffer = Buffer.alloc(0);
        const output = /** @type {import('stream').Readable} */ (child.stdio[4]);
        output.on('data', (chunk) => {
            buffer = Buffer.concat([buffer, chunk]);
            for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
                const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
                buffer = buffer.subarray(end + 1);
                this.receive(message);
            }
        });
        child.stderr?.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
        child.on('exit', () => {
            for (const p of this.pending.values()) p.reject(new Error(`Chromium exited\n${this.stderr}`));
            this.pending.clear();
        });
    }

    /** @param {any} message */
    receive(message) {
        if (message.id !== undefined) {
            const p = this.pending.get(message.id);
            this.pending.delete(message.id);
            if (!p) return;
            if (message.error) p.reject(new Error(`${p.method}: ${message.error.message}`));
            else p.resolve(message.result);
            return;
        }
        for (const listener of this.listeners) listener(message);
    }

    /**
     * @param {string} method @param {object} [params] @param {boolean} [toBrowser]
     * @returns {Promise<any>}
     */
    send(method, params = {}, toBrowser = false) {
        const id = this.nextId++;
        /** @type {any} */
        const message = { id, method, params };
        if (!toBrowser && this.session) message.sessionId = this.session;
        const input = /** @type {import('stream').Writable} */ (this.child.stdio[3]);
        input.write(JSON.stringify(message) + '\0');
        return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
    }

    /** @param {(m: any) => void} listener */
    on(listener) {
        this.listeners.push(listener);
    }

    async attach() {
        const { targetInfos } = await this.send('Target.getTargets', {}, true);
        const page = targetInfos.find((/** @type {any} */ t) => t.type === 'page');
        const { sessionId } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, true);
        this.session = sessionId;
    }

    /** @param {string} url */
    async open(url) {
        await this.send('Page.enable');
        const loaded = new Promise((resolve) => this.on((m) => { if (m.method === 'Page.loadEventFired') resolve(0); }));
        await this.send('Page.navigate', { url });
        await loaded;
    }

    /** @param {string} expression @returns {Promise<any>} */
    async evaluate(expression) {
        const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
        if (r.exceptionDetails) throw new Error(`evaluate ${expression}: ${JSON.stringify(r.exceptionDetails)}`);
        return r.result.value;
    }

    /** The centre of an element, in page coordinates. @param {string} selector */
    async centre(selector) {
        const box = await this.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
            e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();
            return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
        if (!box) throw new Error(`no ${selector}`);
        return box;
    }

    /** @param {number} x @param {number} y */
    async clickAt(x, y) {
        await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
        await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
        await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
    }

    /** Presses the left button, moves in `steps` steps and releases, as a hand drags. */
    async drag(/** @type {number} */ x1, /** @type {number} */ y1, /** @type {number} */ x2, /** @type {number} */ y2, steps = 8) {
        await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: x1, y: y1 });
        await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: x1, y: y1, button: 'left', buttons: 1, clickCount: 1 });
        for (let i = 1; i <= steps; ++i) {
            const x = x1 + (x2 - x1) * i / steps;
            const y = y1 + (y2 - y1) * i / steps;
            await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'left', buttons: 1 });
        }
        await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: x2, y: y2, button: 'left', buttons: 0, clickCount: 1 });
    }

    /** The same with one finger on a touch screen. */
    async touchDrag(/** @type {number} */ x1, /** @type {number} */ y1, /** @type {number} */ x2, /** @type {number} */ y2, steps = 8) {
        await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x1, y: y1 }] });
        for (let i = 1; i <= steps; ++i) {
            const x = x1 + (x2 - x1) * i / steps;
            const y = y1 + (y2 - y1) * i / steps;
            await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
        }
        await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    /** A PNG of what the page shows. @returns {Promise<Buffer>} */
    async screenshot() {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
        return Buffer.from(data, 'base64');
    }

    /** @param {string} selector */
    async click(selector) {
        const { x, y } = await this.centre(selector);
        await this.clickAt(x, y);
    }

    /** A key with its code, as a keyboard sends it. @param {string} key @param {number} [modifiers] */
    async press(key, modifiers = 0) {
        const codes = /** @type {Record<string, number>} */ ({ Backspace: 8, Enter: 13, Escape: 27, ArrowDown: 40, ArrowUp: 38, Home: 36, End: 35, a: 65 });
        const params = { key, code: key.length === 1 ? `Key${key.toUpperCase()}` : key, windowsVirtualKeyCode: codes[key] || 0, modifiers };
        const commands = key === 'a' && modifiers === 2 ? ['selectAll'] : [];
        await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...params, commands });
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...params });
    }

    /** Types text, one key event with its character per letter. @param {string} text */
    async type(text) {
        for (const ch of text) {
            await this.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
            await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
        }
    }

    /** Clicks into an input, selects what is there (Ctrl+A) and types over it. */
    async fill(/** @type {string} */ selector, /** @type {string} */ text) {
        await this.click(selector);
        await this.press('a', 2);
        await this.press('Backspace');
        await this.type(text);
    }

    async close() {
        const exited = new Promise((resolve) => {
            if (this.child.exitCode !== null || this.child.signalCode !== null) resolve(0);
            else this.child.once('exit', resolve);
        });
        this.send('Browser.close', {}, true).catch(() => { /* it may be gone already */ });
        const killer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
        await exited;
        clearTimeout(killer);
        fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 });
    }
}

module.exports = { Browser };
