#!/usr/bin/env python3
"""The program with the screen reader Orca, played by keyboard alone: what a pupil hears.

Usage: limaris_screenreader.py --program PATH --artifacts DIR [unittest arguments]

Each case leaves in its artifacts folder the logs, transcript.txt (each step: the keys and what
was heard) and, if it fails, a screenshot.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402

# The speech server puts its socket in the private runtime folder too.
harness.enter_private_bus()

import pyatspi  # noqa: E402

from desktop import children, focused, states, stop_process, wait_for  # noqa: E402
from limaris_e2e import MAIN_TITLE, PRESS_CHECK, RULES_TITLE, grade, worked_answer  # noqa: E402
from screenreader import ScreenReaderDesktop  # noqa: E402

MAIN_FRAME = f"{MAIN_TITLE} рамка."
ANSWER_BOX = "Поле ответа текст."
CHECK, EXIT, NEXT = "Проверить", "Выход", "Следующий вопрос"


def button(caption):
    return f"{caption} нажимаемая кнопка."


def check_four_examples(case, examples):
    """Each of the rules window's four examples is in the words read out, and right."""
    worked = {
        "в шестнадцатеричную": (r"(\d+) в десятичной системе равно ([0-9A-F]+) в "
                                r"шестнадцатеричной", lambda a, b: format(int(a), "X") == b),
        "в восьмеричную": (r"(\d+) в десятичной системе равно ([0-7]+) в восьмеричной",
                           lambda a, b: format(int(a), "o") == b),
        "из восьмеричной": (r"([0-7]+) в восьмеричной системе равно [^?]*?равно (\d+) в "
                            r"десятичной системе", lambda a, b: int(a, 8) == int(b)),
        "из шестнадцатеричной": (r"([0-9A-F]+) в шестнадцатеричной системе равно [^?]*?"
                                 r"равно (\d+) в десятичной системе",
                                 lambda a, b: int(a, 16) == int(b)),
    }
    for name, (pattern, right) in worked.items():
        found = re.findall(pattern, examples)
        case.assertEqual(len(found), 1, f"the example {name}: {found}")
        case.assertTrue(right(*found[0]), f"the example {name}: {found[0]}")


class ScreenReaderCase(harness.ProgramCase):
    """A case on a desktop of its own with Orca; it leaves the transcript of what was heard."""

    orca_settings = None  # Orca settings of the case's own

    def setUp(self):
        super().setUp()
        self.desktop = ScreenReaderDesktop(self.artifacts, self.orca_settings)
        self.addCleanup(self._write_transcript)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()

    def screenshot(self, name):
        return self.desktop.screenshot(name)

    def _write_transcript(self):
        with open(os.path.join(self.artifacts, "transcript.txt"), "w", encoding="utf-8") as out:
            out.write(self.desktop.transcript())

    # What each platform says its own way.
    answer_box = ANSWER_BOX

    def spoken(self, heard):
        """What of a step's utterances is asserted."""
        return heard

    def announced(self, text):
        """A verdict or a grade as it is heard."""
        return f"{text}."

    def hear(self, expected, keys=(), typed=None, label=None):
        """Presses keys or types, and asserts the utterances heard to their end, in order."""
        said = " ".join(keys) if typed is None else f"type {typed}"
        step = self.desktop.act(label or said, keys, typed, utterances=len(expected))
        self.assertEqual(self.spoken(step.heard), expected, step.describe())
        return step

    def check(self, expected_verdict):
        """From the answer box back to Проверить, and Проверить."""
        self.hear([button(NEXT)], ["shift+Tab"])
        self.hear([button(EXIT)], ["shift+Tab"])
        self.hear([button(CHECK)], ["shift+Tab"])
        self.hear([expected_verdict], ["space"], label="space: Проверить")

    def open_rules_by_keyboard(self):
        """Starts, goes back from Начать тест to Правила and presses it: the step that opens the
        rules window, with at least two utterances."""
        self.launch()
        self.hear([button("Черновик")], ["shift+Tab"])
        self.hear([button("Правила")], ["shift+Tab"])
        return self.desktop.act("space: Правила", ["space"], utterances=2)

    def answer_five_questions_to_the_grade(self, prompt):
        """From the answer box of question 1 with its prompt: five questions answered, the first
        and the fourth wrongly, each checked; Next pressed once too early, on the second; the
        box of the second left and entered again; then Выход, and the grade for 5 with 2 errors."""
        errors, wrong_at = 0, (1, 4)
        for number in range(1, 6):
            if number > 1:
                self.hear([button(EXIT)], ["Tab"])
                self.hear([button(NEXT)], ["Tab"])
                step = self.desktop.act("space: Следующий вопрос", ["space"], utterances=1)
                self.assertEqual(len(step.heard), 1, step.describe())
                prompt = self.question(step, number)
            if number == 2:
                # Next before Check is refused, in a message box read out whole.
                self.hear_next_refused()
            if number > 1:
                self.hear([self.answer_box, f"Вопрос {number}. {prompt}."], ["Tab"])
            right, _ = worked_answer(prompt)
            answer = right + "1" if number in wrong_at else right
            errors += answer != right
            self.type_answer(answer)
            if number == 2:
                # Back into the box that holds the answer: the answer, and the question again.
                self.hear([button(NEXT)], ["shift+Tab"])
                self.hear(self.box_holding(answer) + [f"Вопрос 2. {prompt}."], ["Tab"])
            verdict = "Ошибка" if answer != right else "Правильно"
            self.check(self.announced(f"{verdict}. Ошибок: {errors}"))
        self.assertEqual(errors, 2)
        self.hear([button(EXIT)], ["Tab"])
        self.hear([self.announced(f"Ваша оценка: {grade(5, errors)}")], ["space"],
                  label="space: Выход")


