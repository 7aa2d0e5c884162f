/* Starts a program and watches the X server for its windows: prints the seconds from the exec to
 * the first window mapped (the splash, about 300 x 300), from that window's unmapping to the
 * first window wider and taller than 400 pixels mapped (the main window), then asks the program to close and waits for it.
 * Usage: startup-watch PROGRAM [ARGS...]   Output: "splash S" and "main S" lines; exit 1 on a timeout. */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    double t0 = Now();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    double tSplash = -1, tUnmap = -1, tMain = -1;
    Window splash = 0, mainWnd = 0;
    while (tMain < 0 && Now() - t0 < 30) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(d, e.xmap.window, &a)) continue;
                if (!splash) {
                    splash = e.xmap.window;
                    tSplash = Now();
                } else if (tUnmap >= 0 && a.width > 400 && a.height > 400) {
                    mainWnd = e.xmap.window;
                    tMain = Now();
                }
            } else if (e.type == UnmapNotify && e.xunmap.window == splash && tUnmap < 0) {
                tUnmap = Now();
            } else if (e.type == DestroyNotify && e.xdestroywindow.window == splash && tUnmap < 0) {
                tUnmap = Now();
            }
        }
        usleep(500);
    }
    if (tMain >= 0) {
        printf("splash %.3f\nmain %.3f\n", tSplash - t0, tMain - tUnmap);
        fflush(stdout);
        /* Closed as the close box does, so the program writes its settings and exits. */
        Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), del = XInternAtom(d, "WM_DELETE_WINDOW", False);
        XEvent ev = {0};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = mainWnd;
        ev.xclient.message_type = protocols;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = (long)del;
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, mainWnd, False, NoEventMask, &ev);
        XFlush(d);
    }
    for (int i = 0; i < 100; i++) {
        if (waitpid(pid, NULL, WNOHANG) == pid) return tMain >= 0 ? 0 : 1;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    return tMain >= 0 ? 0 : 1;
}
