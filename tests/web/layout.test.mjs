// The page at 100 % and on a phone: where the windows and every control stand, the page's
// title and icon, the tab order, the first focus, the answer box's keyboard hints, taps.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
    artifacts, box, control, focused, launch, MainControls, open, pageFile, pageUrl, Places, press,
    px, Texts, until,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Every control's box, relative to the main window's client area, scaled by `scale`.
async function checkControls(page, scale) {
    const client = await box(page, '#Form1 > .client');
    for (const [name, [left, top, width, height]] of Object.entries(MainControls)) {
        if (name === 'Label8') continue;  // hidden at start
        const found = await box(page, `#${name}`);
        const want = { left: px(left) * scale, top: px(top) * scale, width: px(width) * scale,
            height: px(height) * scale };
        for (const side of ['left', 'top', 'width', 'height']) {
            const got = side === 'left' ? found.left - client.left
                : side === 'top' ? found.top - client.top : found[side];
            assert.ok(Math.abs(got - want[side]) < 0.75,
                `${name} ${side}: ${got} where ${want[side]} is expected`);
        }
    }
}

test('at 100 % the windows stand at their places, with their titles, the first focus on Start', async () => {
    // The clock as the window is first shown, whenever the engine starts on a busy machine.
    const page = await open(browser, {
        width: 1280, height: 800,
        beforeLoad: () => document.addEventListener('DOMContentLoaded', () => {
            window.clockAtFirst = ['Label11', 'Label13'].map((id) => document.getElementById(id).textContent);
        }),
    });
    assert.equal(await page.title(), Texts.title);
    assert.equal(await page.$eval('html', (html) => html.lang), 'ru');
    assert.match(await page.$eval('link[rel=icon]', (link) => link.href), /^data:image\/svg\+xml,/);
    assert.deepEqual(await box(page, '#Form1 > .client'), Places.Form1);
    await checkControls(page, 1);
    assert.equal(await page.$eval('#Form1 .title', (title) => title.textContent), Texts.title);
    // Before the first tick the clock shows nothing.
    assert.deepEqual(await page.evaluate(() => window.clockAtFirst), ['', '']);
    const first = await focused(page);
    assert.deepEqual([first.role, first.name], ['button', 'Начать тест']);

    await press(page, 'Правила');
    await press(page, 'Черновик');
    assert.deepEqual(await box(page, '#Form2 > .client'), Places.Form2);
    assert.deepEqual(await box(page, '#Form3 > .client'), Places.Form3);
    assert.deepEqual(await box(page, '#Form3-Text1'), { left: 634 + 8, top: 394 + 8, width: 353, height: 97 });
    const rules = await control(page, 'dialog', Texts.rulesTitle);
    assert.ok(rules);
    assert.equal(await page.$eval('#Form3 .title', (title) => title.textContent), Texts.scratchpadTitle);
    await page.screenshot({ path: path.join(artifacts, 'web-100.png') });
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Tab and Shift+Tab go round the main window in its own order, passing over hidden controls', async () => {
    const page = await open(browser);
    const names = async (key, count) => {
        const seen = [];
        for (let i = 0; i < count; ++i) {
            await page.keyboard.press(key);
            seen.push(await page.evaluate(() => document.activeElement.id));
        }
        return seen;
    };
    assert.deepEqual(await names('Tab', 7),
        ['Command2', 'Command3', 'Command4', 'Text1', 'Command5', 'Command6', 'Command1']);
    await page.keyboard.down('Shift');
    assert.deepEqual(await names('Tab', 2), ['Command6', 'Command5']);
    await page.keyboard.up('Shift');
    await press(page, 'Начать тест');
    await until('the start button gone', () =>
        page.$eval('#Command1', (button) => button.hidden));
    assert.deepEqual(await names('Tab', 6),
        ['Command5', 'Command6', 'Command2', 'Command3', 'Command4', 'Text1']);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('on a 390 x 844 touch screen the windows are scaled down together and taps work', async () => {
    const page = await open(browser, { width: 390, height: 844, touch: true });
    const client = await box(page, '#Form1 > .client');
    const scale = client.width / Places.Form1.width;
    assert.ok(client.left >= 0 && client.left + client.width <= 390, `client ${JSON.stringify(client)}`);
    assert.ok(scale > 0.7 && scale < 1, `scale ${scale}`);
    assert.ok(Math.abs(client.height - Places.Form1.height * scale) < 0.75);
    await checkControls(page, scale);
    const wide = await page.evaluate(() => document.scrollingElement.scrollWidth);
    assert.ok(wide <= 390, `the page scrolls sideways: ${wide}`);

    const start = await box(page, '#Command1');
    await page.touchscreen.tap(start.left + start.width / 2, start.top + start.height / 2);
    const prompt = await until('a question', () => page.$eval('#Label1', (label) => label.textContent));
    assert.match(prompt, /^Переведите /);
    // The on-screen keyboard opens for the answer, in capitals, with nothing corrected.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Text1');
    assert.deepEqual(await page.$eval('#Text1', (box) => [box.autocomplete, box.getAttribute('autocorrect'),
        box.autocapitalize, box.spellcheck]), ['off', 'off', 'characters', false]);

    const rules = await box(page, '#Command5');
    await page.touchscreen.tap(rules.left + rules.width / 2, rules.top + rules.height / 2);
    await until('the rules window', () => page.$('#Form2'));
    const picture = await box(page, '#Form2 > .client');
    assert.ok(Math.abs(picture.width - Places.Form2.width * scale) < 0.75, 'the rules window is scaled alike');
    assert.ok(await page.evaluate(() => document.scrollingElement.scrollWidth) <= 390);
    await page.screenshot({ path: path.join(artifacts, 'web-390x844.png') });
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the page opens from file:// and asks the network for nothing', async () => {
    assert.match(pageUrl, /^file:\/\//);
    const page = await open(browser);
    await press(page, 'Правила');
    await press(page, 'Начать тест');
    await until('a question', () => page.$eval('#Label1', (label) => label.textContent));
    const resources = await page.evaluate(() =>
        performance.getEntriesByType('resource').map((entry) => entry.name)
            .filter((name) => !name.startsWith('data:')));
    assert.deepEqual(resources, []);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('served by a web server, the page works the same and asks for nothing else', async () => {
    const file = await readFile(pageFile);
    const asked = [];
    const server = createServer((request, response) => {
        asked.push(request.url);
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(file);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
        const url = `http://127.0.0.1:${server.address().port}/limaris.html`;
        const page = await open(browser, { url });
        await press(page, 'Начать тест');
        assert.match(await until('a question', () => page.$eval('#Label1', (label) => label.textContent)),
            /^Переведите /);
        assert.deepEqual(asked, ['/limaris.html']);
        assert.deepEqual(page.problems, []);
        await page.close();
    } finally {
        server.close();
    }
});
