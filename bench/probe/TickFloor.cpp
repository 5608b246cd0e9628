// The CPU a process spends only on waking up 60 times a second and going
// back to sleep: the floor under any game loop that ticks at 60 Hz on this
// machine. Prints one line: cpu_percent=<percent of a core>
//
// Usage: zandorel_tick_floor SECONDS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto TICK = std::chrono::microseconds(16667);

long long cpuNanoseconds() {
    std::ifstream schedstat("/proc/self/schedstat");
    long long onCpu = 0;
    schedstat >> onCpu;
    return onCpu;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
        return 2;
    }
    const auto duration = std::chrono::duration<double>(std::atof(argv[1]));
    const long long cpuBefore = cpuNanoseconds();
    const Clock::time_point start = Clock::now();
    for (Clock::time_point next = start + TICK; next - start < duration; next += TICK) {
        std::this_thread::sleep_until(next);
    }
    const double wallNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    std::printf("cpu_percent=%.3f\n", 100.0 * static_cast<double>(cpuNanoseconds() - cpuBefore) / wallNs);
    return 0;
}
