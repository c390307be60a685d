#!/usr/bin/env python3
"""The program on a Wayland desktop (weston): which display it chooses, and that no
window-manager action on its windows ends it or loses the test.

Usage: limaris_wayland.py --program PATH --artifacts DIR [unittest arguments, e.g. a test name]
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
sys.path.insert(0, HERE)
import harness  # noqa: E402

harness.enter_private_bus()

import pyatspi  # noqa: E402

from desktop import children, enable_accessibility, stop_process, text_of, wait_for  # noqa: E402
from weston import MAXIMIZE_DX, MINIMIZE_DX, Weston  # noqa: E402

MAIN_TITLE = "Лимарис (8-ая, 16-ая и 10-ая)"
RULES_TITLE = "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно"
NOTICE_TITLE = "Внимание!"
PRESS_CHECK = "Нажмите кнопку ПРОВЕРИТЬ    "


def labelled_by(accessible):
    """The names of the objects that label this one."""
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


class Program:
    """The running program, seen through weston's scene graph and the accessibility tree."""

    def __init__(self, test, env):
        self.test, self.weston, self.tree = test, test.weston, test.tree
        with open(os.path.join(test.artifacts, "limaris.log"), "ab") as log:
            self.process = subprocess.Popen([harness.PROGRAM], env=env, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        test.addCleanup(stop_process, self.process)
        self.app = wait_for("the program in the accessibility tree", self._find_app)

    def _find_app(self):
        self.test.assertIsNone(self.process.poll(), "the program ended")
        return next((app for app in children(self.tree)
                     if app.get_process_id() == self.process.pid), None)

    def alive(self):
        return self.process.poll() is None

    def top_level(self, title):
        # A window that closes while the tree is read leaves a gap.
        return next((child for child in children(self.app)
                     if child is not None and child.name == title), None)

    def frame(self):
        return wait_for("the main window in the accessibility tree",
                        lambda: self.top_level(MAIN_TITLE))

    def find(self, predicate, root=None):
        found = pyatspi.findAllDescendants(root or self.frame(), predicate)
        return found[0] if found else None

    def button(self, name, root=None):
        return wait_for(f"the button {name!r}", lambda: self.find(
            lambda c: c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == name, root))

    def press(self, name, root=None):
        self.button(name, root).queryAction().doAction(0)

    def label_named_by(self, legend):
        return self.find(lambda c: c.getRole() == pyatspi.ROLE_LABEL and legend in labelled_by(c))

    def answer_box(self):
        return self.find(lambda c: c.getRole() == pyatspi.ROLE_TEXT)

    def question(self):
        """(number, prompt): the number as the window shows it, the prompt as the answer box
        describes the question."""
        described = self.answer_box().description.partition(". ")[2]
        return self.label_named_by("Вопрос:").name, described or None

    def wait_view(self, title):
        return wait_for(f"{title!r} on weston", lambda: self.weston.window(title, self.process.pid))

    def settled_view(self, title):
        """The window once weston has placed it: the same rectangle twice in a row."""
        seen = []

        def settled():
            view = self.weston.window(title, self.process.pid)
            seen.append(view and (view.x0, view.y0, view.x1, view.y1))
            return view if view is not None and len(seen) > 1 and seen[-1] == seen[-2] else None
        return wait_for(f"{title!r} placed on weston", settled, interval=0.1)

    def maximize(self, title):
        """Maximizes the window by its title bar's button and waits until it is redrawn so."""
        view = self.settled_view(title)

        def grown():
            now = self.weston.window(title, self.process.pid)
            return not self.alive() or (now is not None and now.size[0] > view.size[0] + 100)
        self.weston.click(*view.button(MAXIMIZE_DX))
        try:
            wait_for(f"{title!r} maximized", grown, 3)
        except AssertionError:
            # A window that has just been raised may take the first click as its activation.
            self.weston.click(*view.button(MAXIMIZE_DX))
            wait_for(lambda: f"{title!r} maximized (now "
                     f"{self.weston.window(title, self.process.pid)})", grown)
        self.redrawn()
        self.test.assertTrue(self.alive(), f"the program ended when {title!r} was maximized")

    def redrawn(self):
        """Waits for two ticks of the clock: each redraws the main window."""
        clock = wait_for("the clock's seconds", lambda: self._seconds_label())
        for _ in range(2):
            before = clock.name
            wait_for("a tick of the clock", lambda: not self.alive() or clock.name != before, 5)

    def _seconds_label(self):
        labels = [c for c in children(self.frame()) if c.getRole() == pyatspi.ROLE_LABEL]
        colon = next((i for i, c in enumerate(labels) if c.name == ":"), None)
        return labels[colon + 1] if colon is not None else None

    def wait_end(self, timeout=10):
        wait_for("the program to end", lambda: not self.alive(), timeout)
        return self.process.returncode


class OnWayland(harness.ProgramCase):
    def setUp(self):
        super().setUp()
        self.home = tempfile.mkdtemp(prefix="limaris-wayland-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.weston = Weston(self.artifacts)
        self.addCleanup(self.weston.stop)
        self.weston.start()
        self.tree = enable_accessibility()

    def screenshot(self, name):
        return self.weston.screenshot(name)

    def where(self, program):
        """'x11' or 'wayland': where the main window showed up."""
        def seen():
            if self.weston.x_window(MAIN_TITLE):
                return "x11"
            if self.weston.window(MAIN_TITLE, program.process.pid):
                return "wayland"
            return None
        return wait_for("the main window on the X screen or on weston", seen)

    @harness.screenshot_on_failure
    def test_x11_is_chosen_where_both_displays_are_there(self):
        program = Program(self, self.weston.client_env(self.home, x11=True))
        self.assertEqual(self.where(program), "x11")
        self.assertEqual(self.weston.windows(program.process.pid), [])
        program.press("Выход")
        self.assertEqual(program.wait_end(), 0)

    @harness.screenshot_on_failure
    def test_the_users_own_choice_of_platform_holds(self):
        program = Program(self, self.weston.client_env(self.home, x11=True, platform="wayland"))
        self.assertEqual(self.where(program), "wayland")
        self.assertIsNone(self.weston.x_window(MAIN_TITLE))
        program.press("Выход")
        self.assertEqual(program.wait_end(), 0)

    @harness.screenshot_on_failure
    def test_maximizing_any_window_keeps_the_test(self):
        program = Program(self, self.weston.client_env(self.home))
        program.wait_view(MAIN_TITLE)
        program.press("Начать тест")
        number, prompt = wait_for("question 1", lambda: program.question()[0] == "1"
                                  and program.question())
        self.assertRegex(prompt, r"^Переведите ")

        program.maximize(MAIN_TITLE)
        self.assertEqual(program.question(), (number, prompt), "the question is kept")

        # A refusal's message box: maximized, then minimized, which opens it again.
        program.press("Выход")
        notice = wait_for("the message box", lambda: program.top_level(NOTICE_TITLE))
        self.assertEqual([c.name for c in pyatspi.findAllDescendants(
            notice, lambda c: c.getRole() == pyatspi.ROLE_LABEL and c.name)], [PRESS_CHECK])
        program.maximize(NOTICE_TITLE)
        first = program.settled_view(NOTICE_TITLE)
        self.weston.click(*first.button(MINIMIZE_DX))
        # Opened afresh, at its own size.
        wait_for("the message box opened again", lambda: (
            lambda view: view is not None and view.size[0] < first.size[0] - 100)(
                self.weston.window(NOTICE_TITLE, program.process.pid)), 10)
        program.press("OK", wait_for("the message box", lambda: program.top_level(NOTICE_TITLE)))
        wait_for("the message box to close", lambda: program.top_level(NOTICE_TITLE) is None)

        program.press("Правила")
        program.maximize(RULES_TITLE)

        right = answer(prompt)
        program.answer_box().queryEditableText().setTextContents(right)
        wait_for("the answer in the box", lambda: text_of(program.answer_box()) == right)
        program.press("Проверить")
        wait_for("the verdict", lambda: program.label_named_by("Ошибок:").name == "0")
        self.assertTrue(program.alive())
        program.press("Выход")
        self.assertEqual(program.wait_end(), 0)


def answer(prompt):
    """The right answer, worked out from the prompt."""
    words = prompt.split()
    number = words[words.index("число") + 1]
    if "восьмеричное" in words:
        return str(int(number, 8))
    if "шестнадцатеричное" in words:
        return str(int(number, 16))
    return format(int(number), "o" if words[-1] == "восьмеричную" else "X")



if __name__ == "__main__":
    harness.main()
