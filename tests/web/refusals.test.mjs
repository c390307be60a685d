// Each refusal: the modal message box with its title, icon, text and OK; a click under it does
// nothing; Enter, Escape and OK close it; the focus returns to the button pressed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
    accessibilityTree, box, caption, control, focused, launch, open, press, Texts, until, visible,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const refusals = [
    { name: 'Next before Start', started: false, button: 'Следующий вопрос', id: 'Command4',
        text: Texts.pressStart, close: 'Enter' },
    { name: 'Check before Start', started: false, button: 'Проверить', id: 'Command2',
        text: Texts.pressStart, close: 'Escape' },
    { name: 'Check with an empty answer box', started: true, button: 'Проверить', id: 'Command2',
        text: Texts.enterAnswer, close: 'OK' },
    { name: 'Next on an unchecked question', started: true, typed: '7', button: 'Следующий вопрос',
        id: 'Command4', text: Texts.pressCheck, close: 'Enter' },
    { name: 'Exit on an unchecked question', started: true, typed: '12', button: 'Выход',
        id: 'Command3', text: Texts.pressCheck, close: 'Escape' },
];

const mainState = (page) => page.$$eval('#Label1, #Label2, #Label4, #Label6, #Text1', (elements) =>
    elements.map((element) => element.value ?? element.textContent));

for (const row of refusals) {
    test(`${row.name}: "${row.text}" in a modal box, closed with ${row.close}`, async () => {
        const page = await open(browser);
        if (row.started) await press(page, 'Начать тест');
        if (row.typed) await (await control(page, 'textbox', Texts.answerBox)).type(row.typed);
        const before = await mainState(page);
        const buttonBox = await box(page, `#${row.id}`);
        await press(page, row.button);

        const dialog = await until('the message box', () => page.$('dialog[open]'));
        assert.equal(await page.$eval('#MessageBox-text', (text) => text.textContent), row.text);
        assert.ok(await visible(page, 'dialog[open] .information'), 'the information icon');
        assert.equal(await dialog.$eval('.titlebar', (bar) => bar.textContent), Texts.notice);
        // A dialog named by its title, modal once the focus is in it (a screen reader reads a
        // box in full only as the focus comes from the control still there).
        await until('the message box modal in the accessibility tree', async () =>
            (await accessibilityTree(page)).some((node) =>
                node.role === 'dialog' && node.name === Texts.notice && node.modal));
        assert.ok(!(await accessibilityTree(page)).some((node) => node.name === row.button),
            'the main window out of reach');
        const ok = await focused(page);
        assert.deepEqual([ok.role, ok.name, ok.description], ['button', 'OK', row.text.trim()]);

        // Modal: a click on the main window under it does nothing.
        const exit = await box(page, '#Command3');
        await page.mouse.click(exit.left + 5, exit.top + 5);
        await page.mouse.click(buttonBox.left + 5, buttonBox.top + 5);
        assert.ok(await page.$('#Form1'), 'the program is still there');
        assert.ok(await page.$('dialog[open]'), 'the box is still open');

        if (row.close === 'OK') await (await control(page, 'button', 'OK')).click();
        else await page.keyboard.press(row.close);
        await until('the box closed', async () => !(await page.$('dialog[open]')));
        assert.equal(await page.evaluate(() => document.activeElement.id), row.id);
        const after = await mainState(page);
        // Next on an unchecked question clears the verdict before its message; nothing else moves.
        assert.deepEqual(after, before);
        if (!row.started) assert.equal(await visible(page, '#Command1'), true);
        assert.deepEqual(page.problems, []);
        await page.close();
    });
}

test('the clock goes on while a message box is open', async () => {
    const page = await open(browser);
    await press(page, 'Проверить');
    await until('the message box', () => page.$('dialog[open]'));
    const seconds = await caption(page, 'Label13');
    await until('a tick under the box', async () => await caption(page, 'Label13') !== seconds, 3000);
    assert.ok(await page.$('dialog[open]'));
    assert.deepEqual(page.problems, []);
    await page.close();
});
