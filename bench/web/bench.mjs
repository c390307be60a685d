// Times the web page against a bare page of the same window, alternating in one headless
// Chromium: first contentful paint, and Enter on the start button (pressed as soon as it has the
// focus) to the question drawn; renderer memory with a browser of its own per reading; the size
// of the file. Usage: node bench.mjs PAGE BARE [RUNS]
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium } from './harness.mjs';

const [pagePath, barePath, runsText = '21'] = process.argv.slice(2);
const runs = Number(runsText);
const pages = {
    limaris: { url: pathToFileURL(path.resolve(pagePath)).href, shown: '#Label1' },
    bare: { url: pathToFileURL(path.resolve(barePath)).href, shown: '#line' },
};

// Without a spare renderer started ahead, so that each run's renderer is its page's own.
const launch = () => launchChromium(['--disable-features=SpareRendererForSitePerProcess']);

// Marks the Enter key and the first frame after the question's text appears.
function instrument(shown) {
    window.bench = { key: null, shown: null };
    addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && window.bench.key === null) window.bench.key = event.timeStamp;
    }, true);
    new MutationObserver(() => {
        const element = document.querySelector(shown);
        if (window.bench.key === null || window.bench.shown !== null || !element?.textContent) return;
        window.bench.shown = -1;
        requestAnimationFrame(() => setTimeout(() => { window.bench.shown = performance.now(); }));
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

async function once(browser, { url, shown }) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.evaluateOnNewDocument(instrument, shown);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.activeElement?.tagName === 'BUTTON', { polling: 'raf' });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.bench.shown > 0, { polling: 50 });
    const result = await page.evaluate(() => ({
        paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
        enter: window.bench.shown - window.bench.key,
    }));
    await context.close();
    return result;
}

// Memory of the renderer processes that no other process shares (private pages), in MB, with
// the question on screen.
async function memory({ url, shown }) {
    const browser = await launch();
    const [page] = await browser.pages();
    await page.evaluateOnNewDocument(instrument, shown);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => document.activeElement?.tagName === 'BUTTON');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.bench.shown > 0, { polling: 50 });
    let kb = 0;
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            if (!command.includes('--type=renderer') || !command.includes(browser.profile)) continue;
            const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
            for (const kind of ['Private_Clean', 'Private_Dirty'])
                kb += Number(rollup.match(new RegExp(`^${kind}:\\s+(\\d+)`, 'm'))[1]);
        } catch { /* gone */ }
    }
    await browser.close();
    return kb / 1024;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const samples = { limaris: { paint: [], enter: [], memory: [] }, bare: { paint: [], enter: [], memory: [] } };
const browser = await launch();
for (const name of ['limaris', 'bare']) await once(browser, pages[name]);  // warm the disk cache
for (let run = 0; run < runs; ++run) {
    for (const name of run % 2 ? ['bare', 'limaris'] : ['limaris', 'bare']) {
        const { paint, enter } = await once(browser, pages[name]);
        samples[name].paint.push(paint);
        samples[name].enter.push(enter);
    }
}
await browser.close();
for (let run = 0; run < Math.min(runs, 7); ++run)
    for (const name of run % 2 ? ['bare', 'limaris'] : ['limaris', 'bare'])
        samples[name].memory.push(await memory(pages[name]));

const bytes = statSync(pagePath).size;
const gzipped = gzipSync(readFileSync(pagePath), { level: 9 }).length;
const chromium = execFileSync(process.env.CHROMIUM ?? '/usr/bin/chromium', ['--version']).toString().trim();
const row = (label, key, unit, goal) => {
    const a = median(samples.limaris[key]);
    const b = median(samples.bare[key]);
    const ratio = key === 'memory' ? `+${(a - b).toFixed(1)} MB` : (a / b).toFixed(2);
    console.log(`| ${label} | ${a.toFixed(1)} ${unit} | ${b.toFixed(1)} ${unit} | ${ratio} | ${goal} |`);
};
console.log(`${chromium}; ${runs} alternating runs, memory from ${samples.bare.memory.length} browsers each; medians`);
console.log('| | Limaris | bare page | ratio | goal |');
console.log('|---|---|---|---|---|');
row('first contentful paint', 'paint', 'ms', '≤ 1.2');
row('Enter on Начать тест to the question drawn', 'enter', 'ms', '≤ 1.5');
row('renderer memory (private)', 'memory', 'MB', '≤ +10 MB');
console.log(`| limaris.html | ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB), ${gzipped} gzipped (${(gzipped / 1024).toFixed(1)} KiB) | | | ≤ 100 KiB, ≤ 35 KiB gzipped |`);
