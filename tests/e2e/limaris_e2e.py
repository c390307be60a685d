#!/usr/bin/env python3
"""Runs the built program on its own X screen and plays it as a pupil would.

Usage: limaris_e2e.py --program PATH --artifacts DIR [unittest arguments, e.g. a test name]
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

harness.enter_private_bus()

import pyatspi  # noqa: E402

from desktop import (Desktop, Timeout, centre, children, extents, focused, showing,  # noqa: E402
                     states, stop_process, text_of, wait_for)

MAIN_TITLE = "Лимарис (8-ая, 16-ая и 10-ая)"
RULES_TITLE = "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно"
SCRATCHPAD_TITLE = "Черновик для вычислений"
NOTICE_TITLE = "Внимание!"
HINT = "Цифры A, B, C, D, E, F - только заглавными латинскими буквами"

PRESS_START = "Нажмите кнопку НАЧАТЬ ТЕСТ    "
PRESS_CHECK = "Нажмите кнопку ПРОВЕРИТЬ    "
ENTER_ANSWER = "Введите ответ    "
RIGHT, WRONG = "Правильно", "Ошибка"

# Places in the main window's client area, in twips: left, top, width, height.
LAYOUT = {
    "Label6": ("label", (1800, 840, 615, 375)),
    "Label4": ("label", (6480, 840, 615, 255)),
    "Label11": ("label", (2520, 1080, 855, 375)),
    "Label13": ("label", (3960, 1080, 855, 375)),
    "Label1": ("label", (480, 1440, 6495, 855)),
    "Command1": ("push button", (2160, 1560, 3015, 495)),
    "Label8": ("label", (240, 2160, 6975, 375)),
    "Text1": ("text", (1920, 2520, 3615, 615)),
    "Label7": ("label", (1320, 3240, 4935, 495)),
    "Command2": ("push button", (360, 3840, 3015, 495)),
    "Command4": ("push button", (4080, 3840, 3015, 495)),
    "Label2": ("label", (2040, 4440, 3375, 375)),
    "Command5": ("push button", (360, 4800, 1335, 255)),
    "Command3": ("push button", (2760, 4800, 1935, 495)),
    "Command6": ("push button", (360, 5160, 1335, 255)),
}
LAST_NEXT_PLACE = (14000, 10000)
LAST_CHECK_PLACE = (2300, 3140)

WINDOWS = {  # title: (left, top, width, height) in pixels, fixed size
    MAIN_TITLE: ((266, 81, 498, 368), True),
    RULES_TITLE: ((16, 524, 846, 208), True),
    SCRATCHPAD_TITLE: ((634, 394, 369, 117), False),
}


def px(twips):
    return (twips + 7) // 15


def rect_px(twips_rect):
    return tuple(px(v) for v in twips_rect)


# What the pupil must answer, worked out from the prompt alone.
PROMPTS = (
    (r"Переведите число (\d+) из десятичной системы счисления в восьмеричную",
     lambda n: format(int(n), "o"), False),
    (r"Переведите число (\d+) из десятичной системы счисления в шестнадцатеричную",
     lambda n: format(int(n), "X"), True),
    (r"Переведите восьмеричное число ([0-7]+) в десятичную систему счисления",
     lambda n: str(int(n, 8)), False),
    (r"Переведите шестнадцатеричное число ([0-9A-F]+) в десятичную систему счисления",
     lambda n: str(int(n, 16)), False),
)


def worked_answer(prompt):
    """(answer, whether the capital-letters hint belongs to the question)."""
    for pattern, convert, hint in PROMPTS:
        match = re.fullmatch(pattern, prompt)
        if match:
            return convert(match.group(1)), hint
    raise AssertionError(f"not a question: {prompt!r}")


def grade(total, errors):
    right = total - errors
    if right * 10 >= total * 9:
        return 5
    if right * 4 >= total * 3:
        return 4
    if right * 20 >= total * 11:
        return 3
    return 2


# Wrong answers a pupil gives, each different from the right one as text only or as a number.
WRONG_ANSWERS = (
    lambda right: right.lower() if right != right.lower() else "0" + right,
    lambda right: right + " ",
    lambda right: str(int(right, 16) + 1),
    lambda right: "0" + right,
)


class Limaris:
    """The running program, seen through the X server and the accessibility tree."""

    def __init__(self, desktop, test, arguments=()):
        self.desktop, self.test = desktop, test
        self.launched_at = time.monotonic()
        self.process = desktop.launch(harness.PROGRAM, *arguments)
        test.addCleanup(stop_process, self.process)
        self.window = wait_for("the main window on the X screen",
                               lambda: desktop.x_window(MAIN_TITLE))
        self.shown_at = time.monotonic()
        self.app = wait_for("the program in the accessibility tree", self._find_app)
        self.frame = wait_for("the main window in the accessibility tree",
                              lambda: self.top_level(MAIN_TITLE))
        wait_for("the main window to take the focus", lambda: desktop.has_focus(self.window))
        self.controls = self._identify_controls()

    def _find_app(self):
        for app in children(self.desktop.tree):
            if app.get_process_id() == self.process.pid:
                return app
        return None

    def _identify_controls(self):
        """Names each control by where it stands; the hidden hint by its text."""
        missing = []

        def attempt():
            # Both the window manager and the program settle the window's place after it maps.
            self.window = self.desktop.x_window(MAIN_TITLE) or self.window
            by_place = {}
            for child in children(self.frame):
                by_place.setdefault((child.getRoleName(), extents(child)), child)
            found = {}
            missing.clear()
            for name, (role, place) in LAYOUT.items():
                if name == "Label8":
                    hints = [c for c in children(self.frame) if c.name == HINT]
                    if len(hints) == 1:
                        found[name] = hints[0]
                    else:
                        missing.append(f"{name} ({len(hints)} with its text)")
                    continue
                control = by_place.get((role, self.on_screen(rect_px(place))))
                if control is None:
                    missing.append(f"{name} ({role} at {self.on_screen(rect_px(place))})")
                else:
                    found[name] = control
            return None if missing else found

        try:
            return wait_for("every control at its place in the accessibility tree", attempt)
        except Timeout:
            self.test.fail("not at their places in the accessibility tree: " + ", ".join(missing))

    def on_screen(self, rect):
        x, y, w, h = rect
        return (self.window.x + x, self.window.y + y, w, h)

    def top_level(self, title):
        for child in children(self.app):
            # A window that is going away may leave an empty place among the children.
            if child is not None and child.name == title and showing(child):
                return child
        return None

    def __getitem__(self, name):
        return self.controls[name]

    def caption(self, name):
        return self.controls[name].name

    def click(self, name, twips_place=None):
        left, top, width, height = LAYOUT[name][1]
        if twips_place is not None:
            left, top = twips_place
        x, y = centre(rect_px((left, top, width, height)))
        self.desktop.click(self.window.x + x, self.window.y + y)

    def wait_caption(self, name, value, timeout=10.0):
        wait_for(lambda: f"{name} to read {value!r} (reads {self.caption(name)!r})",
                 lambda: self.caption(name) == value, timeout)

    def wait_focus(self, name):
        wait_for(f"the focus on {name}", lambda: focused(self.controls[name]))

    def answer_box(self):
        return text_of(self.controls["Text1"])

    def type_answer(self, text):
        self.desktop.type(text)
        wait_for(lambda: f"the answer box to hold {text!r} (holds {self.answer_box()!r})",
                 lambda: self.answer_box() == text)

    def clock(self):
        minutes, seconds = self.caption("Label11"), self.caption("Label13")
        self.test.assertRegex(minutes, r"^\d+$")
        self.test.assertRegex(seconds, r"^([0-9]|[1-5][0-9])$")
        return int(minutes) * 60 + int(seconds)

    def notice(self, text, dismiss):
        """Reads the message box the last action raised and closes it: by a click on OK, by its
        title bar's close control, or by the keys given."""
        box = wait_for("a message box", lambda: self.top_level(NOTICE_TITLE))
        self.test.assertEqual(box.getRole(), pyatspi.ROLE_ALERT)
        texts = [c.name for c in children(box) if c.getRole() == pyatspi.ROLE_LABEL and c.name]
        self.test.assertEqual(texts, [text])
        buttons = [c for c in pyatspi.findAllDescendants(
            box, lambda c: c.getRole() == pyatspi.ROLE_PUSH_BUTTON)]
        self.test.assertEqual([b.name for b in buttons], ["OK"])
        x_box = wait_for("the message box on the X screen",
                         lambda: self.desktop.x_window(NOTICE_TITLE))
        self.test.assertEqual(x_box.transient_for(), int(self.window.wid, 16),
                              "the message box belongs to the main window")
        if dismiss == "click":
            self.desktop.click(*centre(extents(buttons[0])))
        elif dismiss == "close control":
            self.desktop.request_close(x_box)
        else:
            wait_for("the message box to take the focus",
                     lambda: self.desktop.has_focus(x_box))
            self.desktop.keys(dismiss)
        wait_for("the message box to close",
                 lambda: self.top_level(NOTICE_TITLE) is None
                 and self.desktop.x_window(NOTICE_TITLE) is None)

    def open_window(self, button, title):
        self.click(button)
        x_window = wait_for(f"the window {title!r}", lambda: self.desktop.x_window(title))
        frame = wait_for(f"{title!r} in the accessibility tree", lambda: self.top_level(title))
        wait_for(f"{title!r} to take the focus", lambda: self.desktop.has_focus(x_window))
        return x_window, frame

    def close_window(self, x_window, title):
        self.desktop.request_close(x_window)
        wait_for(f"{title!r} to close",
                 lambda: self.desktop.x_window(title) is None and self.top_level(title) is None)
        self.test.assertIsNone(self.process.poll(), "closing a secondary window ends nothing")

    def wait_end(self, timeout=10.0):
        wait_for("the program to end", lambda: self.process.poll() is not None, timeout)
        return self.process.returncode


