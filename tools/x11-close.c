/* Asks a top-level window on screen to close, as a window manager's close box does: it sends the window
 * WM_DELETE_WINDOW. Usage: x11-close TITLE-PART. Exits 1 when no window's title holds the text. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static Window Find(Display* d, Window w, const char* part)
{
    char* name = NULL;
    XWindowAttributes attrs;
    /* Only a window on screen counts: a program keeps hidden windows of the same name. */
    if (XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable && XFetchName(d, w, &name) && name) {
        int hit = strstr(name, part) != NULL;
        XFree(name);
        if (hit) return w;
    } else if (name) {
        XFree(name);
    }
    Window root, parent, *kids = NULL;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
        for (unsigned int i = 0; i < n && !found; i++) found = Find(d, kids[i], part);
        if (kids) XFree(kids);
    }
    return found;
}

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    Window w = Find(d, DefaultRootWindow(d), argv[1]);
    if (!w) {
        XCloseDisplay(d);
        return 1;
    }
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}
