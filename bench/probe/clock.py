#!/usr/bin/python3
"""Reads the main window's clock through the accessibility interface and compares it with real
time (CLOCK_MONOTONIC).

The clock shows minutes in Label11 and seconds in Label13, on either side of the ":" of Label12;
their accessible names are their captions. The labels are found by that layout: the two labels on
the row of the ":" label, nearest to it on the left and on the right.

Each reading is timed at the moment the seconds change: the reader sleeps until just before the
expected change and then polls every millisecond or two. Changes are timed this way every
SAMPLE_EVERY seconds for DURATION seconds; the slope of shown seconds against real seconds gives
the clock's rate, stated as seconds lost per 45 minutes.

Usage: clock.py PID DURATION_S [SAMPLE_EVERY_S]
Prints one line of key=value pairs.
"""
import sys
import time

import pyatspi
from gi.repository import Atspi


def find_app(pid, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    raise SystemExit(f"clock: the program {pid} did not appear on the accessibility bus")


def labels_of(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            found.append(child)
        labels_of(child, found)
    return found


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def find_clock(app):
    labels = labels_of(app, [])
    colons = [a for a in labels if a.name == ":"]
    if len(colons) != 1:
        raise SystemExit(f"clock: expected one ':' label, found {len(colons)}")
    cx, cy, _, _ = extents(colons[0])
    row = [(extents(a), a) for a in labels if a is not colons[0]]
    row = [(e, a) for e, a in row if e[1] == cy and e[2] > 0]
    left = [(e, a) for e, a in row if e[0] < cx]
    right = [(e, a) for e, a in row if e[0] > cx]
    if not left or not right:
        raise SystemExit("clock: no labels on either side of ':'")
    minutes = max(left, key=lambda ea: ea[0][0])[1]
    seconds = min(right, key=lambda ea: ea[0][0])[1]
    return minutes, seconds


def name_of(acc):
    # Ask the program, not the local cache.
    Atspi.Accessible.clear_cache(acc)
    return acc.name


def shown_seconds(minutes, seconds):
    """Total seconds the window shows, or None while the clock is blank."""
    while True:
        s1 = name_of(seconds)
        m = name_of(minutes)
        s2 = name_of(seconds)
        if s1 == s2:
            break
    if s1 == "" or m == "":
        return None
    return int(m) * 60 + int(s1)


def next_change(minutes, seconds, not_before, period=0.0015):
    """Sleeps until not_before, then polls until the shown value changes. Returns the new value and
    the estimated moment of the change (midway between the last old and the first new reading)."""
    delay = not_before - time.monotonic()
    if delay > 0:
        time.sleep(delay)
    old = shown_seconds(minutes, seconds)
    last_old = time.monotonic()
    polls = 0
    while True:
        time.sleep(period)
        value = shown_seconds(minutes, seconds)
        now = time.monotonic()
        polls += 1
        if value != old:
            return value, (last_old + now) / 2, now - last_old, polls
        last_old = now


def main():
    pid = int(sys.argv[1])
    duration = float(sys.argv[2])
    every = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    minutes, seconds = find_clock(find_app(pid))

    # The first change; then changes near every `every` seconds, each timed from just before it.
    v0, t0, window, _ = next_change(minutes, seconds, 0)
    while v0 is None:
        v0, t0, window, _ = next_change(minutes, seconds, 0)
    samples = [(t0, v0)]
    widths = [window]
    while samples[-1][0] - t0 < duration:
        t_last, v_last = samples[-1]
        step = min(every, max(1.0, duration - (t_last - t0)))
        # Expect the change after v_last + step at t_last + step; start looking 0.25 s early.
        target = t_last + round(step) - 0.25
        value, t, window, _ = next_change(minutes, seconds, target)
        samples.append((t, value))
        widths.append(window)

    n = len(samples)
    mean_t = sum(t for t, _ in samples) / n
    mean_v = sum(v for _, v in samples) / n
    sxx = sum((t - mean_t) ** 2 for t, _ in samples)
    sxy = sum((t - mean_t) * (v - mean_v) for t, v in samples)
    slope = sxy / sxx
    t1, v1 = samples[-1]
    real = t1 - t0
    shown = v1 - v0
    print(
        f"samples={n} real_s={real:.3f} shown_s={shown} "
        f"end_to_end_lost_s={real - shown:.3f} "
        f"rate={slope:.7f} lost_per_45min_s={(1 - slope) * 2700:.3f} "
        f"end_to_end_lost_per_45min_s={(real - shown) * 2700 / real:.3f} "
        f"max_reading_window_ms={max(widths) * 1e3:.1f}"
    )


if __name__ == "__main__":
    main()
