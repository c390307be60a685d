#!/usr/bin/env python3
"""The web page with the screen reader Orca, in Debian's Chromium or in Firefox ESR, played by
keyboard alone: what a pupil hears.

Usage: web_screenreader.py --browser chromium|firefox --program PAGE --artifacts DIR
       [unittest arguments]

The same desktop as the program's own screen-reader tests (screenreader.py): Xvfb, openbox, the
accessibility bus, speech-dispatcher with a voice that writes to a file, Orca. The browser starts
with a fresh profile and asks the network for nothing. Each case leaves in its artifacts folder
the logs, transcript.txt (each step: the keys and what was heard) and, if it fails, a screenshot.
"""

import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402

# The speech server puts its socket in the private runtime folder too.
harness.enter_private_bus()

from desktop import stop_process  # noqa: E402
from limaris_e2e import PRESS_CHECK, RULES_TITLE  # noqa: E402
from limaris_screenreader import (NEXT, ScreenReaderCase, button,  # noqa: E402
                                  check_four_examples)

BROWSER = None  # chromium or firefox, from --browser

ANSWER_BOX = "Поле ответа запись."
FOCUS_MODE = "Режим фокуса"
# Orca says which of its modes it is in as the focus comes into a text box or leaves it.
MODES = (FOCUS_MODE, "Режим чтения")
LOADED = "Завершение загрузки"

# A fresh profile of Firefox: no first-run pages, no offers, nothing fetched.
FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "browser.startup.firstrunSkipsHomepage": True,
    "browser.sessionstore.resume_from_crash": False,
    "browser.translations.enable": False,
    "browser.translations.automaticallyPopup": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "toolkit.telemetry.enabled": False,
    "app.normandy.enabled": False,
    "app.update.auto": False,
    "extensions.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "browser.newtabpage.enabled": False,
    "browser.uitour.enabled": False,
    "browser.tabs.warnOnClose": False,
    "identity.fxaccounts.enabled": False,
    "accessibility.force_disabled": 0,
}


def plain(heard):
    """What was heard without Orca's words on its modes."""
    return [text for text in heard if text not in MODES]


def chromium(page, profile):
    # Its offer to translate the page would be read out over it.
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as prefs:
        json.dump({"translate": {"enabled": False}, "intl": {"accept_languages": "ru,en"}},
                  prefs)
    return ["chromium", "--force-renderer-accessibility", f"--user-data-dir={profile}",
            "--no-first-run", "--no-default-browser-check", "--password-store=basic",
            # Its translate offer would be read out over the page.
            "--disable-features=Translate", "--lang=ru",
            "--no-sandbox", "--disable-gpu", "--disable-quic", "--disable-background-networking",
            "--disable-component-update", "--disable-sync",
            "--window-position=0,0", "--window-size=1280,1000", f"--app=file://{page}"]


def firefox(page, profile):
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
        for name, value in FIREFOX_PREFS.items():
            text = ("true" if value else "false") if isinstance(value, bool) else (
                str(value) if isinstance(value, int) else f'"{value}"')
            prefs.write(f'user_pref("{name}", {text});\n')
    return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
            "--width", "1280", "--height", "1000", f"file://{page}"]


class PupilInBrowser(ScreenReaderCase):
    # Each character typed into a text box is said: what a pupil typing hears.
    orca_settings = {"enableEchoByCharacter": True}

    def launch(self):
        """Opens the page in the browser and waits until Orca says it has loaded and falls
        silent; the focus is then on Начать тест."""
        profile = os.path.join(self.desktop.home, "browser-profile")
        os.makedirs(profile)
        command = (chromium if BROWSER == "chromium" else firefox)(harness.PROGRAM, profile)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "LC_"))}
        # Both browsers give screen readers their tree only on a desktop that asks for one.
        env.update(HOME=self.desktop.home, LANG="ru_RU.UTF-8", LANGUAGE="ru",
                   GNOME_ACCESSIBILITY="1", ACCESSIBILITY_ENABLED="1", NO_AT_BRIDGE="0",
                   XDG_CONFIG_HOME=os.path.join(self.desktop.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.desktop.home, "cache"),
                   MOZ_CRASHREPORTER_DISABLE="1")
        if shutil.which(command[0]) is None:
            raise RuntimeError(f"not installed: {command[0]}")
        self.process = self.desktop._spawn(command, log_name=BROWSER, env=env)
        self.addCleanup(stop_process, self.process)
        self.addCleanup(shutil.rmtree, profile, ignore_errors=True)
        self.desktop.wait_for_speech(LOADED, timeout=60)
        step = self.desktop.listen("the page loads")
        self.assertEqual(step.heard[-1:], [button("Начать тест")], step.describe())

    answer_box = ANSWER_BOX

    def spoken(self, heard):
        return plain(heard)

    def announced(self, text):
        return text

    def question(self, step, number):
        """The prompt of question `number`, said once in the step."""
        found = [re.fullmatch(rf"Вопрос {number}\. (.+?)\.?", text) for text in step.heard]
        found = [match.group(1) for match in found if match]
        self.assertEqual(len(found), 1, step.describe())
        return found[0]

    def hear_next_refused(self):
        self.hear(["Внимание! диалог", button("OK"), f"{PRESS_CHECK.strip()}."], ["space"],
                  label="space: Следующий вопрос again")
        self.hear([button(NEXT)], ["Return"], label="Return: OK")

    def type_answer(self, answer):
        # Typed into the box as text, each character said as it comes: the digits are no
        # screen-reader commands. Heard before the next key: a browser that told of the
        # typing after the focus had left the box would have Orca take the focus back.
        for char in answer:
            self.hear([char], typed=char)

    def box_holding(self, answer):
        return [f"Поле ответа запись {answer}."]

    @harness.screenshot_on_failure
    def test_whole_test_by_keyboard(self):
        self.launch()
        step = self.desktop.act("space: Начать тест", ["space"], utterances=3)
        prompt = self.question(step, 1)
        self.assertEqual(step.heard, [ANSWER_BOX, f"Вопрос 1. {prompt}.", FOCUS_MODE],
                         step.describe())

        # The page tells Orca of each tick of the clock, and Orca says nothing.
        events = self.desktop.orca_log.update().queued
        quiet = self.desktop.observe("three seconds on the question", 3.0)
        self.assertGreaterEqual(self.desktop.orca_log.queued - events, 2,
                                "the clock ticked meanwhile")
        self.assertEqual((quiet.sent, [u.text for u in quiet.utterances]), ([], []),
                         "the clock is not read out")

        self.answer_five_questions_to_the_grade(prompt)

    @harness.screenshot_on_failure
    def test_rules_window_by_keyboard(self):
        step = self.open_rules_by_keyboard()
        self.assertEqual(" ".join(step.heard).count(RULES_TITLE), 1, step.describe())
        self.assertIn(f"{RULES_TITLE}.", step.heard, step.describe())
        examples = [text for text in step.heard if text.startswith("Четыре примера")]
        self.assertEqual(len(examples), 1, step.describe())
        check_four_examples(self, examples[0])
        self.hear([button("Правила")], ["Escape"])


def main():
    global BROWSER
    if "--browser" in sys.argv:
        at = sys.argv.index("--browser")
        BROWSER = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    if BROWSER not in ("chromium", "firefox"):
        sys.exit("--browser chromium or --browser firefox")
    harness.main()


if __name__ == "__main__":
    main()