class PupilWithScreenReader(ScreenReaderCase):

    def launch(self):
        """Starts the program and waits until Orca has handled its window taking the focus;
        what Orca says at start is not asserted (now and then it misses the first window)."""
        self.process = self.desktop.launch(harness.PROGRAM)
        self.addCleanup(stop_process, self.process)
        window = wait_for("the main window", lambda: self.desktop.x_window(MAIN_TITLE))
        wait_for("the main window to take the keyboard", lambda: self.desktop.has_focus(window))

        def frame():
            for app in children(self.desktop.tree):
                if app.get_process_id() == self.process.pid:
                    for child in children(app):
                        if child.name == MAIN_TITLE and "active" in states(child):
                            return child
            return None
        start = pyatspi.findDescendant(
            wait_for("the main window active in the accessibility tree", frame),
            lambda c: c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == "Начать тест")
        wait_for("the focus on Начать тест", lambda: focused(start))
        self.desktop.listen("the program starts")

    def question(self, step, number):
        """The prompt of question `number` as the last utterance of the step gives it."""
        match = re.fullmatch(rf"Вопрос {number}\. (.+)\.", step.heard[-1])
        self.assertIsNotNone(match, step.describe())
        return match.group(1)

    def hear_next_refused(self):
        self.hear(["тревога Внимание!", PRESS_CHECK.strip(), button("OK")], ["space"],
                  label="space: Следующий вопрос again")
        self.hear([MAIN_FRAME, button(NEXT)], ["Return"], label="Return: OK")

    def type_answer(self, answer):
        self.hear([], typed=answer)

    def box_holding(self, answer):
        return [ANSWER_BOX, f"{answer}."]

    @harness.screenshot_on_failure
    def test_whole_test_by_keyboard(self):
        self.launch()
        step = self.desktop.act("space: Начать тест", ["space"], utterances=2)
        self.assertEqual(step.heard[0], ANSWER_BOX, step.describe())
        prompt = self.question(step, 1)
        self.assertEqual(len(step.heard), 2, step.describe())

        quiet = self.desktop.observe("three seconds on the question", 3.0)
        self.assertGreaterEqual(quiet.number_labels, 2, "the clock ticked meanwhile")
        self.assertEqual((quiet.sent, [u.text for u in quiet.utterances]), ([], []),
                         "the clock is not read out")

        self.answer_five_questions_to_the_grade(prompt)
        self.desktop.keys("space")
        wait_for("the second Выход to end the program", lambda: self.process.poll() is not None)
        self.assertEqual(self.process.returncode, 0)

    @harness.screenshot_on_failure
    def test_answer_box_reads_what_it_holds(self):
        self.launch()
        prompt = self.question(self.desktop.act("space", ["space"], utterances=2), 1)
        self.hear([], typed="18")
        self.hear([button(NEXT)], ["shift+Tab"])
        self.hear([ANSWER_BOX, "18.", f"Вопрос 1. {prompt}."], ["Tab"])

    @harness.screenshot_on_failure
    def test_rules_window_by_keyboard(self):
        step = self.open_rules_by_keyboard()
        self.assertEqual(len(step.heard), 2, step.describe())
        self.assertEqual(step.heard[0], f"{RULES_TITLE} рамка.")
        examples = step.heard[1]
        self.assertTrue(examples.startswith("Четыре примера перевода чисел."), examples)
        check_four_examples(self, examples)

        self.hear([MAIN_FRAME, button("Правила")], ["Escape"])
        wait_for("the rules window to close", lambda: self.desktop.x_window(RULES_TITLE) is None)
        self.assertIsNone(self.process.poll())

if __name__ == "__main__":
    harness.main()
