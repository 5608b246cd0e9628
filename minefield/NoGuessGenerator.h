// Places the mines of a board so that the solver, starting from the first
// click, opens every safe cell without a guess.
//
// The mines go at random anywhere but the clicked cell and its neighbours;
// the click is opened and the solver deduces as far as it can. Where it is
// stuck, one mine at a time changes place between the frontier and the
// cells no number sees yet (see moveOneMine), and the solver goes on. Only
// unknown cells change, so everything open stays as it is and the solver
// resumes where it stopped; the mine count never changes and no cell is ever
// barred from holding a mine. The moves aim at boards like those drawn at
// random that needed none: they favour neither the frontier nor the cells
// behind it, and a moved mine lands among no more mines than it left
// wherever it can. When proven mines wall the open region off from the
// unknown cells, or moves keep opening nothing, one of the proven mines
// moves instead.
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
        int moves = 0;     // mines moved where the solver was stuck
        int replays = 0;   // fresh solves from the click
        int restarts = 0;  // new random placements
    };

    // The board holds min(mineCount, cells outside the click's 3 × 3) mines.
    NoGuessGenerator(int rows, int columns, int mineCount, int startRow, int startColumn);

    // Draws every random choice from `random`, so a seed replays a board.
    Result generate(std::mt19937& random, const Budget& budget);

    int minesPlaced() const { return mineCount_; }

private:
    // The unknown cells, by whether they hold a mine and whether an opened
    // number sees them.
    struct UnknownCells {
        std::vector<int> minedSeen;
        std::vector<int> freeSeen;
        std::vector<int> minedUnseen;
        std::vector<int> freeUnseen;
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
    bool touchesOpen(const Solver& solver, int cell) const;
    UnknownCells sortUnknownCells(const Solver& solver) const;
    int minedNeighbours(int cell, int ignoring) const;
    int landingFor(int mine, const std::vector<int>& candidates, std::mt19937& random) const;
    bool moveOneMine(Solver& solver, std::mt19937& random);
    bool breachWall(const Solver& solver, std::mt19937& random);
    void setMine(Solver& solver, int cell, bool mine);

    BoardGeometry geometry_;
    int mineCount_;
    int start_;
    std::vector<std::uint8_t> mines_;
};
