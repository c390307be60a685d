"""What every script that drives the real program shares: a message bus of its own, the program
and the artifacts folder from the command line, and a screenshot of a failed case."""

import argparse
import functools
import os
import shutil
import sys
import tempfile
import unittest
import warnings

PROGRAM = None  # the program under test, from --program
ARTIFACTS = None  # where the cases leave their logs, from --artifacts


def enter_private_bus():
    """Runs the calling script again under a message bus and a runtime folder of its own: the
    accessibility bus puts its socket there, so runs side by side never meet. Call it first."""
    if os.environ.get("LIMARIS_TEST_BUS") == "private":
        return
    os.environ["LIMARIS_TEST_BUS"] = "private"
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="limaris-test-runtime-")
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])


class ProgramCase(unittest.TestCase):
    """A case that keeps its logs, and a screenshot if it fails, in a folder of its own:
    self.artifacts."""

    maxDiff = None

    def setUp(self):
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        self.artifacts = os.path.join(ARTIFACTS, self._testMethodName)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts)


def main():
    """Reads --program and --artifacts and runs the unittest cases named by the remaining
    arguments."""
    global PROGRAM, ARTIFACTS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    ARTIFACTS = os.path.abspath(args.artifacts)
    os.makedirs(ARTIFACTS, exist_ok=True)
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
