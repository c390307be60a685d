// A whole test in the page: 60 questions answered right and wrong, the verdicts and the count,
// the buttons' places at question 60, the grade, the clock ticking and stopping, and the end.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
    answerFor, box, caption, control, grade, launch, open, press, px, sleep, Texts, until, visible,
} from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Answers that look right to a person and are wrong as text.
const spoil = (answer) => [`0${answer}`, ` ${answer}`, answer.toLowerCase() === answer ?
    `${answer}0` : answer.toLowerCase()];

test('60 questions with right and wrong answers lead to the grade, and a second Exit ends the program', async () => {
    const page = await open(browser);
    await page.keyboard.press('Enter');
    const answerBox = await control(page, 'textbox', Texts.answerBox);
    const checkButton = await control(page, 'button', 'Проверить');
    const nextButton = await control(page, 'button', 'Следующий вопрос');
    const prompts = new Set();
    let errors = 0;
    for (let n = 1; n <= 60; ++n) {
        const prompt = await until(`question ${n}`, async () =>
            await caption(page, 'Label6') === String(n) && caption(page, 'Label1'));
        assert.ok(!prompts.has(prompt), `question ${n} asked twice: ${prompt}`);
        prompts.add(prompt);
        assert.equal(await visible(page, '#Label8'), prompt.includes('в шестнадцатеричную'),
            `the capital-letters hint with question ${n}`);
        const right = answerFor(prompt);
        const wrong = n % 4 === 0;
        await answerBox.type(wrong ? spoil(right)[n % 3] : right);
        await checkButton.click();
        if (wrong) ++errors;
        assert.equal(await caption(page, 'Label2'), wrong ? Texts.wrong : Texts.right, `verdict ${n}`);
        assert.equal(await caption(page, 'Label4'), String(errors));
        if (n === 59) {
            // Before question 60 neither button moves.
            const client = await box(page, '#Form1 > .client');
            const next = await box(page, '#Command4');
            assert.deepEqual([next.left - client.left, next.top - client.top], [px(4080), px(3840)]);
        }
        if (n < 60) await nextButton.click();
    }
    assert.equal(prompts.size, 60);

    // At question 60 the Next button is out of sight and out of reach; Check stands in front of
    // the notice.
    const client = await box(page, '#Form1 > .client');
    const check = await box(page, '#Command2');
    assert.deepEqual([check.left - client.left, check.top - client.top], [px(2300), px(3140)]);
    assert.equal(await page.$('::-p-aria([name="Следующий вопрос"][role="button"])'), null);
    assert.equal(await page.$eval('#Command4', (button) => button.inert), true);

    await press(page, 'Выход');
    assert.equal(await caption(page, 'Label1'), grade(60, errors));
    assert.equal(await caption(page, 'Label2'), '');
    assert.equal(await caption(page, 'Label7'), '');
    for (const hidden of ['#Text1', '#Command2', '#Command4'])
        assert.equal(await visible(page, hidden), false, `${hidden} stays`);
    // The clock has stopped: it shows the same for more than a second.
    const shown = await page.$$eval('#Label11, #Label13', (labels) => labels.map((l) => l.textContent));
    await sleep(1300);
    assert.deepEqual(await page.$$eval('#Label11, #Label13', (labels) => labels.map((l) => l.textContent)), shown);

    await press(page, 'Выход');
    await until('the windows closed', async () => (await page.$$('.window')).length === 0);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the clock ticks once a second from the window opening, and Start does not reset it', async () => {
    // When the first tick shows, on the page's own clock, from the window's markup being read.
    const page = await open(browser, {
        beforeLoad: () => document.addEventListener('DOMContentLoaded', () => {
            new MutationObserver(() => {
                window.firstTick ??= performance.now() -
                    performance.getEntriesByType('navigation')[0].domInteractive;
            }).observe(document.getElementById('Label13'), { childList: true, subtree: true });
        }),
    });
    const clock = () => page.$$eval('#Label11, #Label13', (labels) => labels.map((l) => l.textContent).join(':'));
    const after = await until('the first tick', () => page.evaluate(() => window.firstTick), 4000);
    assert.ok(after > 800 && after < 2500, `first tick ${after} ms after the window`);
    const shown = await clock();
    assert.match(shown, /^0:[12]$/);
    await press(page, 'Начать тест');
    const next = `0:${Number(shown.split(':')[1]) + 1}`;
    await until(`the clock going on to ${next}`, async () => await clock() === next, 3000);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('ticks a browser held back are made up when the page runs again', async () => {
    const page = await open(browser);
    const seconds = () => page.$eval('#Label13', (label) => Number(label.textContent));
    const opened = Date.now();
    // The page's thread kept busy, as a browser keeps a hidden tab's timers back.
    await page.evaluate(() => {
        const end = performance.now() + 3300;
        while (performance.now() < end);
    });
    const shown = await until('the clock caught up', async () => (await seconds()) >= 3 && seconds(), 500);
    assert.ok(shown <= Math.floor((Date.now() - opened) / 1000), `${shown} s shown`);
    assert.deepEqual(page.problems, []);
    await page.close();
});

const endings = [
    { name: 'Exit before Start', steps: [] },
    { name: 'Exit after four checked questions', steps: ['Начать тест', 'answer', 'Проверить',
        ...Array(3).fill(['Следующий вопрос', 'answer', 'Проверить']).flat()] },
];
for (const { name, steps } of endings) {
    test(`${name} ends the program at once, the rules and scratchpad windows with it`, async () => {
        const page = await open(browser);
        await press(page, 'Правила');
        await press(page, 'Черновик');
        for (const step of steps) {
            if (step === 'answer') await (await control(page, 'textbox', Texts.answerBox)).type('1');
            else await press(page, step);
        }
        await press(page, 'Выход');
        assert.equal((await page.$$('.window')).length, 0);
        assert.equal(await page.$eval('#status', (status) => status.textContent), '');
        assert.deepEqual(page.problems, []);
        await page.close();
    });
}
