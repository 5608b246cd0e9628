// Starts a program and reports when its window appeared: milliseconds from
// just before the exec to the window being mapped, and to the first drawing
// into it that shows something (the X server's damage report, so nothing in
// the program is asked). A damage report after which the window is still
// all black does not count: the X server sometimes reports the whole window
// damaged as it maps it, with nothing drawn (seen when the machine is busy),
// and an empty buffer shown is no picture either.
// The program keeps running, its output going to our stderr; the caller
// measures it further and ends it.
//
// Usage: zandorel_window_probe WINDOW_NAME TIMEOUT_SEC PROGRAM [ARGS...]
// Prints one line: pid=<pid> window=<id> mapped_ms=<ms> drawn_ms=<ms>
// Exits 1 (and kills the program) when the window is not drawn in time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int BITS_PER_WORD_PIXEL = 32;

using Clock = std::chrono::steady_clock;

struct Sighting {
    Window window = None;
    std::optional<double> mappedMs;
    std::optional<double> drawnMs;
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The name as its bytes, whatever its type: a program running in a UTF-8
// locale names its window with UTF8_STRING, which XFetchName refuses.
std::string windowName(Display* display, Window window) {
    XTextProperty name{};
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return {};
    std::string result(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return result;
}

pid_t launch(char** argv, int xConnection) {
    fcntl(xConnection, F_SETFD, FD_CLOEXEC);
    const pid_t child = fork();
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // our stdout carries only the result line
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return child;
}

// Windows come and go while the probe looks at them: one may be gone before
// its name is fetched (BadWindow), or be one that cannot be drawn into, such
// as an input-only window, which DAMAGE refuses (BadMatch). Either way the
// window is simply not the one watched for; Xlib's default handler would end
// the probe instead.
int skipVanishedOrUndrawableWindow(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadMatch || error->error_code == BadDrawable) {
        return 0;
    }
    char text[256];
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "zandorel_window_probe: X error %s (request %d)\n", text, error->request_code);
    std::exit(2);
}

// Reads the window back: true when any pixel of it is not black.
bool showsSomething(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool found = false;
    if (image->bits_per_pixel == BITS_PER_WORD_PIXEL) {
        // Read straight from the rows: XGetPixel on every pixel of a whole
        // window keeps the probe away from its events for many milliseconds.
        const unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
        for (int y = 0; y < image->height && !found; ++y) {
            const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
            for (int x = 0; x < image->width && !found; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * sizeof pixel, sizeof pixel);
                found = (pixel & colour) != 0;
            }
        }
    } else {
        for (int y = 0; y < image->height && !found; ++y) {
            for (int x = 0; x < image->width && !found; ++x) found = XGetPixel(image, x, y) != 0;
        }
    }
    XDestroyImage(image);
    return found;
}

// Every new top-level window is watched for damage from its creation, so the
// first drawing cannot slip in between the map and the watch.
void handle(Display* display, const XEvent& event, int damageEvent, const std::string& wanted, Clock::time_point start,
            Sighting& sighting) {
    if (event.type == CreateNotify) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && !sighting.mappedMs) {
        if (windowName(display, event.xmap.window) == wanted) {
            sighting.mappedMs = msSince(start);
            sighting.window = event.xmap.window;
        }
    } else if (event.type == damageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const double reportedMs = msSince(start);
        // Re-armed before the read-back: a drawing that lands during it
        // is reported again instead of being subtracted with this one.
        XDamageSubtract(display, damage.damage, None, None);
        if (sighting.mappedMs && !sighting.drawnMs && damage.drawable == sighting.window) {
            if (showsSomething(display, sighting.window)) sighting.drawnMs = reportedMs;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WINDOW_NAME TIMEOUT_SEC PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const double timeoutMs = std::atof(argv[2]) * 1000.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "zandorel_window_probe: no X display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "zandorel_window_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(skipVanishedOrUndrawableWindow);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = launch(argv + 3, ConnectionNumber(display));
    Sighting sighting;
    while (!sighting.drawnMs && msSince(start) < timeoutMs) {
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        handle(display, event, damageEvent, wanted, start, sighting);
    }
    if (!sighting.drawnMs) {
        kill(child, SIGTERM);
        std::fprintf(stderr, "zandorel_window_probe: no window \"%s\" drawn within %s s\n", wanted.c_str(), argv[2]);
        return 1;
    }
    std::printf("pid=%d window=%lu mapped_ms=%.1f drawn_ms=%.1f\n", static_cast<int>(child), sighting.window,
                *sighting.mappedMs, *sighting.drawnMs);
    XCloseDisplay(display);
    return 0;
}
