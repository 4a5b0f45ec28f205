#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads every window of a program over AT-SPI, as a screen reader does, and fails on a control
a user can reach that says nothing: a focusable object without a name, and a bare frame (a line
or a box that only decorates) that the tree still offers.

usage: walk_accessible_tree.py HOST

HOST opens its windows, prints "ready N" (N: how many) and waits. The walker gives it a display of its own
(Xvfb), a private session bus with its own accessibility bus, and ends it when done. Where one
of these cannot be had it says why and exits 77, which CTest counts as skipped.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Upper bound for the host's windows to appear on the accessibility bus: the walk goes on as soon
# as they do.
APPEAR_DEADLINE_SECONDS = 20


def skip(why):
    print(f"skipped: {why}")
    sys.exit(SKIP)


def start_display(workdir):
    """Xvfb on a display number it picks itself; returns (process, ':N')."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-auth", os.devnull],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=workdir)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        skip("Xvfb did not start")
    return xvfb, ":" + number


def start_session_bus(workdir, env):
    """A private session bus listening in workdir; returns (process, address)."""
    read_fd, write_fd = os.pipe()
    bus = subprocess.Popen(
        ["dbus-daemon", "--session", "--nofork", "--address=unix:dir=" + workdir,
         "--print-address=" + str(write_fd)],
        pass_fds=(write_fd,), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        address = pipe.readline().strip()
    if not address:
        bus.kill()
        skip("dbus-daemon did not start")
    return bus, address


def text_of(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def describe(acc, path):
    role = acc.getRoleName()
    return " > ".join(path + [f"[{role}] {text_of(acc)!r}"])


def walk(acc, path, faults, pyatspi):
    try:
        states = acc.getState()
        role = acc.getRole()
        count = acc.childCount
    except Exception:
        return
    name = text_of(acc).strip()
    if os.environ.get("WALK_DUMP"):
        print("  " * len(path) + f"[{acc.getRoleName()}] {name!r} focusable="
              f"{states.contains(pyatspi.STATE_FOCUSABLE)} children={count}")
    controls = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
                pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
                pyatspi.ROLE_LIST)
    if not name and states.contains(pyatspi.STATE_FOCUSABLE):
        faults.append("focusable without a name: " + describe(acc, path))
    elif not name and role in controls:
        faults.append("control without a name: " + describe(acc, path))
    # A frame with nothing in it and nothing to say is a painted line or box: decoration.
    if not name and count == 0 and role in (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL,
                                            pyatspi.ROLE_FRAME):
        faults.append("decoration in the tree: " + describe(acc, path))
    # The viewport and scroll bars of a text box (a read-only one too) and a combo box's pop-up
    # list are the toolkit's parts of one control, which speaks for them.
    if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL, pyatspi.ROLE_COMBO_BOX):
        return
    here = path + [f"[{acc.getRoleName()}] {name!r}"]
    for i in range(count):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, here, faults, pyatspi)


def find_application(pyatspi, name, host, windows):
    """The host's application object once it is on the bus with all its windows, else None."""
    deadline = time.monotonic() + APPEAR_DEADLINE_SECONDS
    while time.monotonic() < deadline:
        if host.poll() is not None:
            return None
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and text_of(app) == name and app.childCount >= windows:
                return app
        # Polled as QTRY_ polls: the bridge says nothing when it has registered.
        try:
            host.wait(timeout=0.1)
        except subprocess.TimeoutExpired:
            pass
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    host_path = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "dbus-daemon"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    if not any(os.path.exists(p) for p in ("/usr/libexec/at-spi-bus-launcher",
                                           "/usr/lib/at-spi2-core/at-spi-bus-launcher")):
        skip("at-spi2-core is not installed")

    workdir = tempfile.mkdtemp(prefix="qomvar-a11y-")
    started = []
    try:
        # The private session bus starts the accessibility bus and its registry on demand, from
        # the services at-spi2-core installs.
        xvfb, display = start_display(workdir)
        started.append(xvfb)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI_", "QT_", "WAYLAND_", "XDG_RUNTIME"))}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=workdir, HOME=workdir)
        bus, address = start_session_bus(workdir, env)
        started.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The walker reads the same buses as the host.
        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                 "XDG_RUNTIME_DIR")})
        try:
            import pyatspi  # noqa: E402 (needs the bus address above)
        except ImportError:
            skip("python3-pyatspi is not installed")

        host_env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # The host's warnings go to a file: a pipe nobody reads could fill and stop it.
        host_log = open(os.path.join(workdir, "host.log"), "w+")
        host = subprocess.Popen([host_path], env=host_env, stdout=subprocess.PIPE,
                                stderr=host_log, text=True, cwd=workdir)
        started.append(host)
        ready = host.stdout.readline().split()
        if len(ready) != 2 or ready[0] != "ready" or not ready[1].isdigit():
            host.wait()
            host_log.seek(0)
            print(host_log.read(), file=sys.stderr)
            print("the windows did not open", file=sys.stderr)
            return 1
        app = find_application(pyatspi, os.path.basename(host_path), host, int(ready[1]))
        if app is None:
            print(f"the program's {ready[1]} windows did not all appear on the accessibility bus",
                  file=sys.stderr)
            return 1
        faults = []
        windows = []
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None:
                continue
            windows.append(text_of(window))
            if not text_of(window).strip():
                faults.append("window without a name: " + describe(window, []))
            walk(window, [], faults, pyatspi)
        print(f"{len(windows)} windows: " + ", ".join(windows))
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    finally:
        for process in reversed(started):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
