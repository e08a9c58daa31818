// @ts-check
// The page's speed in headless Chromium, opened from disk: the time from opening the file to its
// first frame, and window.volnaris.benchmark (the README's five sources, damped, 1024 × 512,
// painting included; the median ms per frame), several times over.
// Usage: node bench/page-benchmark.js build-web/volnaris.html [FRAMES] [RUNS] [CHROMIUM]
'use strict';
const path = require('path');
const { Browser } = require('../web/tests/cdp.js');

const [html, framesArg, runsArg, chromium = '/usr/bin/chromium'] = process.argv.slice(2);
const frames = Number(framesArg || 200);
const runs = Number(runsArg || 3);

async function main() {
    const browser = await Browser.launch(chromium);
    try {
        const opened = Date.now();
        await browser.open(`file://${path.resolve(html)}`);
        await browser.evaluate('window.volnaris.ready');
        console.log(`opened to first frame: ${Date.now() - opened} ms`);
        console.log(`render workers: ${await browser.evaluate('window.volnaris.renderWorkers()')}`);
        for (let i = 0; i < runs; ++i) {
            const ms = await browser.evaluate(`window.volnaris.benchmark(${frames})`);
            console.log(`benchmark(${frames}): ${Number(ms).toFixed(2)} ms per frame (median)`);
        }
    } finally {
        await browser.close();
    }
}

main().catch((e) => {
    console.error(e);
    process.exit(2);
});
