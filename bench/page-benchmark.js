// @ts-check
// The page's speed in headless Chromium, opened from disk: the time from opening the file to its
// first frame, and window.volnaris.benchmark (the README's five sources, damped, 1024 × 512,
// painting included; the median ms per frame), several times over. On Linux each run also gives
// the processor time per frame of the page's thread, its render workers, the compositing and
// all of Chromium, read from /proc: on a busy machine these say more than the clock.
// Usage: node bench/page-benchmark.js build-web/volnaris.html [FRAMES] [RUNS] [CHROMIUM]
'use strict';
const fs = require('fs');
const path = require('path');
const { Browser } = require('../web/tests/cdp.js');

const [html, framesArg, runsArg, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const frames = Number(framesArg || 200);
const runs = Number(runsArg || 3);

/** @param {string} file @returns {string | null} */
function readOrNull(file) {
    try {
        return fs.readFileSync(file, 'utf8');
    } catch {
        return null;
    }
}

/**
 * Every thread of process `root` and its descendants: what it is and the processor time it has
 * used, in ms.
 * @param {number} root
 * @returns {Map<string, {kind: string, ms: number}>}
 */
function threadTimes(root) {
    /** @type {Map<number, number[]>} */
    const children = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        const stat = readOrNull(`/proc/${entry}/stat`);
        if (!stat) continue;
        const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
        children.set(parent, [...(children.get(parent) || []), Number(entry)]);
    }
    const times = new Map();
    const visit = (/** @type {number} */ pid) => {
        const type = (/--type=([\w-]+)/.exec(readOrNull(`/proc/${pid}/cmdline`) || '') || [])[1] || 'browser';
        let tasks = [];
        try {
            tasks = fs.readdirSync(`/proc/${pid}/task`);
        } catch {
            tasks = [];
        }
        for (const tid of tasks) {
            const comm = (readOrNull(`/proc/${pid}/task/${tid}/comm`) || '').trim();
            const schedstat = readOrNull(`/proc/${pid}/task/${tid}/schedstat`);
            if (schedstat === null) continue;
            // A renderer's own thread is the one the page's scripts run on.
            const kind = type === 'renderer' && Number(tid) === pid ? 'page'
                : type === 'renderer' && comm.startsWith('DedicatedWorker') ? 'worker'
                    : /Compositor/.test(comm) ? 'compositing' : 'other';
            times.set(`${pid}/${tid}`, { kind, ms: Number(schedstat.split(' ')[0]) / 1e6 });
        }
        for (const child of children.get(pid) || []) visit(child);
    };
    visit(root);
    return times;
}

/**
 * Processor time per frame between two readings, by kind of thread, the busiest page thread
 * being the page's (a spare renderer idles).
 * @param {Map<string, {kind: string, ms: number}>} before @param {Map<string, {kind: string, ms: number}>} after
 */
function perFrame(before, after) {
    let page = 0, compositing = 0, all = 0;
    /** @type {number[]} */
    const workers = [];
    for (const [key, t] of after) {
        const used = (t.ms - (before.get(key)?.ms || 0)) / frames;
        all += used;
        if (t.kind === 'page') page = Math.max(page, used);
        if (t.kind === 'worker' && used > 0.01) workers.push(used);
        if (t.kind === 'compositing') compositing += used;
    }
    const f = (/** @type {number} */ ms) => ms.toFixed(2);
    return `page's thread ${f(page)}, workers ${workers.map(f).join(' + ') || '0'}, compositing ${f(compositing)}, ` +
        `all of Chromium ${f(all)} ms per frame`;
}

async function main() {
    const browser = await Browser.launch(chromium);
    const chromiumPid = /** @type {number} */ (browser.child.pid);
    const onLinux = fs.existsSync(`/proc/${chromiumPid}/task`);
    const load = () => (readOrNull('/proc/loadavg') || '').split(' ')[0];
    try {
        const opened = Date.now();
        await browser.open(`file://${path.resolve(html)}`);
        await browser.evaluate('window.volnaris.ready');
        console.log(`opened to first frame: ${Date.now() - opened} ms`);
        console.log(`render workers: ${await browser.evaluate('window.volnaris.renderWorkers()')}`);
        for (let i = 0; i < runs; ++i) {
            const loadBefore = load();
            const before = onLinux ? threadTimes(chromiumPid) : null;
            const ms = await browser.evaluate(`window.volnaris.benchmark(${frames})`);
            const processor = before ? `; processor time: ${perFrame(before, threadTimes(chromiumPid))}` : '';
            const loads = onLinux ? ` (load ${loadBefore}–${load()})` : '';
            console.log(`benchmark(${frames}): ${Number(ms).toFixed(2)} ms per frame (median)${loads}${processor}`);
        }
    } finally {
        await browser.close();
    }
}

main().catch((e) => {
    console.error(e);
    process.exit(2);
});
