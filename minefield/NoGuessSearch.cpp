/*
 * Starts a NoGuessGenerator on a jthread and passes its Result back through a promise, so the
 * caller polls a future instead of blocking on the search.
 */
#include "minefield/NoGuessSearch.h"

#include <random>
#include <utility>

NoGuessSearch::NoGuessSearch(const Setup& setup) {
    std::promise<NoGuessGenerator::Result> promise;
    result_ = promise.get_future();
    // The deadline is fixed here, before the thread starts, so thread start-up counts against the
    // limit too.
    const auto deadline = std::chrono::steady_clock::now() + setup.timeLimit;
    worker_ = std::jthread([setup, deadline, promise = std::move(promise)](std::stop_token stop) mutable {
        std::mt19937 random(setup.seed);
        NoGuessGenerator generator(setup.rows, setup.columns, setup.mineCount, setup.startRow, setup.startColumn);
        promise.set_value(generator.generate(random, {deadline, std::move(stop)}));
    });
}

bool NoGuessSearch::finished() const { return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

NoGuessGenerator::Result NoGuessSearch::takeResult() { return result_.get(); }
