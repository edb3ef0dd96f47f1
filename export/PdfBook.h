#pragma once

#include "UMazeView.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Mazes on paper: a vector PDF of puzzles, each with a caption naming its
// seed and size, optionally followed by their answer keys.

enum class TPaper { A4, Letter };

struct TBookLayout {
    TPaper Paper = TPaper::A4;
    std::int32_t PerPage = 1; // 1, 2, 4, 6, 9 or 12 mazes on a page
    bool Solutions = false;   // answer keys after the puzzles, on pages of their own
};

// The scene of maze Index (0 .. Count - 1), solved or not. The book asks for
// each maze once per part and draws it before asking for the next, so the
// source may rebuild every maze into one session.
using TBookSource = std::function<TBoardScene(std::int32_t Index, bool Solved)>;

// Called after each page with the pages done and the pages in all.
using TBookProgress = std::function<void(std::int32_t Done, std::int32_t Total)>;

// Writes Count mazes as a PDF to File. False when the file could not be
// written; nothing is reported on stderr.
bool WritePdfBook(std::FILE* File, std::int32_t Count, const TBookLayout& Layout, const TBookSource& Source,
                  const TBookProgress& Progress = {});
