// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The texts of the window's control panel, in UTF-8, each once: the window
// shows them and the web page's German texts are these. A control's key is
// its object name in the window, and the page's element of the same id.

namespace WindowText {

inline constexpr const char* NewMaze = "Neues Labyrinth";
inline constexpr const char* SolveAtOnce = "sofort Lösen";
inline constexpr const char* Reset = "Zurücksetzen";
inline constexpr const char* Columns = "Spalten";
inline constexpr const char* Rows = "Zeilen";
inline constexpr const char* TileSize = "Zellengröße";
inline constexpr const char* Colors = "Farbeinstellung";
inline constexpr const char* BackgroundSwatch = "Farbe Hintergrund";
inline constexpr const char* PathSwatch = "Farbe Weg";
inline constexpr const char* GoalSwatch = "Farbe Ziel";
inline constexpr const char* StartSwatch = "Farbe Start";
inline constexpr const char* WallsSwatch = "Farbe Wände";
inline constexpr const char* FindPath = "Weg suchen";
inline constexpr const char* Help =
    "Ein linker Mausklick in das Labyrinth setzt den Startpunkt, ein rechter Mausklick den "
    "Zielpunkt.\n\nMit den vier Pfeiltasten kann ein Weg durch das Labyrinth gesucht werden.";

struct TKeyedText {
    std::string_view Key;
    const char* Text;
};

// Every text above under its control's object name, for a front end that
// looks them up by name.
inline constexpr std::array<TKeyedText, 14> ByControl{{
    {"D1", NewMaze},
    {"cb1", SolveAtOnce},
    {"D3", Reset},
    {"L8", Columns},
    {"L3", Rows},
    {"L2", TileSize},
    {"L4", Colors},
    {"P8", BackgroundSwatch},
    {"P10", PathSwatch},
    {"P5", GoalSwatch},
    {"P11", StartSwatch},
    {"P7", WallsSwatch},
    {"D2", FindPath},
    {"L1", Help},
}};

} // namespace WindowText
