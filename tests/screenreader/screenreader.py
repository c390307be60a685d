"""The desktop of the end-to-end tests with a screen reader on it: Orca, speaking through
speech-dispatcher into a file instead of a sound card.

What was said is read from two records:
  * speech.log, written by voice.sh, the "voice" behind speech-dispatcher: each utterance with
    the time it began and, unless Orca cut it off, the time it ended: what a listener heard;
  * orca-debug.log, Orca's own log: every "SPEECH OUTPUT" it sent (also what it stopped before
    it was heard), the events it queued and handled, the moments it interrupted speech.

Nothing waits by sleeping.  After keys, act() waits until Orca has handled their presses
(a key's release may never reach it: the window that took the press may be gone),
the expected number of utterances has begun, Orca's event queue is empty, everything Orca sent
after its last interruption has begun, and the last utterance has ended.

Orca's settings (orca/user-settings.conf) differ from its defaults only in silence beside the
program: no key echo, braille or sounds, and on a web page neither its summary nor the whole page
read out when it has loaded (what a pupil who Tabs meets). A case may turn settings on.  Only one Orca runs per user, so start() refuses to
run beside another one.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from desktop import Desktop, Timeout, wait_for  # noqa: E402

PROGRAMS = ("orca", "speech-dispatcher")

# Ten times as fast as a slow voice: the rules window's examples take seconds, not minutes.
CHARS_PER_SECOND = 150

# Orca takes two presses of one key within half a second for a double press.
DOUBLE_PRESS = 0.6


def normalize(text):
    return " ".join(text.split())


class Utterance:
    def __init__(self, ident, begin, text):
        self.id, self.begin, self.text, self.end = ident, begin, normalize(text), None

    @property
    def finished(self):
        return self.end is not None

    def __repr__(self):
        return repr(self.text) + ("" if self.finished else " (cut off)")


class GrowingFile:
    """A log file that another process appends to: its complete lines, as they come."""

    def __init__(self, path):
        self.path = path
        self._offset = 0
        self._rest = b""

    def new_lines(self):
        try:
            with open(self.path, "rb") as log:
                log.seek(self._offset)
                chunk = log.read()
        except FileNotFoundError:
            return []
        self._offset += len(chunk)
        lines = (self._rest + chunk).split(b"\n")
        self._rest = lines.pop()
        return [line.decode("utf-8", "replace") for line in lines]


class SpeechLog:
    """speech.log as it grows."""

    def __init__(self, path):
        self.file = GrowingFile(path)
        self.utterances = []
        self._by_id = {}

    def update(self):
        for line in self.file.new_lines():
            parts = line.split("\t")
            if parts[0] == "BEGIN" and len(parts) >= 4:
                utterance = Utterance(parts[1], float(parts[2]), parts[3])
                self._by_id[parts[1]] = utterance
                self.utterances.append(utterance)
            elif parts[0] == "END" and parts[1] in self._by_id:
                self._by_id[parts[1]].end = float(parts[2])
        return self.utterances


class OrcaLog:
    """Orca's debug log as it grows: what it said, its queue, the keys it handled."""

    SPEECH = re.compile(r"^[\d:.]+ - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{[^{}]*\})?$")
    CLOCK = re.compile(r"EVENT MANAGER: object:property-change:accessible-name for "
                       r"\[label \| \d+\]")

    def __init__(self, path):
        self.file = GrowingFile(path)
        self.lines = 0
        self.said = []         # (line number, text)
        self.interrupts = []   # line numbers
        self.number_labels = []  # line numbers of name changes of labels holding a number
        self.queued = self.dequeued = self.processed = self.key_presses = 0

    def update(self):
        for line in self.file.new_lines():
            self.lines += 1
            if " - EVENT MANAGER: Queueing " in line:
                self.queued += 1
            elif " - EVENT MANAGER: Dequeued " in line:
                self.dequeued += 1
            elif line.startswith("^^^^^ PROCESS OBJECT EVENT"):
                self.processed += 1
            elif line.startswith("^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT"):
                self.key_presses += 1
            elif "Interrupting presentation" in line:
                self.interrupts.append(self.lines)
            elif self.CLOCK.search(line):
                self.number_labels.append(self.lines)
            else:
                match = self.SPEECH.match(line)
                if match:
                    self.said.append((self.lines, normalize(match.group(1))))
        return self

    @property
    def idle(self):
        """Every event Orca queued has been handled."""
        return self.queued == self.dequeued == self.processed


class Step:
    """What one action made Orca say."""

    def __init__(self, label, utterances, sent):
        self.label = label
        self.utterances = utterances
        self.sent = sent

    @property
    def heard(self):
        """The utterances a listener heard to their end, in order."""
        return [u.text for u in self.utterances if u.finished]

    def describe(self):
        lines = [self.label]
        lines += [f"    heard: {u.text}" if u.finished else f"    cut off: {u.text}"
                  for u in self.utterances]
        if not self.utterances:
            lines.append("    (silence)")
        return "\n".join(lines)


