// What the browser tests share: Debian's Chromium, headless, with a fresh profile and no network;
// the page opened from file://, every request outside the file refused and every page error kept.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const pageFile = path.resolve(process.env.LIMARIS_PAGE ?? 'build/web/ui/web/limaris.html');
export const pageUrl = pathToFileURL(pageFile).href;
export const artifacts = process.env.LIMARIS_ARTIFACTS ?? tmpdir();

// Chromium as every run here has it, with a fresh profile (`browser.profile`, removed on close)
// and `extra` flags of the caller's own.
export async function launchChromium(extra = []) {
    const profile = await mkdtemp(path.join(tmpdir(), 'limaris-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        headless: false,
        userDataDir: profile,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            ...extra],
    });
    browser.profile = profile;
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        await rm(profile, { recursive: true, force: true });
    };
    return browser;
}

// For the tests: the accessibility tree always built, and the page's language.
export const launch = () => launchChromium(['--force-renderer-accessibility', '--lang=ru']);

// Opens the page; `problems` collects page errors and requests that left the file. `beforeLoad`
// runs in the page before any of its own scripts.
export async function open(browser, { width = 1280, height = 800, touch = false, beforeLoad, url = pageUrl } = {}) {
    const page = await browser.newPage();
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    await page.setViewport({ width, height, isMobile: touch, hasTouch: touch, deviceScaleFactor: 1 });
    page.problems = [];
    page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error') page.problems.push(`console error: ${message.text()}`);
    });
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        if (request.url() === url || request.url().startsWith('data:')) {
            request.continue();
            return;
        }
        page.problems.push(`request: ${request.url()}`);
        request.abort('blockedbyclient');
    });
    await page.goto(url, { waitUntil: 'load' });
    // The engine is ready when the page's script has it.
    await page.waitForFunction(() => Limaris.started);
    return page;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it gives something truthy, or fails after `ms` with `what`.
export async function until(what, check, ms = 5000) {
    const deadline = Date.now() + ms;
    let last;
    for (;;) {
        last = await check();
        if (last) return last;
        if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (last: ${last})`);
        await sleep(25);
    }
}

// Expected values, typed here and never read from the page.
export const Texts = {
    title: 'Лимарис (8-ая, 16-ая и 10-ая)',
    rulesTitle: 'Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно',
    scratchpadTitle: 'Черновик для вычислений',
    notice: 'Внимание!',
    pressStart: 'Нажмите кнопку НАЧАТЬ ТЕСТ    ',
    pressCheck: 'Нажмите кнопку ПРОВЕРИТЬ    ',
    enterAnswer: 'Введите ответ    ',
    right: 'Правильно',
    wrong: 'Ошибка',
    answerBox: 'Поле ответа',
    scratchpadBox: 'Черновик',
};
export const Buttons = {
    start: 'Начать тест', check: 'Проверить', next: 'Следующий вопрос', exit: 'Выход',
    rules: 'Правила', scratchpad: 'Черновик',
};

// Client areas on the screen, pixels at 96 dots per inch.
export const Places = {
    Form1: { left: 266, top: 81, width: 498, height: 368 },
    Form2: { left: 16, top: 524, width: 846, height: 208 },
    Form3: { left: 634, top: 394, width: 369, height: 117 },
};
export const px = (twips) => Math.floor((twips + 7) / 15);
// The main window's controls: left, top, width, height in twips.
export const MainControls = {
    Label10: [1080, 120, 5415, 615], Label5: [360, 840, 1335, 375], Label6: [1800, 840, 615, 375],
    Label14: [2760, 840, 1815, 255], Label3: [5040, 840, 1335, 255], Label4: [6480, 840, 615, 255],
    Label11: [2520, 1080, 855, 375], Label12: [3480, 1080, 375, 375], Label13: [3960, 1080, 855, 375],
    Label1: [480, 1440, 6495, 855], Command1: [2160, 1560, 3015, 495], Label8: [240, 2160, 6975, 375],
    Text1: [1920, 2520, 3615, 615], Label7: [1320, 3240, 4935, 495], Command2: [360, 3840, 3015, 495],
    Command4: [4080, 3840, 3015, 495], Label2: [2040, 4440, 3375, 375], Label9: [5640, 4560, 1695, 855],
    Command5: [360, 4800, 1335, 255], Command3: [2760, 4800, 1935, 495], Command6: [360, 5160, 1335, 255],
};

// The right answer to a prompt, worked out from the number in it.
export function answerFor(prompt) {
    const number = prompt.match(/число ([0-9A-F]+)/)[1];
    if (prompt.includes('в восьмеричную')) return Number(number).toString(8);
    if (prompt.includes('в шестнадцатеричную')) return Number(number).toString(16).toUpperCase();
    if (prompt.includes('восьмеричное')) return String(parseInt(number, 8));
    if (prompt.includes('шестнадцатеричное')) return String(parseInt(number, 16));
    throw new Error(`no kind in ${prompt}`);
}

// The grade of the exact fraction right/total, in whole numbers.
export function grade(total, errors) {
    const right = total - errors;
    if (right * 10 >= total * 9) return 'Ваша оценка: 5';
    if (right * 4 >= total * 3) return 'Ваша оценка: 4';
    if (right * 20 >= total * 11) return 'Ваша оценка: 3';
    return 'Ваша оценка: 2';
}

// A control by its role and accessible name, as a screen reader finds it.
export async function control(page, role, name) {
    const found = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
    if (!found) throw new Error(`no ${role} named ${name}`);
    return found;
}
export const press = async (page, name) => (await control(page, 'button', name)).click();
export const caption = (page, id) =>
    page.$eval(`#${id}`, (element) => element.textContent).catch(() => null);
export const visible = (page, selector) =>
    page.$eval(selector, (element) => element.checkVisibility() &&
        getComputedStyle(element).opacity !== '0').catch(() => false);

// A box in page pixels.
export const box = (page, selector) =>
    page.$eval(selector, (element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left + scrollX, top: r.top + scrollY, width: r.width, height: r.height };
    });

// Chromium's accessibility tree over the DevTools protocol, as plain rows.
export async function accessibilityTree(page) {
    page.cdp ??= await page.createCDPSession();
    const { nodes } = await page.cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;
    const textOf = (node) => node.role?.value === 'StaticText' ? node.name?.value ?? ''
        : (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join('');
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role?.value,
        name: node.name?.value ?? '',
        description: node.description?.value ?? '',
        focused: property(node, 'focused') === true,
        modal: property(node, 'modal') === true,
        live: property(node, 'live'),
        text: textOf(node),
    }));
}
export async function focused(page) {
    return (await accessibilityTree(page)).find((node) => node.focused &&
        node.role !== 'RootWebArea');
}
