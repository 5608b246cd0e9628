// Places the mines of a board so that the solver, starting from the first
// click, opens every safe cell without a guess.
//
// The mines go at random anywhere but the clicked cell and its neighbours;
// the click is opened and the solver deduces as far as it can. Where it is
// stuck, one number on the frontier is picked at random and made decisive by
// moving mines between its unknown neighbours and other unknown cells (see
// makeDecisive). Only unknown cells change, so everything open stays as it
// is and the solver resumes where it stopped; the mine count never changes
// and no cell is ever barred from holding a mine. When proven mines wall the
// open region off from the unknown cells, one of them moves instead.
//
// A move can change a number that an earlier deduction used, so a board the
// solver has opened is replayed by a fresh solver from the click; where the
// replay sticks, the moves go on from there. A board is only handed out once
// a replay has opened it whole. Moves that keep undoing each other (replays
// that stop getting further) start a new placement.
//
// The search stops at the budget's deadline or when its stop token is
// triggered and then reports failure: it never hands out a board it has not
// checked. It touches nothing but its own state and the random engine it is
// given, so it can run on a worker thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <stop_token>
#include <vector>

#include "minefield/BoardGeometry.h"
#include "minefield/Solver.h"

class NoGuessGenerator {
public:
    struct Budget {
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
        std::stop_token stop;
    };

    struct Result {
        bool noGuess = false;
        // One entry per cell, row by row, 1 for a mine; empty on failure.
        std::vector<std::uint8_t> mines;
        int moves = 0;     // stuck places made decisive
        int replays = 0;   // fresh solves from the click
        int restarts = 0;  // new random placements
    };

    // The board holds min(mineCount, cells outside the click's 3 × 3) mines.
    NoGuessGenerator(int rows, int columns, int mineCount, int startRow, int startColumn);

    // Draws every random choice from `random`, so a seed replays a board.
    Result generate(std::mt19937& random, const Budget& budget);

    int minesPlaced() const { return mineCount_; }

private:
    // The unknown cells that do not touch a given number, by whether they
    // hold a mine and whether they touch the opened region.
    struct UnknownCells {
        std::vector<int> freeNear;
        std::vector<int> freeFar;
        std::vector<int> minedNear;
        std::vector<int> minedFar;
    };

    std::size_t at(int cell) const { return static_cast<std::size_t>(cell); }
    bool isMine(int cell) const { return mines_[at(cell)] != 0; }
    static bool isUnknown(const Solver& solver, int cell);
    int numberAt(int cell) const;
    bool nearStart(int cell) const;

    void placeAtRandom(std::mt19937& random);
    // A fresh solver that opens the click and deduces as far as it can.
    std::unique_ptr<Solver> replay(const Budget& budget) const;
    void solveOn(Solver& solver, const Budget& budget) const;
    int pickStuckNumber(const Solver& solver, std::mt19937& random) const;
    UnknownCells unknownCellsAwayFrom(const Solver& solver, int number) const;
    bool makeDecisive(Solver& solver, std::mt19937& random);
    bool breachWall(const Solver& solver, std::mt19937& random);
    void setMine(Solver& solver, int cell, bool mine);

    BoardGeometry geometry_;
    int mineCount_;
    int start_;
    std::vector<std::uint8_t> mines_;
};
