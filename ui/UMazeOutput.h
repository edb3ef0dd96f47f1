// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "OutputTarget.h"
#include "TMazeSession.h"
#include "UMazeView.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QPrinter;

// What the window's copy, save and print commands make of the maze shown.
// None of them changes the window's maze or draws from its random source.

// labyrinth-<seed>-<rows>x<cols>.png: the first format the save dialog offers.
QString MazeFileName(const TMazeSession& Session);

// The folder the save and print dialogs propose, by one rule: the working
// folder when it lies in the home folder, else the home folder, so that a
// window started from a desktop menu (working folder /) proposes a folder the
// user may write.
QString ProposedFolder();

// "labyrinth-cli --seed S --rows R --cols C  # Labyrinth R × C", the text
// that goes with a copy: pasted into a shell, the command rebuilds the maze
// shown, start and goal where they are, and the rest is a comment.
QString RebuildLine(const TMazeSession& Session);

// The picture exactly as a PNG export of the scene holds it.
QImage MazeImage(const TBoardScene& Scene);

// The maze as it goes on paper: no trail, no route, unless Solved asks for
// the route from start to goal, which is searched on the copy with the random
// source put back afterwards.
std::unique_ptr<TMazeSession> PaperCopy(const TMazeSession& Session, bool Solved);

// The maze on one page of the printer's paper, whatever its size, with its
// caption, then its answer key on a second page when WithSolution. The line
// for the user when the maze would be too narrow to follow on that paper
// (nothing is printed then) or the printer failed; empty when all went well.
std::string PrintMaze(QPrinter& Printer, const TMazeSession& Session, bool WithSolution);

// The save dialog's filters, one per format the window offers:
// "PNG-Bild (*.png)".
QStringList SaveFilters();

// Saves the maze to Path, in the format its extension names: .png the
// window's picture in Style, .svg the same as vector art, .pdf the maze and
// its answer key on the user's paper (as the command line's default). Written
// whole or not at all, and never waiting: a named pipe nothing reads is
// refused at once. The sentence for the user, in German (the system's reason
// as the system gives it), empty when all went well.
std::string SaveMaze(const std::string& Path, const TMazeSession& Session, const TBoardStyle& Style);

// What went wrong in writing, said in German.
std::string GermanWriteError(const TWriteError& Error);
