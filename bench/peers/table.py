#!/usr/bin/env python3
"""Prints the table of bench/peers.sh from the JSON files hyperfine wrote: table.py OUT_FOLDER"""
import json
import os
import sys

TASKS = {
    "counter": ("rename with counter, no backup", "raw", 1.2),
    "backup": ("rename with backup", "cp -a + raw", 1.1),
    "exif": ("EXIF date in the name (JPEG)", "raw", 1.5),
    "id3v1": ("ID3v1 names (MP3)", "raw", 1.5),
}
TOOLS = ["corvane", "perl rename", "mmv", "rename.ul", "exiftool", "cp -a + raw", "raw"]


def figure(result):
    mean, sd = result["mean"], result.get("stddev") or 0.0
    return "%.3f ± %.3f" % (mean, sd)


def main():
    out = sys.argv[1]
    rows = {}
    with open(os.path.join(out, "rows.txt")) as f:
        for line in f:
            task, files, fs, tool, path = line.rstrip("\n").split("|")
            with open(path) as j:
                result = json.load(j)["results"][0]
            rows.setdefault((task, int(files), fs), {})[tool] = result
    used = [t for t in TOOLS if any(t in r for r in rows.values())]
    head = ["task", "files", "file system"] + used + ["corvane ÷ reference (target)",
                                                      "fastest peer"]
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    order = list(TASKS)
    for key in sorted(rows, key=lambda k: (order.index(k[0]), k[2], k[1])):
        task, files, fs = key
        results = rows[key]
        name, reference, target = TASKS[task]
        cells = [name, "{:,}".format(files), fs]
        cells += [figure(results[t]) if t in results else "" for t in used]
        ours = results["corvane"]["mean"]
        ref = results[reference]["mean"]
        cells.append("%.2f× (%.1f×)" % (ours / ref, target))
        peers = {t: r["mean"] for t, r in results.items() if t not in ("corvane", reference)}
        if peers:
            best = min(peers, key=peers.get)
            cells.append("%s %s" % (best, "behind corvane" if ours < peers[best] else
                                    "ahead of corvane"))
        else:
            cells.append("none")
        lines.append("| " + " | ".join(cells) + " |")
    print("Seconds per run, mean ± standard deviation over the runs (hyperfine):\n")
    print("\n".join(lines))
    startup = os.path.join(out, "startup.json")
    if os.path.exists(startup):
        with open(startup) as j:
            results = json.load(j)["results"]
        print("\nStart-up, a whole process:")
        for r in results:
            words = r["command"].replace("'", "").split()
            label = " ".join([os.path.basename(words[0])] + words[1:])
            print("  %-40s %7.2f ms ± %.2f ms" % (label, r["mean"] * 1000,
                                                 (r.get("stddev") or 0) * 1000))


if __name__ == "__main__":
    main()
