#!/usr/bin/python3
# Reads the running Corvane through AT-SPI, from outside its process, as a screen reader does:
# every shown control of the main window, Settings, About, Update Check, a message box and the
# picture viewer's panel has a role other than "filler" and, where it has a caption, that caption
# as its name; the settings window's check boxes are toggled through their action and their
# checked state follows. Prints one line per finding and exits 1 when any failed.
# Usage: read_every_window.py SETTINGS_INI
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def states(node):
    return {s.value_nick for s in node.get_state_set().get_states()}


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def application(seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "Corvane":
                return app
        time.sleep(0.3)
    return None


def window(app, title, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for i in range(app.get_child_count()):
            w = app.get_child_at_index(i)
            if w is not None and w.get_name() == title and "showing" in states(w):
                return w
        time.sleep(0.2)
    fail(f"no window '{title}'")
    return None


def shown(win, role, name):
    for node in walk(win):
        if node.get_role_name() == role and node.get_name() == name and "showing" in states(node):
            return node
    fail(f"no shown {role} '{name}' in '{win.get_name()}'")
    return None


def act(node):
    if node is None:
        return
    action = node.get_action_iface()
    if action is None or action.get_n_actions() == 0:
        fail(f"{node.get_role_name()} '{node.get_name()}' has no action")
        return
    action.do_action(0)
    time.sleep(0.6)


# Every shown control is something a screen reader can say: no anonymous filler, and a name on
# every control that a user operates.
NAMED = {"check box", "push button", "text", "list", "combo box", "image", "frame", "dialog",
         "alert", "progress bar"}


def read_window(win):
    if win is None:
        return
    title = win.get_name()
    if win.get_role_name() not in ("frame", "dialog", "alert"):
        fail(f"window '{title}' reads as {win.get_role_name()}")
    for node in walk(win):
        if node is win or "showing" not in states(node):
            continue
        role, name = node.get_role_name(), node.get_name()
        if role == "filler":
            fail(f"'{title}': an anonymous filler '{name}'")
        if role in NAMED and not name.strip():
            fail(f"'{title}': a {role} without a name")
    print(f"read '{title}'")


def checked(node):
    return "checked" in states(node)


# A state that follows an action comes from the program's event loop: it is waited for, a few
# seconds at most, so that a slow machine reads it as well as a fast one.
def eventually(condition, seconds=5):
    deadline = time.time() + seconds
    while not condition():
        if time.time() > deadline:
            return False
        time.sleep(0.1)
    return True


def check_settings(app, ini):
    win = window(app, "Corvane Settings")
    read_window(win)
    if win is None:
        return
    boxes = [n for n in walk(win) if n.get_role_name() == "check box"]
    if len(boxes) < 13:
        fail(f"{len(boxes)} check boxes in the settings window")
    backup = shown(win, "check box", "Backup files (Slower renaming but safer. The original file "
                   "names can be restored by clicking 'Undo'. Also all files are backed up in "
                   "backup directory)")
    if backup is not None and not checked(backup):
        fail("Backup files reads unchecked, the settings say Yes")
    song = shown(win, "check box", "Read Song Data from file MP3 ID3V1 Tag info, if available "
                 "(The ID3V1 info will be used for renaming of .mp3 files)")
    exif = shown(win, "check box", "Read Picture Creation Date from file EXIF info, if available")
    prefix = shown(win, "check box", "Add it to New Master Name as Prefix")
    if prefix is not None and "enabled" in states(prefix):
        fail("the EXIF group reads enabled while Read Picture Creation Date is off")
    act(exif)
    if exif is not None and not eventually(lambda: checked(exif)):
        fail("Read Picture Creation Date did not read checked after its action")
    if prefix is not None and not eventually(lambda: "enabled" in states(prefix)):
        fail("the EXIF group did not read enabled after Read Picture Creation Date")
    smart = shown(win, "check box", "Smart Casing")
    before = smart is not None and checked(smart)
    act(smart)
    if smart is not None and not eventually(lambda: checked(smart) != before):
        fail("Smart Casing did not change with its action")
    if song is not None and checked(song):
        fail("the song box reads checked, the settings say No")
    act(shown(win, "push button", "OK"))

    def saved():
        return open(ini, encoding="utf-8", errors="replace").read()

    eventually(lambda: "FirstLetterUpperCase:=Yes" in saved() and "ReadExifData:=Yes" in saved())
    text = saved()
    for line in ("FirstLetterUpperCase:=Yes", "ReadExifData:=Yes"):
        if line not in text:
            fail(f"settings.ini lacks {line} after OK:\n{text}")
    print("settings toggled and saved")


def main():
    ini = sys.argv[1]
    app = application()
    if app is None:
        print("FAIL: Corvane is not on the accessibility bus")
        return 1
    main_window = window(app, "Corvane ")
    read_window(main_window)
    if main_window is None:
        return 1

    act(shown(main_window, "push button", "Settings"))
    check_settings(app, ini)

    # Rename Files without a master name: the message box that says so.
    act(shown(main_window, "push button", "Rename Files"))
    box = window(app, "Corvane Info!")
    read_window(box)
    if box is not None:
        shown(box, "label", "Enter Valid File Name!")
        act(shown(box, "push button", "OK"))

    # The picture viewer: the list's first entry clicked, then the thumbnail.
    listed = shown(main_window, "list", "Current File Name(s)")
    if listed is not None:
        at = listed.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "--sync", str(at.x + 30), str(at.y + 8),
                        "click", "1"], check=False)
        time.sleep(0.8)
    # The first selection says that selected files keep their names.
    hint = window(app, "Corvane Info!")
    if hint is not None:
        act(shown(hint, "push button", "OK"))
    act(shown(main_window, "push button", "Thumbnail"))
    panel = window(app, "Corvane Picture Control")
    read_window(panel)
    if panel is not None:
        for name in ("Previous picture", "Next picture"):
            shown(panel, "push button", name)
        act(shown(panel, "push button", "Close the picture (Esc)"))

    act(shown(main_window, "push button", "About"))
    about = window(app, "About Corvane")
    read_window(about)
    if about is not None:
        shown(about, "label", "Corvane v5.5")
        act(shown(about, "push button", "Check for update"))
        # Last: its OK button shows only when the check has ended.
        read_window(window(app, "Corvane Update Check"))

    print(f"{len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())
