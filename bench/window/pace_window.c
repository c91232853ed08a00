/* Moves the pointer over a window, or resizes it, at a steady rate, for the window benchmark:
 *     pace_window move|resize <window id> <steps a second> <seconds>
 * move: the pointer sweeps the window's first 800 x 600 pixels in rows 37 px apart, 12 px a
 * step, moved through the XTEST extension, so that the server makes the events of a real mouse.
 * resize: the window grows and shrinks in 8 x 6 px steps between 800 x 600 and 1120 x 840. Steps
 * keep to a fixed schedule, so the time each one takes does not slow the rate; a step missed under
 * load is skipped, never made up in a burst. Prints the steps a second reached. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Seconds(const struct timespec* t) { return t->tv_sec + t->tv_nsec / 1e9; }

static void Advance(struct timespec* t, long nanoseconds) {
    t->tv_nsec += nanoseconds;
    while (t->tv_nsec >= 1000000000L) {
        t->tv_nsec -= 1000000000L;
        ++t->tv_sec;
    }
}

int main(int argc, char** argv) {
    const int move = argc == 5 && strcmp(argv[1], "move") == 0;
    const int resize = argc == 5 && strcmp(argv[1], "resize") == 0;
    if (!move && !resize) {
        fprintf(stderr, "usage: pace_window move|resize <window id> <steps a second> <seconds>\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "pace_window: no X display\n");
        return 2;
    }
    const Window window = (Window)strtoul(argv[2], NULL, 0);
    const double rate = atof(argv[3]), seconds = atof(argv[4]);
    const long period = (long)(1e9 / rate);
    int originX = 0, originY = 0;
    Window child;
    XTranslateCoordinates(dpy, window, DefaultRootWindow(dpy), 0, 0, &originX, &originY, &child);
    const int total = (int)(rate * seconds);

    struct timespec start, next, now;
    clock_gettime(CLOCK_MONOTONIC, &start);
    next = start;
    int made = 0;
    for (int step = 0; step < total; ++step) {
        if (move) {
            const int perRow = (790 - 10 + 11) / 12, rows = (600 - 20 + 36) / 37;
            const int i = step % (perRow * rows);
            XTestFakeMotionEvent(dpy, DefaultScreen(dpy), originX + 10 + 12 * (i % perRow),
                                 originY + 20 + 37 * (i / perRow), CurrentTime);
        } else {
            const int i = step % 80, k = i <= 40 ? i : 80 - i;
            XResizeWindow(dpy, window, (unsigned)(800 + 8 * k), (unsigned)(600 + 6 * k));
        }
        XFlush(dpy);
        ++made;
        Advance(&next, period);
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (Seconds(&now) > Seconds(&next) + period / 1e9) {
            const int missed = (int)((Seconds(&now) - Seconds(&next)) * rate);
            step += missed; /* skipped, not made up */
            Advance(&next, period * (long)missed);
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    }
    XSync(dpy, False);
    clock_gettime(CLOCK_MONOTONIC, &now);
    printf("%.1f\n", made / (Seconds(&now) - Seconds(&start)));
    XCloseDisplay(dpy);
    return 0;
}
