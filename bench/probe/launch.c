// Starts a program and measures it from outside, as the operating system and the X server see it:
//   - the time from the moment before the process is spawned to the moment the X server maps its
//     top-level window of the given size (MapNotify, received as an event, not polled), and to the
//     first drawing into that window (the DAMAGE extension's first notification: the program's
//     first frame reaching the server);
//   - the peak resident memory once the window is up (VmHWM from /proc after a settling pause) and
//     at exit (ru_maxrss from wait4, the figure /usr/bin/time -v prints);
//   - optionally the CPU time the process uses over an idle interval, both from /proc/PID/stat
//     (utime+stime, in clock ticks) and summed over its threads from /proc/PID/task/*/schedstat
//     (nanoseconds on the CPU).
//
// Usage: launch [-w WIDTH] [-h HEIGHT] [-s SETTLE_MS] [-i IDLE_S] [-t TIMEOUT_S] [-k] [-O FILE]
//               -- PROGRAM ARG...
//   -k  keep the program running after the measurement and print its pid (the caller stops it).
//   -O  the program's standard output goes to FILE (by default to launch's standard error,
//       so that only the measurement reaches standard output).
// Prints one line of key=value pairs on stdout.
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

extern char** environ;

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void sleep_ms(double ms) {
    struct timespec ts = {(time_t)(ms / 1e3), (long)((ms - (time_t)(ms / 1e3) * 1e3) * 1e6)};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

static long status_kb(pid_t pid, const char* key) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    long value = -1;
    size_t n = strlen(key);
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, key, n) == 0 && line[n] == ':') {
            value = strtol(line + n + 1, NULL, 10);
            break;
        }
    }
    fclose(f);
    return value;
}

// utime+stime of the whole process, in clock ticks.
static long long stat_ticks(pid_t pid) {
    char path[64], buf[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    size_t len = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[len] = 0;
    char* p = strrchr(buf, ')');  // the command name may hold blanks
    if (!p) return -1;
    unsigned long long utime = 0, stime = 0;
    // Fields after the name: state(3) ... utime(14) stime(15).
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return (long long)(utime + stime);
}

// Nanoseconds on the CPU, summed over the live threads.
static long long schedstat_ns(pid_t pid) {
    char path[96];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* dir = opendir(path);
    if (!dir) return -1;
    long long total = 0;
    struct dirent* e;
    while ((e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
        FILE* f = fopen(path, "r");
        if (!f) continue;
        long long ns = 0;
        if (fscanf(f, "%lld", &ns) == 1) total += ns;
        fclose(f);
    }
    closedir(dir);
    return total;
}

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_NONE;
    free(r);
    return a;
}

static long window_pid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t net_wm_pid) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (r && xcb_get_property_value_length(r) == 4) pid = *(uint32_t*)xcb_get_property_value(r);
    free(r);
    return pid;
}

static int window_has_size(xcb_connection_t* c, xcb_window_t w, int width, int height) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
    int ok = g && g->width == width && g->height == height;
    free(g);
    return ok;
}

// The DAMAGE extension by hand: only the core xcb headers are at hand.
static xcb_extension_t damage_extension = {"DAMAGE", 0};
static uint8_t damage_first_event;

static int damage_init(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &damage_extension);
    if (!ext || !ext->present) return 0;
    damage_first_event = ext->first_event;
    struct {
        uint8_t major, minor;
        uint16_t length;
        uint32_t client_major, client_minor;
    } req = {0, 0, 0, 1, 1};
    struct iovec parts[2] = {{&req, sizeof req}, {0, 0}};
    xcb_protocol_request_t proto = {1, &damage_extension, 0 /* QueryVersion */, 0};
    unsigned int seq = xcb_send_request(c, XCB_REQUEST_CHECKED, parts, &proto);
    xcb_generic_error_t* err = NULL;
    free(xcb_wait_for_reply(c, seq, &err));
    free(err);
    return err == NULL;
}

static void damage_watch(xcb_connection_t* c, xcb_window_t w) {
    struct {
        uint8_t major, minor;
        uint16_t length;
        uint32_t damage, drawable;
        uint8_t level, pad[3];
    } req = {0, 0, 0, xcb_generate_id(c), w, 3 /* report NonEmpty: once */, {0, 0, 0}};
    struct iovec parts[2] = {{&req, sizeof req}, {0, 0}};
    xcb_protocol_request_t proto = {1, &damage_extension, 1 /* Create */, 1};
    xcb_send_request(c, 0, parts, &proto);
}

#define MAX_WATCHED 64

static void usage(void) {
    fprintf(stderr,
            "usage: launch [-w W] [-h H] [-s SETTLE_MS] [-i IDLE_S] [-t TIMEOUT_S] [-k] [-O FILE] "
            "-- PROGRAM ARG...\n");
    exit(2);
}

