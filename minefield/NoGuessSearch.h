// The no-guess generator run off the frame: the first click of a no-guess
// mission starts it on a worker thread and the board polls it once a frame,
// so the window keeps drawing while the search runs.
//
// The search gives up at its time limit and reports failure; destroying the
// search (the board left mid-search) asks the worker to stop and waits for
// it, which takes at most one solver step.
#pragma once

#include <chrono>
#include <future>
#include <thread>

#include "minefield/NoGuessGenerator.h"

class NoGuessSearch {
public:
    // Long enough for every preset on a slow machine, short enough that a
    // player waiting on the first click never wonders whether it was taken.
    static constexpr std::chrono::milliseconds TIME_LIMIT{1500};

    struct Setup {
        int rows = 0;
        int columns = 0;
        int mineCount = 0;
        int startRow = 0;
        int startColumn = 0;
        unsigned int seed = 0;
        std::chrono::milliseconds timeLimit = TIME_LIMIT;
    };

    explicit NoGuessSearch(const Setup& setup);
    NoGuessSearch(const NoGuessSearch&) = delete;
    NoGuessSearch& operator=(const NoGuessSearch&) = delete;

    bool finished() const;
    // Once finished; once only.
    NoGuessGenerator::Result takeResult();

private:
    std::future<NoGuessGenerator::Result> result_;
    // Last, so that it is stopped and joined before the rest goes.
    std::jthread worker_;
};
