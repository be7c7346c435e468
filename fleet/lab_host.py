#!/usr/bin/env python3
"""The host's side of the lab's playbook (benchmark.yml).

  lab_host.py run   --tool TarveskBV --runs DIR --machine NAME --store URL --args "-B --floor" [--load FILE]...
  lab_host.py build --source DIR --build DIR [--jobs N]
  lab_host.py source --source CHECKOUT --cache DIR      (on the controller)

Both hold the host's lab lock while they work, so that on one machine only
one run or build of the lab goes on at a time, whichever controller and
whichever inventory name (several names of an inventory may be one machine)
started it.  A host that is busy with another of them is waited for, up to
--wait seconds; then the command gives up with exit code 75 and names the
holder.

"source" packs the controller's checkout for hosts that build the tool
themselves: the working tree as it is (uncommitted changes of tracked files
included), named by its git tree, so that a host that built that tree
already builds nothing.

"run" runs the tool once, unattended, in the runs folder, with the machine's
inventory name, a JSON file of its own and the store, and keeps what the
tool said in a log beside the JSON.  It prints one JSON object on standard
output for the playbook: the run's files, when it started, the exit code,
the tool's message (its standard error without warnings) and its warnings.
Its exit code is the tool's.
"""

import argparse
import datetime
import fcntl
import json
import os
import shlex
import subprocess
import sys
import time

# The exit code of a host that stayed busy (sysexits' EX_TEMPFAIL), and of a
# command line the playbook cannot run (the tool's own code for it).
BUSY = 75
BAD_ARGUMENTS = 2

# Lines of the tool's standard error that say nothing about the run.
NOISE_PREFIXES = ("QStandardPaths:",)
WARNING_PREFIX = "TarveskBV: warning:"


def say(text):
    print("lab_host: " + text, file=sys.stderr, flush=True)


