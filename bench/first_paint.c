/* Starts a command and reports, in milliseconds from the start, when its top-level window of the
 * given name was mapped and when its pixels were first painted on the screen; then ends it.
 *
 * "Painted" means that sample pixels of the window (near its top-left corner, at its centre and
 * near its bottom-right corner) all differ from the unpainted colour, the root window's colour
 * under `Xvfb -br` (black) unless -b says otherwise. A window whose X background is None shows the
 * root's pixels until its client draws, so this is the moment the first frame reached the screen.
 *
 * Usage: first_paint [-b RRGGBB] [-t SECONDS] NAME -- COMMAND [ARGS...]
 * Prints "map_ms paint_ms" on one line. The window's process (_NET_WM_PID) then gets SIGTERM, so a
 * wrapper such as /usr/bin/time -v still reports on it; exit status 0, or 1 on a timeout.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignore_errors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0; /* a window may vanish between its event and our query */
}

/* The window's UTF-8 _NET_WM_NAME, else its WM_NAME; the caller frees it. */
static char* window_name(Display* d, Window w)
{
    Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(d, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &n, &after, &data) ==
            Success &&
        data && type == utf8) {
        char* s = strndup((const char*)data, n);
        XFree(data);
        return s;
    }
    if (data)
        XFree(data);
    char* name = NULL;
    if (XFetchName(d, w, &name) && name) {
        char* s = strdup(name);
        XFree(name);
        return s;
    }
    return NULL;
}

static pid_t window_pid(Display* d, Window w)
{
    Atom net_wm_pid = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    pid_t pid = 0;
    if (XGetWindowProperty(d, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data && n == 1 && format == 32)
        pid = (pid_t)(*(unsigned long*)data);
    if (data)
        XFree(data);
    return pid;
}

/* True when every sample pixel of the window differs from the unpainted colour. */
static int painted(Display* d, Window w, unsigned long unpainted)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 9 || a.height < 9)
        return 0;
    const int xs[3] = {4, a.width / 2, a.width - 5};
    const int ys[3] = {4, a.height / 2, a.height - 5};
    for (int i = 0; i < 3; ++i) {
        XImage* img = XGetImage(d, w, xs[i], ys[i], 1, 1, AllPlanes, ZPixmap);
        if (!img)
            return 0;
        const unsigned long p = XGetPixel(img, 0, 0) & 0xffffff;
        XDestroyImage(img);
        if (p == unpainted)
            return 0;
    }
    return 1;
}

static void usage(void)
{
    fprintf(stderr, "usage: first_paint [-b RRGGBB] [-t SECONDS] NAME -- COMMAND [ARGS...]\n");
    exit(2);
}

int main(int argc, char** argv)
{
    unsigned long unpainted = 0x000000;
    double timeout_s = 20;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && strcmp(argv[i], "--") != 0; i += 2) {
        if (i + 1 >= argc)
            usage();
        if (strcmp(argv[i], "-b") == 0)
            unpainted = strtoul(argv[i + 1], NULL, 16);
        else if (strcmp(argv[i], "-t") == 0)
            timeout_s = atof(argv[i + 1]);
        else
            usage();
    }
    if (i + 2 >= argc || strcmp(argv[i + 1], "--") != 0)
        usage();
    const char* name = argv[i];
    char** command = argv + i + 2;

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first_paint: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False); /* listening before the command starts, so its map cannot be missed */

    const double t0 = now_ms();
    pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(d));
        execvp(command[0], command);
        perror(command[0]);
        _exit(127);
    }

    Window target = 0;
    double map_ms = -1, paint_ms = -1;
    const int fd = ConnectionNumber(d);
    while (paint_ms < 0) {
        const double elapsed = now_ms() - t0;
        if (elapsed > timeout_s * 1e3)
            break;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (target || e.type != MapNotify || e.xmap.event != root)
                continue;
            char* n = window_name(d, e.xmap.window);
            if (n && strcmp(n, name) == 0) {
                target = e.xmap.window;
                map_ms = now_ms() - t0;
            }
            free(n);
        }
        if (target) {
            if (painted(d, target, unpainted)) {
                paint_ms = now_ms() - t0;
                break;
            }
            struct timespec pause = {0, 100000}; /* 0.1 ms between looks */
            nanosleep(&pause, NULL);
        } else {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd, &fds);
            struct timeval tv = {0, 10000};
            select(fd + 1, &fds, NULL, NULL, &tv);
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "first_paint: the command ended before its window was painted\n");
            XCloseDisplay(d);
            return 1;
        }
    }

    const pid_t owner = target ? window_pid(d, target) : 0;
    kill(owner > 0 ? owner : child, SIGTERM);
    XCloseDisplay(d);
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (paint_ms < 0) {
        fprintf(stderr, "first_paint: no painted window named \"%s\" within %g s\n", name, timeout_s);
        return 1;
    }
    printf("%.2f %.2f\n", map_ms, paint_ms);
    return 0;
}