class Pupil(harness.ProgramCase):
    def setUp(self):
        super().setUp()
        self.desktop = Desktop(self.artifacts)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()

    def screenshot(self, name):
        return self.desktop.screenshot(name)

    def assertWindow(self, x_window, title):
        (x, y, w, h), fixed = WINDOWS[title]
        self.assertEqual((x_window.x, x_window.y, x_window.width, x_window.height), (x, y, w, h),
                         f"place and size of {title!r}")
        hints = x_window.normal_hints()
        self.assertEqual(hints.get("user specified location"), (x, y), title)
        if fixed:
            self.assertEqual(hints.get("program specified minimum size"), (w, h), title)
            self.assertEqual(hints.get("program specified maximum size"), (w, h), title)

    def assertShowing(self, app, expected):
        actual = {name: showing(app[name]) for name in expected}
        self.assertEqual(actual, expected)

    @harness.screenshot_on_failure
    def test_before_start(self):
        app = Limaris(self.desktop, self)
        self.assertWindow(app.window, MAIN_TITLE)
        self.assertIn("_NET_WM_WINDOW_TYPE_NORMAL", app.window.properties("_NET_WM_WINDOW_TYPE"))
        # The icon comes just after the window's first frame, in the sizes window managers draw.
        # Qt gives a window without one an icon of its own, 48 pixels.
        sizes = lambda: sorted(int(size) for size in re.findall(
            r"Icon \((\d+) x \1\)", app.window.properties("_NET_WM_ICON")))
        wait_for(lambda: f"the window icon in five sizes (seen: {sizes()})",
                 lambda: sizes() == [16, 24, 32, 48, 64])
        self.assertTrue(focused(app["Command1"]), "the focus starts on Начать тест")
        self.assertShowing(app, {"Command1": True, "Text1": True, "Command2": True,
                                 "Command4": True, "Label8": False})
        for name in ("Label1", "Label2", "Label4", "Label6"):
            self.assertEqual(app.caption(name), "", name)

        rules, _ = app.open_window("Command5", RULES_TITLE)
        self.assertWindow(rules, RULES_TITLE)
        app.close_window(rules, RULES_TITLE)

        scratchpad, frame = app.open_window("Command6", SCRATCHPAD_TITLE)
        self.assertWindow(scratchpad, SCRATCHPAD_TITLE)
        boxes = pyatspi.findAllDescendants(frame, lambda c: c.getRole() == pyatspi.ROLE_TEXT)
        self.assertEqual(len(boxes), 1)
        self.assertTrue({"multi line", "editable", "focused"} <= states(boxes[0]))
        working = "153 = 1*64 + 5*8 + 3"
        self.desktop.type(working)
        wait_for("the working in the scratchpad", lambda: text_of(boxes[0]) == working)
        app.close_window(scratchpad, SCRATCHPAD_TITLE)

        app.click("Command4")
        box = wait_for("a message box", lambda: app.top_level(NOTICE_TITLE))
        # The box is modal: a click on Начать тест behind it starts nothing.
        app.click("Command1")
        self.assertIsNotNone(app.top_level(NOTICE_TITLE))
        self.assertTrue(showing(box))
        app.notice(PRESS_START, "Return")
        app.click("Command2")
        app.notice(PRESS_START, "click")
        app.click("Command4")
        app.notice(PRESS_START, "close control")
        self.assertShowing(app, {"Command1": True, "Label8": False})
        self.assertEqual(app.caption("Label6"), "")
        self.assertEqual(app.caption("Label4"), "")

        app.click("Command3")
        self.assertEqual(app.wait_end(), 0)

    @harness.screenshot_on_failure
    def test_command_line_changes_nothing(self):
        style = os.path.join(self.desktop.home, "red.qss")
        with open(style, "w", encoding="utf-8") as sheet:
            sheet.write("QWidget { background: rgb(255, 0, 0); color: rgb(255, 255, 0); }\n")
        # Qt's own options, each of which would change the window if Qt were given it.
        app = Limaris(self.desktop, self, [
            "-qwindowtitle", "Чужой", "-stylesheet", style, "-reverse",
            "-qwindowgeometry", "200x100+0+0", "-style", "Windows", "-platform", "offscreen"])
        self.assertWindow(app.window, MAIN_TITLE)  # title, place and size; controls by place
        label1_inside = app.on_screen((px(480) + 3, px(1440) + 3, 0, 0))[:2]
        for name, (x, y) in (("the window", (app.window.x + 3, app.window.y + 3)),
                             ("Label1", label1_inside)):
            self.assertEqual(self.desktop.pixel(x, y), (0, 128, 0), f"the colour of {name}")
        self.assertTrue(focused(app["Command1"]))
        self.desktop.keys("space")
        app.wait_caption("Label6", "1")
        app.click("Command3")
        app.notice(PRESS_CHECK, "Return")
        self.assertIsNone(app.process.poll())

    @harness.screenshot_on_failure
    def test_windows_are_frames_in_the_accessibility_tree(self):
        app = Limaris(self.desktop, self)
        app.open_window("Command5", RULES_TITLE)
        app.open_window("Command6", SCRATCHPAD_TITLE)
        roles = {title: app.top_level(title).getRoleName()
                 for title in (MAIN_TITLE, RULES_TITLE, SCRATCHPAD_TITLE)}
        self.assertEqual(roles, dict.fromkeys(roles, "frame"))

    @harness.screenshot_on_failure
    def test_exit_after_four_questions_ends_without_a_grade(self):
        app = Limaris(self.desktop, self)
        app.click("Command1")
        app.wait_caption("Label6", "1")
        for number in range(1, 5):
            if number > 1:
                app.click("Command4")
                app.wait_caption("Label6", str(number))
            right, _ = worked_answer(app.caption("Label1"))
            app.click("Text1")
            app.type_answer(right if number != 2 else right + "0")
            if number == 4:
                app.click("Command3")
                app.notice(PRESS_CHECK, "Return")
            app.click("Command2")
            app.wait_caption("Label2", RIGHT if number != 2 else WRONG)
        self.assertEqual(app.caption("Label4"), "1")
        app.click("Command3")
        self.assertEqual(app.wait_end(), 0)

    @harness.screenshot_on_failure
    def test_whole_test_to_the_grade(self):
        app = Limaris(self.desktop, self)
        self.assertTrue(focused(app["Command1"]))
        self.desktop.keys("space")
        app.wait_caption("Label6", "1")
        app.wait_focus("Text1")
        self.assertShowing(app, {"Command1": False, "Text1": True, "Command2": True,
                                 "Command4": True})
        wait_for("the first tick of the clock", lambda: app.caption("Label13") != "")
        first_tick = app.clock()
        self.assertGreaterEqual(time.monotonic() - app.launched_at, 1.0, "a tick came early")
        self.assertGreaterEqual(first_tick, 1)
        wait_for("the clock to advance", lambda: app.clock() > first_tick, timeout=10.0)

        app.click("Command2")
        app.notice(ENTER_ANSWER, "click")
        app.click("Command4")
        app.notice(PRESS_CHECK, "Escape")
        app.click("Command3")
        app.notice(PRESS_CHECK, "Return")
        self.assertEqual(app.caption("Label6"), "1")

        wrong_at = (3, 11, 19, 27, 35, 43, 51)
        prompts, errors = set(), 0
        for number in range(1, 61):
            prompt = app.caption("Label1")
            self.assertNotIn(prompt, prompts, f"question {number} came before")
            prompts.add(prompt)
            right, hint = worked_answer(prompt)
            self.assertEqual(showing(app["Label8"]), hint, f"the hint at {prompt!r}")
            self.assertEqual(app.caption("Label2"), "")
            self.assertEqual(app.answer_box(), "")
            typed = right
            if number in wrong_at:
                typed = WRONG_ANSWERS[wrong_at.index(number) % len(WRONG_ANSWERS)](right)
            errors += typed != right
            last = number == 60
            if last:
                self.assertEqual(extents(app["Command2"]),
                                 app.on_screen(rect_px(LAST_CHECK_PLACE + (3015, 495))))
                self.assertFalse(self._inside_window(app, extents(app["Command4"])),
                                 "Следующий вопрос stands outside the window")

            if number == 2:
                # By the keyboard alone: Tab to the box, back to Проверить, Enter, on to Next.
                self.desktop.keys("Tab")
                app.wait_focus("Text1")
                app.type_answer(typed)
                self.desktop.keys("shift+Tab", "shift+Tab", "shift+Tab")
                app.wait_focus("Command2")
                self.desktop.keys("Return")
            else:
                app.click("Text1")
                app.type_answer(typed)
                app.click("Command2", LAST_CHECK_PLACE if last else None)
            app.wait_caption("Label2", RIGHT if typed == right else WRONG)
            app.wait_caption("Label4", str(errors))

            if number == wrong_at[0]:
                # A corrected answer is not judged again.
                app.click("Text1")
                self.desktop.keys("ctrl+a", "BackSpace")
                app.type_answer(right)
                app.click("Command2")
                # Typing after the click shows when the click has been handled.
                app.click("Text1")
                self.desktop.keys("End")
                self.desktop.type("7")
                wait_for("the typing after the click",
                         lambda: app.answer_box() == right + "7")
                self.assertEqual((app.caption("Label2"), app.caption("Label4")),
                                 (WRONG, str(errors)))
            if number == 2:
                self.desktop.keys("Tab", "Tab")
                app.wait_focus("Command4")
                self.desktop.keys("space")
            elif not last:
                app.click("Command4")
            if not last:
                app.wait_caption("Label6", str(number + 1))
                self.assertEqual(app.caption("Label4"), str(errors))

        self.assertEqual(len(prompts), 60)
        self.desktop.keys("Tab", "Tab")
        app.wait_focus("Text1")  # the Next button out of sight is out of the Tab order too

        app.click("Command3")
        app.wait_caption("Label1", f"Ваша оценка: {grade(60, errors)}")
        self.assertEqual(grade(60, errors), 4)
        self.assertShowing(app, {"Text1": False, "Command2": False, "Command4": False,
                                 "Command1": False})
        self.assertEqual((app.caption("Label2"), app.caption("Label7")), ("", ""))
        self.assertEqual((app.caption("Label6"), app.caption("Label4")), ("60", str(errors)))

        stopped = app.clock()
        since_launch = time.monotonic() - app.launched_at
        since_shown = time.monotonic() - app.shown_at
        self.assertLessEqual(stopped, since_launch + 1, "the clock runs ahead")
        self.assertGreaterEqual(stopped, since_shown - 5, "the clock runs behind")
        held_until = time.monotonic() + 2.5
        while time.monotonic() < held_until:
            self.assertEqual(app.clock(), stopped, "the clock goes on after the result")
            time.sleep(0.1)

        rules, _ = app.open_window("Command5", RULES_TITLE)
        self.assertWindow(rules, RULES_TITLE)
        app.click("Command3")
        self.assertEqual(app.wait_end(), 0)

    def _inside_window(self, app, rect):
        x, y, w, h = rect
        wx, wy, ww, wh = app.window.x, app.window.y, app.window.width, app.window.height
        return x < wx + ww and y < wy + wh and x + w > wx and y + h > wy



if __name__ == "__main__":
    harness.main()
