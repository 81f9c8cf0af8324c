#!/usr/bin/python3
"""What a screen reader meets in the running program, over AT-SPI as Orca
meets it: the panels are no windows of their own, and a draw announces the
drawn letter and then "LÄGG NER PENNAN" as notifications. (That the keyboard
focus stays where it was is the Qt Test suite's to check: a headless
compositor gives no window the keyboard.)

Usage: tst_screen_reader.py PROGRAM SOUNDS_DIR, on a session bus of its own
(dbus-run-session) and a display (the suite's Weston)."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Newer bindings rename the action calls; Debian 12's offers only the old names.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def patience(seconds):
    """A limit stretched as the rest of the suite's (ORDILUNA_TEST_PATIENCE)."""
    try:
        factor = max(1.0, float(os.environ.get("ORDILUNA_TEST_PATIENCE", "1")))
    except ValueError:
        factor = 1.0
    return seconds * factor


class Failure(Exception):
    pass


def run_events_until(condition, seconds, what):
    """Lets AT-SPI's events arrive until condition() holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + patience(seconds)
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(f"waited in vain for {what}")
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def press(button):
    names = [Atspi.Action.get_action_name(button, i) for i in range(Atspi.Action.get_n_actions(button))]
    Atspi.Action.do_action(button, names.index("Press"))


def program_application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == "Ordiluna":
            return app
    return None


def check(program, sounds):
    announced = []

    def on_showing(event):
        if event.detail1 == 1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
            announced.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_showing)
    listener.register("object:state-changed:showing")

    home = tempfile.mkdtemp(prefix="ordiluna-reader.")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    child = subprocess.Popen([os.path.abspath(program)], cwd=sounds, env=environment)
    try:
        app = None

        def app_found():
            nonlocal app
            app = program_application()
            return app is not None

        run_events_until(app_found, 20, "the program on the accessibility bus")

        # The About box comes up once after the start; "Stäng" closes it.
        run_events_until(lambda: find(app, Atspi.Role.PUSH_BUTTON, "Stäng") is not None, 20, "the About box")
        press(find(app, Atspi.Role.PUSH_BUTTON, "Stäng"))

        windows = [node.get_name() for node in descendants(app)
                   if node.get_role() == Atspi.Role.FRAME and node.get_parent() != app]
        if windows:
            raise Failure(f"panels shown as windows of their own: {windows}")

        draw = find(app, Atspi.Role.PUSH_BUTTON, "Slumpa")
        press(draw)
        run_events_until(lambda: announced, 30, "the drawn letter's announcement")
        letter = find(app, Atspi.Role.LABEL, announced[0])
        if len(announced[0]) != 1 or letter is None or letter.get_description() != "Dragen bokstav":
            raise Failure(f"announced {announced}, which is not the drawn letter")
        run_events_until(lambda: draw.get_name() == "Döda tiden", 10, "\"Döda tiden\"")

        # "Döda tiden" ends the thinking time at once.
        press(draw)
        run_events_until(lambda: len(announced) > 1, 30, "the end's announcement")
        if announced != [announced[0], "LÄGG NER PENNAN"]:
            raise Failure(f"announced {announced}")
    finally:
        listener.deregister("object:state-changed:showing")
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(timeout=patience(10))
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        check(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("PASS: the screen reader hears the panels, the letter and the warning")
    return 0


if __name__ == "__main__":
    sys.exit(main())
