"""What every script that drives the real program shares: a message bus of its own, the program
and the artifacts folder from the command line, and a screenshot of a failed case."""

import argparse
import functools
import os
import shutil
import sys
import tempfile
import unittest


def enter_private_bus():
    """Runs the calling script again under a message bus and a runtime folder of its own: the
    accessibility bus puts its socket there, so runs side by side never meet. Call it first."""
    if os.environ.get("LIMARIS_TEST_BUS") == "private":
        return
    os.environ["LIMARIS_TEST_BUS"] = "private"
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="limaris-test-runtime-")
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])


def main(configure):
    """Reads --program and --artifacts, hands them to configure(program, artifacts), and runs
    the unittest cases named by the remaining arguments."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    args, rest = parser.parse_known_args()
    artifacts = os.path.abspath(args.artifacts)
    os.makedirs(artifacts, exist_ok=True)
    configure(os.path.abspath(args.program), artifacts)
    try:
        unittest.main(module="__main__", argv=[sys.argv[0], "-v", *rest])
    finally:
        shutil.rmtree(os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)


def screenshot_on_failure(method):
    """A case that fails leaves a screenshot (the test case's screenshot(name)) and says where."""
    @functools.wraps(method)
    def wrapper(self):
        try:
            method(self)
        except BaseException:
            print(f"\nscreenshot of the failure: {self.screenshot('failure')}", file=sys.stderr)
            raise
    return wrapper
