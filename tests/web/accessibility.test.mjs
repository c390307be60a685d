// What a screen reader is given, read from Chromium's accessibility tree over the DevTools
// protocol after each action: names, the answer box's description, the live region's sentences.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
    accessibilityTree, answerFor, caption, control, focused, grade, launch, open, press, sleep,
    Texts, until,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Records every sentence put into a live region and, at each focus move, what the newly focused
// control is described by and whether the control that had the focus is still there a moment
// later.
async function listen(page) {
    await page.evaluate(() => {
        window.heard = [];
        window.focusMoves = [];
        for (const region of document.querySelectorAll('[aria-live]')) {
            new MutationObserver((changes) => {
                for (const change of changes)
                    for (const node of change.addedNodes) window.heard.push(node.textContent);
            }).observe(region, { childList: true, subtree: true });
        }
        document.addEventListener('focusin', (event) => {
            const described = event.target.getAttribute('aria-describedby');
            const left = event.relatedTarget;
            const move = {
                to: event.target.getAttribute('aria-label') ?? event.target.textContent,
                description: described ? document.getElementById(described)?.textContent : null,
                fromStillThere: null,
            };
            window.focusMoves.push(move);
            // A screen reader looks at the tree after the task that moved the focus.
            setTimeout(() => { move.fromStillThere = left ? !left.hidden : null; }, 50);
        });
    });
}
const heard = (page) => page.evaluate(() => window.heard);
const region = async (page) => (await accessibilityTree(page)).find((node) => node.role === 'status');

test('a test by keyboard: the question with the focus, each verdict and question once, the grade', async () => {
    const page = await open(browser);
    await listen(page);
    const tree = await accessibilityTree(page);
    assert.ok(tree.some((node) => node.role === 'button' && node.name === 'Начать тест' && node.focused));
    assert.deepEqual([(await region(page)).live, (await region(page)).text], ['polite', '']);
    // The clock is never a live region, nor anything else but the one status line.
    assert.equal((await page.$$('[aria-live], [role=alert], [role=log], [role=timer], [role=status]')).length, 1);

    await page.keyboard.press('Enter');
    // The start button leaves the tree after the focus has moved.
    await until('the start button gone', async () =>
        !(await accessibilityTree(page)).some((node) => node.name === 'Начать тест'));
    const prompt = await caption(page, 'Label1');
    const box = await focused(page);
    assert.deepEqual([box.role, box.name, box.description],
        ['textbox', Texts.answerBox, `Вопрос 1. ${prompt}`]);
    const [move] = await page.evaluate(() => window.focusMoves);
    assert.deepEqual(move, { to: Texts.answerBox, description: `Вопрос 1. ${prompt}`, fromStillThere: true });
    // What the focus says is not said again.
    assert.deepEqual(await heard(page), []);

    // Typing goes into the box: the keys are text, not commands.
    await page.keyboard.type(answerFor(prompt));
    await press(page, 'Проверить');
    assert.equal((await region(page)).text, 'Правильно. Ошибок: 0');
    await press(page, 'Проверить');  // judged already: nothing to say
    await press(page, 'Следующий вопрос');
    const second = await caption(page, 'Label1');
    assert.equal((await region(page)).text, `Вопрос 2. ${second}`);
    const answerBox = (await accessibilityTree(page)).find((node) => node.name === Texts.answerBox);
    assert.equal(answerBox.description, `Вопрос 2. ${second}`);
    await press(page, 'Следующий вопрос');  // refused: the message box speaks for itself
    await page.keyboard.press('Escape');
    const box2 = await control(page, 'textbox', Texts.answerBox);
    await box2.type(answerFor(second));
    await press(page, 'Проверить');
    assert.deepEqual(await heard(page),
        ['Правильно. Ошибок: 0', `Вопрос 2. ${second}`, 'Правильно. Ошибок: 0']);

    for (let n = 3; n <= 5; ++n) {
        await press(page, 'Следующий вопрос');
        await box2.type('?');
        await press(page, 'Проверить');
        assert.equal((await region(page)).text, `Ошибка. Ошибок: ${n - 2}`);
    }
    const before = (await heard(page)).length;
    await sleep(1200);  // a tick or more: the clock says nothing
    assert.equal((await heard(page)).length, before);

    await press(page, 'Выход');
    assert.equal((await region(page)).text, grade(5, 3));
    const exit = await focused(page);
    assert.deepEqual([exit.role, exit.name], ['button', 'Выход']);
    assert.ok(!(await accessibilityTree(page)).some((node) => node.name === Texts.answerBox));
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the rules window is a dialog named by its title and described by its examples in words', async () => {
    const page = await open(browser);
    await press(page, 'Правила');
    const rules = await focused(page);
    assert.deepEqual([rules.role, rules.name], ['dialog', Texts.rulesTitle]);
    assert.match(rules.description, /^Четыре примера перевода чисел\. Первый: из десятичной системы в шестнадцатеричную\./);
    await page.keyboard.press('Escape');
    assert.ok(!(await accessibilityTree(page)).some((node) => node.role === 'dialog'));
    assert.deepEqual(page.problems, []);
    await page.close();
});
