// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ShapeRules.h"

#include <cstdint>

// Where the floors of a maze lie in its pictures: in rows of Columns floors,
// the first floor top left, floor after floor to the right and then down;
// FloorGap units apart, each under a band that holds its title: at least
// FloorTitleBand units, and a share of a tall floor's height so that the
// title stays readable wherever the floor is. A maze of one floor is its
// floor alone, without a title.
inline constexpr double FloorGap = 1;
inline constexpr double FloorTitleBand = 1.5;
inline constexpr double FloorTitleShare = 1.0 / 12;

struct TFloorsLayout {
    TBounds Floor; // one floor's cells, as its shape lays them out
    std::int32_t Levels = 1;
    std::int32_t Columns = 1;

    // The height of a floor's title band.
    double Band() const;
    // What moves a floor's geometry to its place.
    TPoint Offset(std::int32_t Level) const;
    // Every floor with its title band.
    TBounds Bounds() const;
    // The band above floor Level that its title is written in.
    TBounds TitleBand(std::int32_t Level) const;
};

// The floors of a maze whose floors each fill Floor: as many floors a row
// as bring the whole nearest to a square, the wider of two as near.
TFloorsLayout FloorsLayout(const TBounds& Floor, std::int32_t Levels);
