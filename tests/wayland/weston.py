"""weston, the Wayland reference compositor, on a private Xvfb screen, and where its windows are.

weston's x11 backend draws its output into an X window, and turns the X pointer and keys there
into Wayland input, so xdotool reaches the Wayland clients. weston's debug protocol
(weston-debug scene-graph) tells where each client's window stands and whose it is.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile

from desktop import start_xvfb, stop_process, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = ("Xvfb", "weston", "weston-debug", "xdotool", "xwininfo")

# Qt 6.4 draws its own title bar on Wayland: 30 px high, 18 px buttons 5 px apart, 8 px from
# the right edge. The buttons' centres, from the right edge of a window's view:
CLOSE_DX, MAXIMIZE_DX, MINIMIZE_DX, BUTTON_DY = 17, 40, 63, 15


class View:
    """One top-level window in weston's scene graph; its rectangle includes Qt's title bar."""

    def __init__(self, pid, title, x0, y0, x1, y1):
        self.pid, self.title = pid, title
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @property
    def size(self):
        return (self.x1 - self.x0, self.y1 - self.y0)

    def button(self, dx):
        return (self.x1 - dx, self.y0 + BUTTON_DY)

    def __repr__(self):
        return f"View({self.title!r} of {self.pid}, ({self.x0},{self.y0})->({self.x1},{self.y1}))"


_VIEW = re.compile(r"^\s*View \d+ \(role xdg_toplevel, PID (\d+), surface ID \d+, "
                   r"top-level window '(.*)' of .*, 0x[0-9a-f]+\):$")
_POSITION = re.compile(r"^\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def parse_scene_graph(text):
    views, pending = [], None
    for line in text.splitlines():
        found = _VIEW.match(line)
        if found:
            pending = (int(found.group(1)), found.group(2))
            continue
        found = _POSITION.match(line)
        if found and pending:
            views.append(View(*pending, *(int(g) for g in found.groups())))
            pending = None
    return views


class Weston:
    """Xvfb with weston in it, with a runtime folder and a socket of their own."""

    def __init__(self, artifacts, width=1280, height=1024):
        missing = [name for name in PROGRAMS if shutil.which(name) is None]
        if missing:
            raise RuntimeError("not installed: " + ", ".join(missing))
        self.artifacts, self.width, self.height = artifacts, width, height
        self.runtime = tempfile.mkdtemp(prefix="limaris-weston-")  # mode 0700, as Wayland wants
        self.socket = f"limaris-wayland-{os.getpid()}"
        self.processes = []
        self.display = None
        self.weston = None

    def start(self):
        try:
            # Larger than weston's window, so that the pointer can leave it and enter it again.
            xvfb, self.display = start_xvfb(f"{self.width + 64}x{self.height + 64}x24",
                                            os.path.join(self.artifacts, "Xvfb.log"))
            self.processes.append(xvfb)
            env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, DISPLAY=self.display)
            env.pop("WAYLAND_DISPLAY", None)
            self.weston = self._spawn(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.socket}",
                 f"--width={self.width}", f"--height={self.height}", "--debug",
                 f"--config={os.path.join(HERE, 'weston.ini')}",
                 f"--log={os.path.join(self.artifacts, 'weston.log')}"], env, "weston")
            # The desktop is up once its shell has mapped the panel.
            wait_for("weston's desktop", lambda: self._running() and "panel for output" in
                     self._scene_graph(), 15, 0.05)
            return self
        except BaseException:
            self.stop()
            raise

    def _log(self, name):
        return open(os.path.join(self.artifacts, name + ".out"), "wb")

    def _spawn(self, command, env, name):
        with self._log(name) as log:
            process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True)
        self.processes.append(process)
        return process

    def _running(self):
        if self.weston.poll() is not None:
            raise RuntimeError(f"weston ended with {self.weston.returncode}; see "
                               f"{self.artifacts}/weston.out and weston.log")
        return os.path.exists(os.path.join(self.runtime, self.socket))

    def stop(self):
        # weston alone: a signal to its process group races its helpers and it ends with 1.
        if self.weston is not None and self.weston.poll() is None:
            self.weston.send_signal(signal.SIGTERM)
            try:
                self.weston.wait(5)
            except subprocess.TimeoutExpired:
                pass
        for process in reversed(self.processes):
            stop_process(process)
        shutil.rmtree(self.runtime, ignore_errors=True)

    def client_env(self, home, x11=False, platform=None):
        """A client's environment: this weston, and this X screen too when x11 is true."""
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket, HOME=home)
        if x11:
            env["DISPLAY"] = self.display
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        return env

    # Where things are.

    def _scene_graph(self):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        return subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True,
                              text=True, timeout=10).stdout

    def windows(self, pid):
        return [view for view in parse_scene_graph(self._scene_graph()) if view.pid == pid]

    def window(self, title, pid):
        return next((view for view in self.windows(pid) if view.title == title), None)

    def x_window(self, title):
        """The id of an X window with this title on the X screen (weston's is not one), or None."""
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=self.display), timeout=10).stdout
        found = re.search(r'^\s*(0x[0-9a-f]+) "%s":' % re.escape(title), tree, re.M)
        return found.group(1) if found else None

    # Input.

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True, timeout=10,
                       env=dict(os.environ, DISPLAY=self.display))

    def click(self, x, y):
        # weston's x11 backend places the pointer from the last time it entered its window.
        self._xdotool("mousemove", str(self.width + 32), str(self.height + 32))
        self._xdotool("mousemove", str(self.width // 2), str(self.height // 2))
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["import", "-window", "root", path], timeout=20, check=False,
                       env=dict(os.environ, DISPLAY=self.display))
        return path
