#!/usr/bin/env python3
"""Resident memory of the demo after start, beside the bare SDL + SDL_ttf +
cairo window (bare_window), from /proc/<pid>/smaps two seconds after the
window appears. Needs DISPLAY and xdotool.

    bench/memory_breakdown.py BUILD-DIR [DEMO-ARGS...]
"""
import os
import re
import subprocess
import sys
import time

FONT = re.compile(r"\.(ttf|otf|ttc|pfb)$|fontconfig|\.cache-\d+$")
CLASSES = ["window image", "libraries", "fonts and font caches", "other files", "heap and anonymous maps",
           "library data", "stacks"]


def classify(name, exe):
    if name.startswith("/SYSV") or "SYSV" in name:
        return "window image"
    if name in ("[stack]",) or name.startswith("[stack"):
        return "stacks"
    if name.startswith("/"):
        if FONT.search(name):
            return "fonts and font caches"
        if ".so" in name or name == exe:
            return "libraries"
        return "other files"
    return "heap and anonymous maps"


def smaps(pid):
    exe = os.readlink(f"/proc/{pid}/exe")
    sums = {c: {"rss": 0, "anon": 0} for c in CLASSES}
    current = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                parts = line.split(None, 5)
                name = parts[5].strip() if len(parts) > 5 else ""
                current = classify(name, exe)
                lib = current == "libraries"
            elif line.startswith("Rss:"):
                sums[current]["rss"] += int(line.split()[1])
            elif line.startswith("Anonymous:"):
                kb = int(line.split()[1])
                # Relocated and written pages of the libraries are their own row.
                sums["library data" if lib else current]["anon"] += kb
    return sums


def measure(argv, title, cwd):
    p = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                       capture_output=True)
        time.sleep(2)
        with open(f"/proc/{p.pid}/status") as f:
            status = dict(l.split(":", 1) for l in f if ":" in l)
        return int(status["VmRSS"].split()[0]), int(status["RssAnon"].split()[0]), smaps(p.pid)
    finally:
        p.terminate()
        p.wait()


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-rel")
    demo = measure([os.path.join(build, "tindral")] + sys.argv[2:], "GuiEngine", build)
    bare = measure([os.path.join(build, "bench", "bare_window")], "BareWindow", build)
    print(f"{'MB':28} {'demo rss':>9} {'anon':>7} {'bare rss':>9} {'anon':>7}")
    for c in CLASSES:
        d, b = demo[2][c], bare[2][c]
        print(f"{c:28} {d['rss'] / 1024:9.2f} {d['anon'] / 1024:7.2f} {b['rss'] / 1024:9.2f} {b['anon'] / 1024:7.2f}")
    print(f"{'total (VmRSS, RssAnon)':28} {demo[0] / 1024:9.2f} {demo[1] / 1024:7.2f} {bare[0] / 1024:9.2f} {bare[1] / 1024:7.2f}")
    print(f"private anonymous beyond the bare window: {(demo[1] - bare[1]) / 1024:.2f} MB")


if __name__ == "__main__":
    main()
