// Puts the page together into one file: the template with the styles, the experiments, the
// WebAssembly (base64), its loader and the page's scripts inline.
// Usage: node assemble.js SOURCE_ROOT BUILD_WEB_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const [root, out] = process.argv.slice(2);
const page = path.join(root, 'web', 'page');
const read = (file) => fs.readFileSync(file, 'utf8');

const experimentsDir = path.join(root, 'resources', 'experiments');
const experiments = fs.readdirSync(experimentsDir)
    .filter((name) => name.endsWith('.volnaris'))
    .sort()
    .map((name) => {
        const text = read(path.join(experimentsDir, name));
        return { file: name, title: JSON.parse(text).title, text };
    });

// The help's pages (their bodies) and the list of their pictures, which the page draws itself.
const helpDir = path.join(root, 'resources', 'help');
const help = {
    pages: Object.fromEntries(fs.readdirSync(helpDir)
        .filter((name) => name.endsWith('.html'))
        .map((name) => {
            const body = /<body[^>]*>([\s\S]*)<\/body>/i.exec(read(path.join(helpDir, name)));
            return [name, body ? body[1] : ''];
        })),
    pictures: read(path.join(helpDir, 'pictures.txt')),
};

// Inside <script> nothing may close the element early.
const inline = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
// JSON takes no "\!" escape: there every "<" is written as \u003c, which both JSON and JS read.
const inlineJson = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
const scripts = ['sceneErrorText.js', 'grayPng.js', 'renderPool.js', 'marks.js', 'fieldSize.js', 'sourceRings.js', 'ruler.js',
    'theoryLines.js', 'screenLine.js', 'fieldTools.js', 'explorer.js', 'sound.js', 'app.js'].map((f) => read(path.join(page, f))).join('\n');

const parts = {
    '/*STYLE*/': read(path.join(page, 'style.css')),
    '/*EXPERIMENTS*/': inlineJson(experiments),
    '/*HELP*/': inlineJson(help),
    '/*WASM*/': fs.readFileSync(path.join(out, 'volnaris-core.wasm')).toString('base64'),
    '/*CORE*/': inline(read(path.join(out, 'volnaris-core.js'))),
    '/*SCRIPTS*/': inline(scripts),
};
let html = read(path.join(page, 'index.html'));
for (const [mark, text] of Object.entries(parts)) {
    const at = html.indexOf(mark);
    if (at < 0) throw new Error(`the template has no ${mark}`);
    html = html.slice(0, at) + text + html.slice(at + mark.length);
}
fs.writeFileSync(path.join(out, 'volnaris.html'), html);
