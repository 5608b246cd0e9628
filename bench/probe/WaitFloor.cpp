// The CPU a windowed SDL program spends when it does nothing but wait for
// events: it opens a window like the game's, shows it once, then blocks in
// SDL_WaitEvent until a timer ends the wait. This is the true floor under
// any game that sleeps when nothing is due. Prints one line:
// cpu_percent=<percent of a core>, over the wait alone.
//
// Usage: zandorel_wait_floor SECONDS
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 700;

// Nanoseconds on a CPU, summed over this process's threads (SDL has some).
long long cpuNanoseconds() {
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0;
        if (schedstat >> onCpu) total += onCpu;
    }
    return total;
}

Uint32 endWait(Uint32 /*interval*/, void* /*unused*/) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "zandorel_wait_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("zandorel_wait_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
    SDL_Surface* screen = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (screen == nullptr) {
        std::fprintf(stderr, "zandorel_wait_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {}

    const long long cpuBefore = cpuNanoseconds();
    const Clock::time_point start = Clock::now();
    SDL_AddTimer(static_cast<Uint32>(seconds * 1000.0), endWait, nullptr);
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
    const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    std::printf("cpu_percent=%.3f\n", 100.0 * static_cast<double>(cpuNanoseconds() - cpuBefore) / wallNs);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