class LabLock:
    """The host's lab lock: an flock on one file that every user can open.

    The file may belong to another user (a shared /tmp), so it is opened
    for reading when it cannot be opened for writing: flock needs neither.
    Its content names the holder, for the message of the one who waits."""

    def __init__(self, path, wait, holder):
        self.path, self.wait, self.holder = path, wait, holder
        self.fd = -1

    def __enter__(self):
        writable = True
        try:
            self.fd = os.open(self.path, os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW, 0o644)
        except PermissionError:
            writable = False
            self.fd = os.open(self.path, os.O_RDONLY | os.O_NOFOLLOW)
        deadline = time.monotonic() + self.wait
        waiting = False
        while True:
            try:
                fcntl.flock(self.fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() >= deadline:
                    os.close(self.fd)
                    raise Busy("the host stayed busy for %d s: %s holds %s"
                               % (self.wait, self.current_holder(), self.path))
                if not waiting:
                    say("waiting for %s (%s holds it)" % (self.path, self.current_holder()))
                    waiting = True
                time.sleep(1)
        if writable:
            os.ftruncate(self.fd, 0)
            os.pwrite(self.fd, self.holder.encode(), 0)
        return self

    def __exit__(self, *exception):
        os.close(self.fd)
        return False

    def current_holder(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return f.read(200).strip() or "another run"
        except OSError:
            return "another run"


class Busy(Exception):
    pass


def holder_text(what):
    return "%s, pid %d, since %s" % (what, os.getpid(),
                                     datetime.datetime.now().astimezone().isoformat(timespec="seconds"))


def checked_arguments(text):
    """The tool's arguments from tarvesk_args, or why the playbook cannot run them."""
    try:
        arguments = shlex.split(text)
    except ValueError as error:
        return None, "tarvesk_args is no command line: %s" % error
    names = [a.split("=", 1)[0] for a in arguments]
    for own in ("--machine", "--store", "--json"):
        if own in names:
            return None, "tarvesk_args must leave %s to the playbook, which sets it for every host" % own
    if any(a.lower() in ("-c", "/c") for a in arguments):
        return None, "tarvesk_args must not hold -C: it would delete the host's result files, the lab's record"
    if not any(a.lower() in ("-b", "/b", "-v", "/v") or n == "--compare" for a, n in zip(arguments, names)):
        return None, "tarvesk_args runs nothing unattended: give -B, -V or --compare"
    return arguments, None


def new_run_name(runs):
    """run-YYYYMMDDTHHMMSSZ, unique in the runs folder."""
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("run-%Y%m%dT%H%M%SZ")
    name, count = stamp, 1
    while os.path.exists(os.path.join(runs, name + ".json")) or os.path.exists(os.path.join(runs, name + ".log")):
        count += 1
        name = "%s-%d" % (stamp, count)
    return name


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return float(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None


def run(options):
    arguments, why = checked_arguments(options.args)
    if why:
        print(json.dumps({"rc": BAD_ARGUMENTS, "message": why}))
        say(why)
        return BAD_ARGUMENTS
    for obj in options.load:
        arguments += ["--load", obj]
    os.makedirs(options.runs, exist_ok=True)
    try:
        with LabLock(options.lock, options.wait, holder_text("the run of " + options.machine)):
            return run_locked(options, arguments)
    except Busy as busy:
        print(json.dumps({"rc": BUSY, "message": str(busy)}))
        say(str(busy))
        return BUSY


def run_locked(options, arguments):
    name = new_run_name(options.runs)
    json_file = name + ".json"
    command = [options.tool] + arguments + ["--machine", options.machine, "--json", json_file,
                                            "--store", options.store]
    # The tool would show its window where there is a display; a lab host
    # runs it unattended.
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # The run's start in the host's wall-clock time without an offset, the
    # way the store reads the dates of the text blocks.
    started = datetime.datetime.now().replace(microsecond=0).isoformat()
    load = load_average()
    begun_at = datetime.datetime.now(datetime.timezone.utc)
    begun = time.monotonic()
    finished = subprocess.run(command, cwd=options.runs, env=environment, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = time.monotonic() - begun
    out = finished.stdout.decode("utf-8", "replace")
    err = finished.stderr.decode("utf-8", "replace")
    with open(os.path.join(options.runs, name + ".log"), "w", encoding="utf-8") as log:
        log.write("$ %s\n" % shlex.join(command))
        log.write("# started %s, load average %s on %d processors\n"
                  % (begun_at.isoformat(timespec="milliseconds"), load, os.cpu_count() or 0))
        log.write(out)
        if err:
            log.write("# standard error\n" + err)
        log.write("# ended %s with exit code %d after %.1f s\n"
                  % (datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="milliseconds"),
                     finished.returncode, seconds))
    lines = [line for line in err.splitlines() if line.strip() and not line.startswith(NOISE_PREFIXES)]
    warnings = [line for line in lines if line.startswith(WARNING_PREFIX)]
    message = [line for line in lines if not line.startswith(WARNING_PREFIX)]
    print(json.dumps({
        "rc": finished.returncode,
        "run": name,
        "json": json_file if os.path.exists(os.path.join(options.runs, json_file)) else "",
        "log": name + ".log",
        "started": started,
        "seconds": round(seconds, 1),
        "load": load,
        "processors": os.cpu_count(),
        "message": "\n".join(message),
        "warnings": warnings,
    }))
    return finished.returncode


def build(options):
    """The README's set-up and build, of the two programs the lab needs."""
    jobs = str(options.jobs or os.cpu_count() or 1)
    steps = [
        [os.path.join(options.source, "scripts", "setup.sh")],
        ["cmake", "-S", options.source, "-B", options.build, "-DCMAKE_BUILD_TYPE=Release"],
        ["cmake", "--build", options.build, "-j" + jobs, "--target", "TarveskBV", "tarvesk-results"],
    ]
    try:
        with LabLock(options.lock, options.wait, holder_text("a build")):
            for step in steps:
                done = subprocess.run(step, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT)
                if done.returncode != 0:
                    tail = done.stdout.decode("utf-8", "replace").splitlines()[-30:]
                    say("%s failed (exit code %d):\n%s" % (shlex.join(step), done.returncode, "\n".join(tail)))
                    return done.returncode
    except Busy as busy:
        say(str(busy))
        return BUSY
    return 0


def source(options):
    """Prints {"tree": ..., "archive": ...}: the checkout's tree and a tar of it."""
    def git(*arguments):
        return subprocess.run(["git", "-C", options.source] + list(arguments), check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout.decode().strip()
    try:
        # a commit of the working tree that changes nothing, or nothing
        # when the tree is clean
        commit = git("stash", "create") or git("rev-parse", "HEAD")
        tree = git("rev-parse", commit + "^{tree}")
        # a private folder: what lies there is built and run on every host
        os.makedirs(options.cache, mode=0o700, exist_ok=True)
        os.chmod(options.cache, 0o700)
        archive = os.path.join(options.cache, "tarvesk-%s.tar.gz" % tree)
        if not os.path.exists(archive):
            partial = archive + ".partial"
            subprocess.run(["git", "-C", options.source, "archive", "--format=tar.gz", "-o", partial, commit],
                           check=True, stderr=subprocess.PIPE)
            os.replace(partial, archive)
    except subprocess.CalledProcessError as error:
        say("%s failed: %s" % (shlex.join(error.cmd), (error.stderr or b"").decode("utf-8", "replace").strip()))
        return 1
    print(json.dumps({"tree": tree, "archive": archive}))
    return 0


def main():
    parser = argparse.ArgumentParser(description="The host's side of the lab's playbook.")
    parser.add_argument("--lock", default="/tmp/tarvesk-lab.lock", help="the host's lab lock")
    parser.add_argument("--wait", type=int, default=7200, help="seconds to wait for a busy host")
    commands = parser.add_subparsers(dest="command", required=True)
    run_parser = commands.add_parser("run", help="run the tool once and store the run")
    run_parser.add_argument("--tool", required=True)
    run_parser.add_argument("--runs", required=True, help="the folder the tool runs in")
    run_parser.add_argument("--machine", required=True)
    run_parser.add_argument("--store", required=True)
    run_parser.add_argument("--args", required=True, help="the tool's arguments, as one command line")
    run_parser.add_argument("--load", action="append", default=[], help="an object to load")
    build_parser = commands.add_parser("build", help="set up the host and build the tool")
    build_parser.add_argument("--source", required=True)
    build_parser.add_argument("--build", required=True)
    build_parser.add_argument("--jobs", type=int, default=0)
    source_parser = commands.add_parser("source", help="pack the controller's checkout for hosts that build")
    source_parser.add_argument("--source", required=True)
    source_parser.add_argument("--cache", required=True, help="a private folder for the archives")
    options = parser.parse_args()
    return {"run": run, "build": build, "source": source}[options.command](options)


if __name__ == "__main__":
    sys.exit(main())
