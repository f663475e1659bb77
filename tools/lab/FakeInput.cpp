/*
 * Sends pointer and key events through the XTest extension, over a connection to the display that
 * the constructor opens and the destructor closes. A caller can find a program's window by its
 * process id, then use the corner found to work out where on the screen to move and press. Each
 * sending method reads the clock before it queues its event and flushes at once, so the time
 * returned is never later than the sending.
 */
#include "lab/FakeInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <vector>

namespace {

::Display* open(void* display) {
    // The header keeps the connection as a void pointer and so needs no Xlib include; this turns
    // it back.
    return static_cast<::Display*>(display);
}

// The window of the program with that id, among this one and those under it, or none.
Window windowOf(::Display* display, Window window, Atom pidAtom, unsigned long processId) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    // The call also succeeds for a window without the property, leaving value null, hence the
    // second test. Xlib hands back items of format 32 as unsigned longs even where a long has 64
    // bits, which is why the value is read as one.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &value) ==
            Success &&
        value) {
        const bool found =
            type == XA_CARDINAL && format == 32 && count == 1 && *reinterpret_cast<unsigned long*>(value) == processId;
        XFree(value);
        if (found) return window;
    }
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &childCount)) return None;
    // Copied so that Xlib's array can be freed before the search goes deeper, as the loop may
    // return early. No children gives an empty list.
    const std::vector<Window> under(children, children + childCount);
    if (children) XFree(children);
    for (const Window child : under) {
        if (const Window found = windowOf(display, child, pidAtom, processId)) return found;
    }
    return None;
}

}  // namespace

FakeInput::FakeInput(const std::string& name) : display(XOpenDisplay(name.c_str())) {
    if (!display) throw std::runtime_error("Cannot open the display " + name);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(open(display), &event, &error, &major, &minor)) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        XCloseDisplay(open(display));
        throw std::runtime_error("The display " + name + " cannot fake input");
    }
}

FakeInput::~FakeInput() {
    XCloseDisplay(open(display));
}

bool FakeInput::findWindowOf(int processId, int& x, int& y) {
    ::Display* const shown = open(display);
    const Window root = DefaultRootWindow(shown);
    const Window window =
        windowOf(shown, root, XInternAtom(shown, "_NET_WM_PID", False), static_cast<unsigned long>(processId));
    if (!window) return false;
    XWindowAttributes attributes{};
    // A window can exist before it is mapped; until it and its ancestors are, the answer is false
    // and x and y stay as they were.
    if (!XGetWindowAttributes(shown, window, &attributes) || attributes.map_state != IsViewable) return false;
    Window child = None;
    // The window's own attributes give its position within its parent, which may be a window
    // manager's frame, so its corner is translated to the root window.
    return XTranslateCoordinates(shown, window, root, 0, 0, &x, &y, &child);
}

std::chrono::steady_clock::time_point FakeInput::move(int x, int y) {
    const auto now = std::chrono::steady_clock::now();
    // The last argument is a delay in milliseconds; CurrentTime is 0, so there is none.
    XTestFakeMotionEvent(open(display), DefaultScreen(open(display)), x, y, CurrentTime);
    // Xlib buffers requests, and without the flush the event could wait here until some later
    // call.
    XFlush(open(display));
    return now;
}

// The button stays down until release() is called, so moves in between make a drag.
std::chrono::steady_clock::time_point FakeInput::press() {
    const auto now = std::chrono::steady_clock::now();
    XTestFakeButtonEvent(open(display), Button1, True, CurrentTime);
    XFlush(open(display));
    return now;
}

std::chrono::steady_clock::time_point FakeInput::release() {
    const auto now = std::chrono::steady_clock::now();
    XTestFakeButtonEvent(open(display), Button1, False, CurrentTime);
    XFlush(open(display));
    return now;
}

std::chrono::steady_clock::time_point FakeInput::escape() {
    ::Display* const shown = open(display);
    const auto now = std::chrono::steady_clock::now();
    // XTest takes key codes, which depend on the keyboard's layout, so the symbol is looked up.
    const KeyCode key = XKeysymToKeycode(shown, XK_Escape);
    XTestFakeKeyEvent(shown, key, True, CurrentTime);
    XTestFakeKeyEvent(shown, key, False, CurrentTime);
    XFlush(shown);
    return now;
}
