/* Starts a program and reports when its window's pixels became final, and its peak memory:
 *     first_pixels [-q quiet ms] [-t timeout ms] [-v] program [arguments...]
 * The X server's Damage extension reports every drawing into the screen, stamped with the
 * server's clock; the program's pixels are final at the last report before the screen stays
 * quiet for the quiet time. Nothing is polled, so watching costs the measured program nothing.
 * Prints: ms=<start to final pixels> rss_kb=<peak resident memory> draws=<reports> shown=<0|1>
 * (shown: the screen at the end differs from the screen before the start). */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* The server's clock now: the time stamp of a property change on our own window. */
static Time ServerTime(Display* dpy, Window own) {
    Atom atom = XInternAtom(dpy, "FIRST_PIXELS_CLOCK", False);
    unsigned char byte = 0;
    XChangeProperty(dpy, own, atom, XA_INTEGER, 8, PropModeReplace, &byte, 1);
    XEvent event;
    XWindowEvent(dpy, own, PropertyChangeMask, &event);
    return event.xproperty.time;
}

static XImage* GrabScreen(Display* dpy, Window root) {
    XWindowAttributes a;
    XGetWindowAttributes(dpy, root, &a);
    return XGetImage(dpy, root, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
}

static int SameImage(const XImage* a, const XImage* b) {
    return a && b && a->height == b->height && a->bytes_per_line == b->bytes_per_line &&
           memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

int main(int argc, char** argv) {
    int quietMs = 1000, timeoutMs = 20000, verbose = 0, opt;
    while ((opt = getopt(argc, argv, "+q:t:v")) != -1) {
        if (opt == 'q')
            quietMs = atoi(optarg);
        else if (opt == 't')
            timeoutMs = atoi(optarg);
        else if (opt == 'v')
            verbose = 1;
        else
            return 2;
    }
    if (optind >= argc) {
        fprintf(stderr,
                "usage: first_pixels [-q quiet ms] [-t timeout ms] [-v] program [arguments...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    int damageEvent, damageError;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fprintf(stderr, "first_pixels: no X display with the Damage extension\n");
        return 2;
    }
    Window root = DefaultRootWindow(dpy);
    Window own = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0); /* never mapped */
    XSelectInput(dpy, own, PropertyChangeMask);
    Damage damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
    XSync(dpy, False);
    /* The screen settles first: a window that just closed may still be repainted over. */
    for (double quiet = Now(), begun = quiet; Now() - quiet < 200 && Now() - begun < 3000;) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            XDamageSubtract(dpy, damage, None, None);
            quiet = Now();
        }
        struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 20);
    }
    XImage* before = GrabScreen(dpy, root);

    const Time start = ServerTime(dpy, own);
    pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(dpy));
        execvp(argv[optind], argv + optind);
        _exit(127);
    }
    Time last = start;
    int draws = 0, status = 0;
    const double begun = Now();
    double quietSince = Now();
    for (;;) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != damageEvent + XDamageNotify) continue;
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&event;
            XDamageSubtract(dpy, damage, None, None);
            if ((int32_t)(uint32_t)(d->timestamp - start) < 0)
                continue; /* drawn before the start */
            last = d->timestamp;
            ++draws;
            quietSince = Now();
            if (verbose) fprintf(stderr, "draw at %u ms\n", (uint32_t)(last - start));
        }
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "first_pixels: %s ended before its window settled\n", argv[optind]);
            return 1;
        }
        const double now = Now();
        if (draws > 0 && now - quietSince >= quietMs) break;
        if (now - begun >= timeoutMs) {
            fprintf(stderr, "first_pixels: the screen did not settle in %d ms\n", timeoutMs);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return 1;
        }
        XFlush(dpy);
        struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 50);
    }
    XImage* after = GrabScreen(dpy, root);
    const int shown = !SameImage(before, after);

    struct rusage usage;
    kill(child, SIGKILL);
    wait4(child, &status, 0, &usage);
    printf("ms=%u rss_kb=%ld draws=%d shown=%d\n", (uint32_t)(last - start), usage.ru_maxrss, draws,
           shown);
    return 0;
}
