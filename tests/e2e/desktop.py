"""A private X screen with a window manager and an accessibility bus, and the program on it.

Everything here works from outside the program: the X server tells where windows stand,
xdotool moves the mouse and presses keys, AT-SPI tells what the windows show.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAMS = ("Xvfb", "xdpyinfo", "openbox", "xdotool", "xwininfo", "xprop", "import")


class Timeout(AssertionError):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.02):
    """Polls probe() until it returns a true value, which is returned; fails after timeout.

    what names the awaited state; a callable is asked only on failure, for what was seen last.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except (GLib.Error, LookupError) as error:
            last_error = error
        if time.monotonic() >= deadline:
            suffix = f" (last error: {last_error})" if last_error else ""
            raise Timeout(f"waited {timeout:g} s for {what() if callable(what) else what}"
                          f"{suffix}")
        time.sleep(interval)


def run(*command, timeout=10.0):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


class XWindow:
    """One top-level window as the X server has it."""

    def __init__(self, wid, name, width, height, x, y):
        self.wid, self.name = wid, name
        self.width, self.height, self.x, self.y = width, height, x, y

    def viewable(self):
        try:
            return "Map State: IsViewable" in run("xwininfo", "-id", self.wid)
        except subprocess.CalledProcessError:
            return False

    def properties(self, *names):
        return run("xprop", "-notype", "-id", self.wid, *names)

    def normal_hints(self):
        """The WM_NORMAL_HINTS entries as {'program specified minimum size': (w, h), ...}."""
        hints = {}
        for line in self.properties("WM_NORMAL_HINTS").splitlines()[1:]:
            key, _, value = line.strip().partition(":")
            numbers = re.findall(r"-?\d+", value)
            hints[key] = tuple(int(n) for n in numbers) if numbers else value.strip()
        return hints

    def transient_for(self):
        found = re.search(r"window id # (0x[0-9a-f]+)", self.properties("WM_TRANSIENT_FOR"))
        return int(found.group(1), 16) if found else None


