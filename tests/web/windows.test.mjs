// The rules and scratchpad windows in the page: one of each, moved by their title bars, the main
// window live beside them, Escape closing the rules, closing windows and the program's end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { box, caption, control, launch, open, Places, press, Texts, until } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function drag(page, selector, dx, dy) {
    const bar = await box(page, `${selector} .title`);
    const x = bar.left + 20;
    const y = bar.top + bar.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + dx, y + dy, { steps: 4 });
    await page.mouse.up();
}
const clientOf = (page, name) => box(page, `#${name} > .client`);

test('Черновик twice gives one scratchpad with its text; closed, it opens again empty at its place', async () => {
    const page = await open(browser);
    await press(page, 'Черновик');
    const pad = await control(page, 'textbox', Texts.scratchpadBox);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Form3-Text1');
    await pad.type('44 : 16 = 2\n12');
    await drag(page, '#Form3', -200, 40);
    const moved = await clientOf(page, 'Form3');
    assert.deepEqual([moved.left, moved.top], [Places.Form3.left - 200, Places.Form3.top + 40]);

    await press(page, 'Черновик');
    assert.equal((await page.$$('#Form3')).length, 1);
    assert.equal(await page.$eval('#Form3-Text1', (box) => box.value), '44 : 16 = 2\n12');
    assert.deepEqual(await clientOf(page, 'Form3'), moved);

    await (await page.$('#Form3 .close')).click();
    assert.equal(await page.$('#Form3'), null);
    await press(page, 'Черновик');
    assert.equal(await page.$eval('#Form3-Text1', (box) => box.value), '');
    assert.deepEqual(await clientOf(page, 'Form3'), Places.Form3);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the rules window: one at a time, its picture in words, moved by its title bar, closed by Escape', async () => {
    const page = await open(browser);
    await press(page, 'Правила');
    await press(page, 'Правила');
    assert.equal((await page.$$('#Form2')).length, 1);
    const rules = await control(page, 'dialog', Texts.rulesTitle);
    const alt = await rules.$eval('img', (img) => img.alt);
    assert.match(alt, /^Четыре примера перевода чисел\./);
    assert.match(alt, /44 в десятичной системе равно 2C в шестнадцатеричной/);
    assert.ok(await rules.$eval('img', (img) => img.complete && img.naturalWidth === 845));

    await drag(page, '#Form2', 30, -50);
    const moved = await clientOf(page, 'Form2');
    assert.deepEqual([moved.left, moved.top], [Places.Form2.left + 30, Places.Form2.top - 50]);
    // A click on the main window takes the focus there, a click on the picture brings it back.
    const heading = await box(page, '#Label10');
    await page.mouse.click(heading.left + 10, heading.top + 10);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Command5');
    await page.keyboard.press('Escape');
    assert.ok(await page.$('#Form2'), 'Escape in the main window leaves the rules open');
    await page.mouse.click(moved.left + 400, moved.top + 100);
    await page.keyboard.press('Escape');
    assert.equal(await page.$('#Form2'), null);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the main window stays live beside both windows', async () => {
    const page = await open(browser);
    await press(page, 'Правила');
    await press(page, 'Черновик');
    await press(page, 'Начать тест');
    assert.equal(await caption(page, 'Label6'), '1');
    await (await control(page, 'textbox', Texts.answerBox)).type('5');
    await press(page, 'Проверить');
    assert.match(await caption(page, 'Label2'), /^(Правильно|Ошибка)$/);
    assert.ok(await page.$('#Form2') && await page.$('#Form3'), 'both windows stay open');
    const seconds = await caption(page, 'Label13');
    await until('a tick', async () => await caption(page, 'Label13') !== seconds, 3000);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('closing the main window leaves the scratchpad open; closing that ends the program', async () => {
    const page = await open(browser);
    await press(page, 'Черновик');
    await (await page.$('#Form1 .close')).click();
    assert.equal(await page.$('#Form1'), null);
    assert.ok(await page.$('#Form3'));
    await (await page.$('#Form3 .close')).click();
    assert.equal((await page.$$('.window')).length, 0);
    assert.deepEqual(page.problems, []);
    await page.close();
});
