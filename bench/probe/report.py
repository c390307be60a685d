#!/usr/bin/python3
"""Turns the raw records of bench/run.sh into medians, ratios and the targets.

Usage: report.py RECORDS [GOOGLE_BENCHMARK_JSON]
RECORDS holds one line per measurement: SECTION NAME key=value ...
"""
import collections
import json
import statistics
import sys

TARGET_START = 1.10
TARGET_MEMORY = 1.10
TARGET_INSTRUCTIONS = 1.25
TARGET_IDLE = 2.0
TARGET_CLOCK_LOSS = 1.0  # seconds per 45 minutes


def load(path):
    data = collections.defaultdict(lambda: collections.defaultdict(list))
    order = collections.defaultdict(list)
    for line in open(path, encoding="utf-8"):
        fields = line.split()
        if len(fields) < 2:
            continue
        section, name = fields[0], fields[1]
        if name not in order[section]:
            order[section].append(name)
        for field in fields[2:]:
            key, _, value = field.partition("=")
            try:
                data[(section, name)][key].append(float(value))
            except ValueError:
                pass
    return data, order


def median(values):
    return statistics.median(values) if values else float("nan")


def quartiles(values):
    if len(values) < 4:
        return min(values), max(values)
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    data, order = load(sys.argv[1])
    out = []
    p = out.append

    starts = order.get("start", [])
    if starts:
        n = len(data[("start", "limaris")]["map_ms"])
        p(f"Start-up and memory: {n} runs of each program, alternating (median [p25-p75])")
        names = [x for x in starts if x != "floor"]
        p(f"  {'':44s}" + "".join(f"{x:>22s}" for x in names) + "   ratio to bare")
        rows = [
            ("map_ms", "spawn -> window mapped (ms)", "{:.1f}"),
            ("paint_ms", "spawn -> first frame drawn (ms)", "{:.1f}"),
            ("hwm_kb", "peak RSS, window up: VmHWM (KiB)", "{:.0f}"),
            ("maxrss_kb", "peak RSS at exit: ru_maxrss (KiB)", "{:.0f}"),
            ("cpu_total_ms", "CPU used to start and settle (ms)", "{:.1f}"),
        ]
        for key, label, fmt in rows:
            cells, ratios = [], []
            bare = median(data[("start", "bare")][key])
            for name in names:
                values = data[("start", name)][key]
                lo, hi = quartiles(values)
                cell = fmt.format(median(values)) + " [" + fmt.format(lo) + "-" + fmt.format(hi) + "]"
                cells.append(f"{cell:>22s}")
                if name != "bare":
                    ratios.append(f"{name} {median(values) / bare:.3f}")
            p(f"  {label:44s}" + "".join(cells) + "   " + ", ".join(ratios))
        if ("start", "floor") in data:
            floor = data[("start", "floor")]
            p(
                f"  method floor, a minimal X client (plain xcb): mapped "
                f"{median(floor['map_ms']):.1f} ms, first frame {median(floor['paint_ms']):.1f} ms"
            )

    idles = order.get("idle", [])
    if idles:
        n = len(data[("idle", "limaris")]["idle_cpu_ms_sched"])
        secs = median(data[("idle", "limaris")]["idle_s"])
        p("")
        p(f"Idle CPU: {n} runs of {secs:.0f} s, both programs side by side (median)")
        for key, label in (
            ("idle_cpu_ms_sched", "CPU time, /proc/PID/task/*/schedstat (ms)"),
            ("idle_cpu_ms_stat", "utime+stime, /proc/PID/stat (ms, 10 ms ticks)"),
        ):
            cells = "".join(
                f"{name} {median(data[('idle', name)][key]):8.2f}   " for name in idles
            )
            p(f"  {label:48s}{cells}")

    clocks = order.get("clock", [])
    for name in clocks:
        c = data[("clock", name)]
        p("")
        p(
            f"Clock of {name}, read through AT-SPI with {int(median(c['busy']))} busy process(es): "
            f"{median(c['real_s']):.1f} s real, {median(c['shown_s']):.0f} s shown, "
            f"{int(median(c['samples']))} timed changes"
        )
        p(
            f"  rate {median(c['rate']):.7f}; lost per 45 min: {median(c['lost_per_45min_s']):.3f} s "
            f"(slope), {median(c['end_to_end_lost_per_45min_s']):.3f} s (first to last change); "
            f"reading window <= {median(c['max_reading_window_ms']):.1f} ms"
        )

    counted = order.get("instructions", [])
    if counted:
        p("")
        p("Instructions from the start to the first frame (callgrind, millions)")
        p(f"  {'':44s}" + "".join(f"{x:>12s}" for x in counted) + "   ratio to bare")
        for key, label in (("total", "all threads"), ("main", "main thread")):
            bare = median(data[("instructions", "bare")][key])
            cells = "".join(
                f"{median(data[('instructions', x)][key]) / 1e6:12.1f}" for x in counted
            )
            ratios = ", ".join(
                f"{x} {median(data[('instructions', x)][key]) / bare:.3f}"
                for x in counted
                if x != "bare"
            )
            p(f"  {label:44s}{cells}   {ratios}")

    phases = order.get("phases", [])
    if phases:
        keys = [
            ("to_main_ms", "spawn -> main()"),
            ("qapplication_ms", "QApplication constructed"),
            ("configure_ms", "PrepareApplication (style, names, texts)"),
            ("construct_ms", "window and controls constructed"),
            ("native_window_ms", "native window created"),
            ("show_ms", "show(): polish, map request, answer box"),
            ("to_first_paint_ms", "show() -> first paint event"),
            ("total_ms", "total"),
        ]
        n = len(data[("phases", phases[0])]["total_ms"])
        p("")
        p(f"Where the start goes, in the process (window_bench --phases, median of {n}, ms)")
        p(f"  {'':44s}" + "".join(f"{x:>9s}" for x in phases))
        for key, label in keys:
            p(
                f"  {label:44s}"
                + "".join(f"{median(data[('phases', x)][key]):9.2f}" for x in phases)
            )

    if len(sys.argv) > 2:
        bench = json.load(open(sys.argv[2], encoding="utf-8"))
        medians = {}
        for b in bench.get("benchmarks", []):
            if b.get("aggregate_name") == "median":
                medians[b["run_name"]] = (b["real_time"], b["time_unit"])
            elif "aggregate_name" not in b and b["run_name"] not in medians:
                medians[b["run_name"]] = (b["real_time"], b["time_unit"])
        p("")
        p("In the process, offscreen platform (Google Benchmark, median of repetitions)")
        for name, (t, unit) in medians.items():
            p(f"  {name:44s}{t:10.1f} {unit}")
        for a, b in (
            ("BM_MainWindow_Construct", "BM_BareWindow_Construct"),
            ("BM_MainWindow_ShowFirstPaint", "BM_BareWindow_ShowFirstPaint"),
            ("BM_WindowIcon_SevenSizesByFile", "BM_WindowIcon_FiveSizes"),
        ):
            if a in medians and b in medians:
                p(f"  ratio {a} / {b}: {medians[a][0] / medians[b][0]:.2f}")

    if starts or idles or clocks or counted:
        p("")
        p("Targets")
    if starts:
        s = lambda key, name: median(data[("start", name)][key])
        start_ratio = s("map_ms", "limaris") / s("map_ms", "bare")
        frame_ratio = s("paint_ms", "limaris") / s("paint_ms", "bare")
        mem_ratio = s("hwm_kb", "limaris") / s("hwm_kb", "bare")
        p(
            f"  window mapped within {TARGET_START:.2f} of bare: {start_ratio:.3f} "
            f"{verdict(start_ratio <= TARGET_START)}"
        )
        p(
            f"  first frame within {TARGET_START:.2f} of bare: {frame_ratio:.3f} "
            f"{verdict(frame_ratio <= TARGET_START)}"
        )
        p(
            f"  peak memory within {TARGET_MEMORY:.2f} of bare: {mem_ratio:.3f} "
            f"{verdict(mem_ratio <= TARGET_MEMORY)}"
        )
    if idles:
        i = lambda name: median(data[("idle", name)]["idle_cpu_ms_sched"])
        idle_ratio = i("limaris") / i("bare")
        p(
            f"  idle CPU within {TARGET_IDLE:.0f}x of bare: {idle_ratio:.2f} "
            f"{verdict(idle_ratio <= TARGET_IDLE)}"
        )
    if counted:
        c = lambda key, name: median(data[("instructions", name)][key])
        all_ratio = c("total", "limaris") / c("total", "bare")
        main_ratio = c("main", "limaris") / c("main", "bare")
        p(
            f"  instructions to the first frame within {TARGET_INSTRUCTIONS:.2f} of bare: "
            f"{all_ratio:.3f} {verdict(all_ratio <= TARGET_INSTRUCTIONS)} (main thread: "
            f"{main_ratio:.3f} {verdict(main_ratio <= TARGET_INSTRUCTIONS)})"
        )
    for name in clocks:
        loss = median(data[("clock", name)]["lost_per_45min_s"])
        p(
            f"  clock loses at most {TARGET_CLOCK_LOSS:.0f} s per 45 min with a busy core: "
            f"{loss:.3f} s {verdict(abs(loss) <= TARGET_CLOCK_LOSS)}"
        )
    print("\n".join(out))


if __name__ == "__main__":
    main()