def start_xvfb(screen, log_path):
    """A virtual X screen that picks a free display itself: (process, ":N")."""
    read_end, write_end = os.pipe()
    with open(log_path, "wb") as log:
        server = subprocess.Popen(["Xvfb", "-noreset", "-displayfd", str(write_end), "-screen", "0",
                                   screen, "-nolisten", "tcp"], pass_fds=(write_end,),
                                  stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                  start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 15
    try:
        while not number.endswith(b"\n"):
            if not select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))[0]:
                raise Timeout("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended before it reported its display")
            number += chunk
    except BaseException:
        stop_process(server)
        raise
    finally:
        os.close(read_end)
    display = ":" + number.decode().strip()
    # No client connects before the server has accepted one.
    wait_for("Xvfb to accept a connection", lambda: server.poll() is None and subprocess.run(
        ["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        timeout=10).returncode == 0, timeout=20, interval=0.05)
    return server, display


def enable_accessibility():
    """What a desktop with a screen reader does: Qt exposes its tree once this is set.

    Returns the accessibility tree's desktop.
    """
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)
    tree = pyatspi.Registry.getDesktop(0)
    # Read every name and state afresh from the program, never from a stale copy.
    tree.set_cache_mask(Atspi.Cache.NONE)
    return tree


class Desktop:
    """Xvfb, openbox and an enabled accessibility bus on the current (private) message bus."""

    def __init__(self, artifacts):
        self.artifacts = artifacts
        self.home = tempfile.mkdtemp(prefix="limaris-e2e-")
        self.processes = []
        missing = [name for name in PROGRAMS if shutil.which(name) is None]
        if missing:
            raise RuntimeError("not installed: " + ", ".join(missing))

    def start(self):
        server, os.environ["DISPLAY"] = start_xvfb("1280x1024x24",
                                                   os.path.join(self.artifacts, "Xvfb.log"))
        self.processes.append(server)

        # No user's openbox configuration; the startup command runs once it is fully up.
        os.environ["XDG_CONFIG_HOME"] = os.path.join(self.home, "config")
        if not self._start_window_manager():
            self._start_window_manager(retry=True)

        self.tree = enable_accessibility()
        return self

    def _start_window_manager(self, retry=False):
        """Starts openbox; False if it ended at start (retried once), True once it is up."""
        ready = os.path.join(self.home, "window-manager-ready")
        manager = self._spawn(["openbox", "--sm-disable", "--startup", f"touch {ready}"],
                              log_name="openbox-retry" if retry else None)
        wait_for("the window manager", lambda: os.path.exists(ready) or manager.poll() is not None,
                 timeout=20)
        if os.path.exists(ready):
            return True
        if retry:
            raise RuntimeError("openbox ended at start twice; see openbox*.log")
        return False

    def _spawn(self, command, log_name=None, **options):
        name = log_name or os.path.basename(command[0])
        log = open(os.path.join(self.artifacts, name + ".log"), "wb")
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True, **options)
        log.close()
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            stop_process(process)
        shutil.rmtree(self.home, ignore_errors=True)

    def pixel(self, x, y):
        """The colour of one pixel of the screen as (red, green, blue)."""
        text = run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-",
                   timeout=20)
        found = re.search(r"\((\d+),(\d+),(\d+)", text.splitlines()[-1])
        return tuple(int(v) for v in found.groups())

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name + ".png")
        subprocess.run(["import", "-window", "root", path], timeout=20, check=False)
        return path

    def launch(self, program, *arguments):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(QT_QPA_PLATFORM="xcb", HOME=self.home)
        log = open(os.path.join(self.artifacts, "limaris.log"), "ab")
        process = subprocess.Popen([program, *arguments], env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        return process

    # X server side.

    def x_windows(self):
        """The program's named top-level windows, whether mapped or not."""
        found = []
        pattern = re.compile(r'^\s*(0x[0-9a-f]+) "(.*)": \("limaris" "limaris"\)\s+'
                             r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)")
        for line in self._window_tree().splitlines():
            match = pattern.match(line)
            if match:
                wid, name, w, h, x, y = match.groups()
                found.append(XWindow(wid, name, int(w), int(h), int(x), int(y)))
        return found

    def _window_tree(self):
        # A window destroyed while xwininfo walks the tree fails the walk; walk again.
        for _ in range(20):
            try:
                return run("xwininfo", "-root", "-tree")
            except subprocess.CalledProcessError:
                continue
        return run("xwininfo", "-root", "-tree")

    def x_window(self, title):
        """The mapped window with this title, or None."""
        for window in self.x_windows():
            if window.name == title and window.viewable():
                return window
        return None

    def has_focus(self, x_window):
        """The window manager calls the window active and the keyboard goes to it.

        The window manager marks a window active a little before the X server moves the
        keyboard to it; a key pressed in between is lost.
        """
        wid = int(x_window.wid, 16)
        try:
            return (int(run("xdotool", "getactivewindow")) == wid
                    and int(run("xdotool", "getwindowfocus")) == wid)
        except subprocess.CalledProcessError:
            return False

    def request_close(self, x_window):
        """Asks the window manager to close the window, as a taskbar's Close does."""
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.c_void_p]
        xlib.XFlush.argtypes = xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = xlib.XOpenDisplay(None)
        if not display:
            raise RuntimeError("cannot open the X display")
        try:
            event = _ClientMessage(type=33, send_event=1, display=display,
                                   window=int(x_window.wid, 16),
                                   message_type=xlib.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0),
                                   format=32)
            event.data[1] = 2  # from a pager or taskbar: the pupil's own request
            substructure = (1 << 19) | (1 << 20)
            if not xlib.XSendEvent(display, xlib.XDefaultRootWindow(display), 0, substructure,
                                   ctypes.byref(_XEvent(message=event))):
                raise RuntimeError("the close request was not sent")
            xlib.XFlush(display)
        finally:
            xlib.XCloseDisplay(display)

    # Input.

    def click(self, x, y):
        run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def keys(self, *names):
        run("xdotool", "key", "--delay", "20", *names)

    def type(self, text):
        run("xdotool", "type", "--delay", "15", text)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("message", _ClientMessage), ("pad", ctypes.c_long * 24)]


def stop_process(process, grace=5.0):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(grace)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(grace)


# AT-SPI side.

def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def showing(accessible):
    return "showing" in states(accessible)


def focused(accessible):
    return "focused" in states(accessible)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2