int main(int argc, char** argv) {
    int width = 498, height = 368, keep = 0;
    const char* child_out = NULL;
    double settle_ms = 1000, idle_s = 0, timeout_s = 30;
    int opt;
    while ((opt = getopt(argc, argv, "w:h:s:i:t:kO:")) != -1) {
        switch (opt) {
            case 'w':
                width = atoi(optarg);
                break;
            case 'h':
                height = atoi(optarg);
                break;
            case 's':
                settle_ms = atof(optarg);
                break;
            case 'i':
                idle_s = atof(optarg);
                break;
            case 't':
                timeout_s = atof(optarg);
                break;
            case 'k':
                keep = 1;
                break;
            case 'O':
                child_out = optarg;
                break;
            default:
                usage();
        }
    }
    if (optind >= argc) usage();

    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "launch: cannot open the display\n");
        return 1;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_atom_t net_wm_pid = atom(c, "_NET_WM_PID");
    // Every new top-level window is announced by CreateNotify on the root; its own MapNotify then
    // reaches us through StructureNotify on it, wherever the window manager reparents it.
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const int have_damage = damage_init(c);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));  // the selection is in force

    pid_t pid;
    const double t0 = now_ms();
    // The program may report its own phases against the same clock.
    char t0_ns[32];
    snprintf(t0_ns, sizeof t0_ns, "%.0f", t0 * 1e6);
    setenv("LAUNCH_T0_NS", t0_ns, 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (child_out)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, child_out,
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    fflush(stdout);
    if (posix_spawnp(&pid, argv[optind], &actions, NULL, argv + optind, environ) != 0) {
        perror("launch: spawn");
        return 1;
    }

    double t_create = -1, t_map = -1;
    xcb_window_t watched[MAX_WATCHED];
    double first_damage[MAX_WATCHED];
    int n_watched = 0;
    xcb_window_t found = XCB_NONE;
    const int fd = xcb_get_file_descriptor(c);
    while (found == XCB_NONE) {
        xcb_generic_event_t* ev;
        while (found == XCB_NONE && (ev = xcb_poll_for_event(c))) {
            const double t = now_ms();
            switch (ev->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    xcb_create_notify_event_t* e = (xcb_create_notify_event_t*)ev;
                    if (e->width == width && e->height == height) {
                        if (t_create < 0) t_create = t;
                        if (have_damage && n_watched < MAX_WATCHED) {
                            damage_watch(c, e->window);
                            watched[n_watched] = e->window;
                            first_damage[n_watched++] = -1;
                        }
                    }
                    uint32_t m = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &m);
                    // Mapped before our selection took effect?
                    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                        c, xcb_get_window_attributes(c, e->window), NULL);
                    if (a && a->map_state != XCB_MAP_STATE_UNMAPPED &&
                        window_has_size(c, e->window, width, height) &&
                        window_pid(c, e->window, net_wm_pid) == pid) {
                        found = e->window;
                        t_map = now_ms();
                    }
                    free(a);
                    break;
                }
                case XCB_MAP_NOTIFY: {
                    xcb_map_notify_event_t* e = (xcb_map_notify_event_t*)ev;
                    if (window_has_size(c, e->window, width, height) &&
                        window_pid(c, e->window, net_wm_pid) == pid) {
                        found = e->window;
                        t_map = t;
                    }
                    break;
                }
                default:
                    if (have_damage && (ev->response_type & 0x7f) == damage_first_event) {
                        const xcb_window_t drawable = *(uint32_t*)((char*)ev + 4);
                        for (int i = 0; i < n_watched; ++i)
                            if (watched[i] == drawable && first_damage[i] < 0) first_damage[i] = t;
                    }
                    break;
            }
            free(ev);
        }
        if (found != XCB_NONE) break;
        if (xcb_connection_has_error(c)) {
            fprintf(stderr, "launch: lost the display\n");
            kill(pid, SIGKILL);
            return 1;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "launch: %s ended before its window was mapped\n", argv[optind]);
            return 1;
        }
        if (now_ms() - t0 > timeout_s * 1e3) {
            fprintf(stderr, "launch: no %dx%d window of %s within %.0f s\n", width, height,
                    argv[optind], timeout_s);
            kill(pid, SIGKILL);
            waitpid(pid, NULL, 0);
            return 1;
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 50);
    }

    // The first frame: wait for the first drawing into the found window.
    double t_paint = -1;
    int slot = -1;
    for (int i = 0; i < n_watched; ++i)
        if (watched[i] == found) slot = i;
    while (slot >= 0 && first_damage[slot] < 0 && now_ms() - t0 < timeout_s * 1e3) {
        xcb_generic_event_t* ev;
        while ((ev = xcb_poll_for_event(c))) {
            const double t = now_ms();
            if ((ev->response_type & 0x7f) == damage_first_event &&
                *(uint32_t*)((char*)ev + 4) == found && first_damage[slot] < 0)
                first_damage[slot] = t;
            free(ev);
        }
        if (first_damage[slot] >= 0 || xcb_connection_has_error(c)) break;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 50);
    }
    if (slot >= 0) t_paint = first_damage[slot];
    printf("pid=%d map_ms=%.3f paint_ms=%.3f create_ms=%.3f", (int)pid, t_map - t0,
           t_paint < 0 ? -1.0 : t_paint - t0, t_create < 0 ? -1.0 : t_create - t0);
    sleep_ms(settle_ms);
    printf(" hwm_kb=%ld rss_kb=%ld", status_kb(pid, "VmHWM"), status_kb(pid, "VmRSS"));
    if (idle_s > 0) {
        const long long ticks0 = stat_ticks(pid), ns0 = schedstat_ns(pid);
        const double i0 = now_ms();
        sleep_ms(idle_s * 1e3);
        const long long ticks1 = stat_ticks(pid), ns1 = schedstat_ns(pid);
        const double i1 = now_ms();
        const long hz = sysconf(_SC_CLK_TCK);
        printf(" idle_s=%.3f idle_cpu_ms_stat=%.1f idle_cpu_ms_sched=%.3f", (i1 - i0) / 1e3,
               (ticks1 - ticks0) * 1e3 / hz, (ns1 - ns0) / 1e6);
    }
    if (keep) {
        printf("\n");
        return 0;
    }
    kill(pid, SIGTERM);
    int status;
    struct rusage ru;
    if (wait4(pid, &status, 0, &ru) == pid)
        printf(" maxrss_kb=%ld cpu_total_ms=%.1f", ru.ru_maxrss,
               (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
                   (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3);
    printf("\n");
    xcb_disconnect(c);
    return 0;
}