class ScreenReaderDesktop(Desktop):
    """Xvfb, openbox and the accessibility bus (Desktop), speech-dispatcher and Orca."""

    def __init__(self, artifacts, settings=None):
        """settings: Orca settings that differ from orca/user-settings.conf."""
        super().__init__(artifacts)
        self.settings = settings or {}
        missing = [name for name in PROGRAMS if shutil.which(name) is None]
        if missing:
            raise RuntimeError("not installed: " + ", ".join(missing))
        self.speech = SpeechLog(os.path.join(artifacts, "speech.log"))
        self.orca_log = OrcaLog(os.path.join(artifacts, "orca-debug.log"))
        self.steps = []
        self._presses_sent = 0
        self._last_key = (None, 0.0)
        self._mark = (0, 0)  # utterances and Orca log lines before the current step

    def start(self):
        others = other_orcas()
        if others:
            raise RuntimeError(f"another Orca runs as this user (process {others}); "
                               "only one can")
        super().start()
        self._start_speech_server()
        self._start_orca()
        return self

    def _start_speech_server(self):
        logs = os.path.join(self.artifacts, "speechd-logs")
        os.makedirs(logs, exist_ok=True)
        env = dict(os.environ, HOME=self.home, SCREENREADER_SPEECH_LOG=self.speech.file.path,
                   SCREENREADER_CPS=str(CHARS_PER_SECOND),
                   SCREENREADER_VOICE=os.path.join(HERE, "voice.sh"))
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0",
                     "--config-dir", os.path.join(HERE, "speechd"), "--log-dir", logs], env=env)
        # Orca would start a server of the system's configuration if this one were not there.
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher",
                              "speechd.sock")
        wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))

    def _start_orca(self):
        prefs = os.path.join(self.home, "orca")
        shutil.copytree(os.path.join(HERE, "orca"), prefs)
        if self.settings:
            path = os.path.join(prefs, "user-settings.conf")
            with open(path, encoding="utf-8") as conf:
                settings = json.load(conf)
            for section in (settings["general"], settings["profiles"]["default"]):
                section.update(self.settings)
            with open(path, "w", encoding="utf-8") as conf:
                json.dump(settings, conf, ensure_ascii=False, indent=1)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "LC_"))}
        env.update(HOME=self.home,
                   XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   GSETTINGS_BACKEND="memory", LANG="C.UTF-8", LANGUAGE="ru")
        self._spawn(["orca", "--user-prefs", prefs, "--debug-file", self.orca_log.file.path],
                    env=env)
        # Orca says it is on once it listens to events and keys.
        wait_for("Orca to say it is on", lambda: self.speech.update(), timeout=40)
        self.settle(0, timeout=30)
        self._next_step()

    # Input.

    def keys(self, *names):
        for name in names:
            self._press(["key", name], name, len(name.split("+")))

    def type(self, text):
        for char in text:
            self._press(["type", char], char, 2 if char.isupper() else 1)

    def _press(self, command, key, presses):
        last, at = self._last_key
        if key == last:
            wait_for("Orca's double-press time to pass",
                     lambda: time.monotonic() >= at + DOUBLE_PRESS, DOUBLE_PRESS + 1)
        subprocess.run(["xdotool", *command], check=True, timeout=10)
        self._last_key = (key, time.monotonic())
        self._presses_sent += presses

    # What was said.

    def act(self, label, keys=(), typed=None, utterances=0, timeout=20.0):
        """Presses keys (xdotool names) or types text, waits until Orca has said at least
        `utterances` things and fallen silent, and returns the Step."""
        if typed is not None:
            self.type(typed)
        self.keys(*keys)
        return self.listen(label, utterances, timeout)

    def listen(self, label, utterances=0, timeout=20.0):
        first, _ = self._mark

        def probe():
            said = self.speech.update()[first:]
            return (self.orca_log.update().key_presses >= self._presses_sent
                    and len(said) >= utterances)
        try:
            wait_for(lambda: f"Orca to handle the keys ({self.orca_log.key_presses} of "
                     f"{self._presses_sent} presses) and say {utterances} thing(s); said "
                     f"{self.speech.utterances[first:]}", probe, timeout)
            self.settle(self._mark[1], timeout)
        except Timeout:
            self._next_step(label + " (still waiting when the test gave up)")
            raise
        return self._next_step(label)

    def wait_for_speech(self, text, timeout=20.0):
        """Waits until an utterance that holds `text` has begun, in the current step."""
        first = self._mark[0]
        wait_for(lambda: f"Orca to say {text!r}; said {self.speech.utterances[first:]}",
                 lambda: any(text in u.text for u in self.speech.update()[first:]), timeout)

    def settle(self, log_start, timeout=20.0):
        """Waits until Orca has handled every event, everything it sent since its last
        interruption has begun, and the last utterance begun has ended."""
        first = self._mark[0]

        def probe():
            orca, heard = self.orca_log.update(), self.speech.update()[first:]
            if not orca.idle or (heard and not heard[-1].finished):
                return False
            cut = max([n for n in orca.interrupts if n > log_start], default=log_start)
            begun = [u.text for u in heard]
            return all(text in begun for n, text in orca.said if n > cut)
        wait_for(lambda: f"Orca's speech to end; heard {self.speech.utterances[first:]}",
                 probe, timeout)

    def observe(self, label, seconds):
        """Watches for `seconds`; the Step has whatever was said meanwhile, and also every
        SPEECH OUTPUT Orca sent and how many clock-like labels changed their names."""
        deadline = time.monotonic() + seconds
        wait_for("the observation to end", lambda: time.monotonic() >= deadline,
                 seconds + 5, interval=0.1)
        self.orca_log.update()
        self.speech.update()
        log_start = self._mark[1]
        step = self._next_step(label)
        step.number_labels = len([n for n in self.orca_log.number_labels if n > log_start])
        return step

    def _next_step(self, label=None):
        first, log_start = self._mark
        utterances = self.speech.utterances[first:]
        sent = [text for n, text in self.orca_log.said if n > log_start]
        self._mark = (len(self.speech.utterances), self.orca_log.lines)
        if label is None:
            return None
        step = Step(label, utterances, sent)
        self.steps.append(step)
        return step

    def transcript(self):
        return "\n".join(step.describe() for step in self.steps) + "\n"


def other_orcas():
    """The processes named orca of this user."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                name = comm.read().strip()
            if name == "orca" and os.stat(f"/proc/{pid}").st_uid == os.getuid():
                found.append(int(pid))
        except OSError:
            continue
    return found
