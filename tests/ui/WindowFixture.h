// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TMazeSession.h"
#include "UMakeMaze.h"
#include "UfrmMain.h"

#include <QImage>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

class TPaintBox;
class TRxSpinEdit;

// The maze a session makes for "Neues Labyrinth" when the random source
// stands at ClockSeed.
std::unique_ptr<TMazeSession> EngineMaze(std::uint32_t ClockSeed, std::int32_t Rows, std::int32_t Cols);

// Arrow key for a direction.
Qt::Key ArrowKey(TDirection Dir);

// A shown main window whose first maze comes from a known clock seed,
// driven through its widgets as a user would.
class WindowTest : public testing::Test {
protected:
    static constexpr std::uint32_t ClockSeed = 4021977;

    void SetUp() override { Open(ClockSeed); }
    void Open(std::uint32_t Seed);

    template <class T>
    T& Control(const char* Name) const
    {
        T* found = Window->findChild<T*>(Name);
        if (found == nullptr)
            throw std::runtime_error(std::string("no control ") + Name);
        return *found;
    }
    TPaintBox& Box() const;
    std::int64_t Presented() const;
    QImage Shown() const; // what the paint box shows, as its own paint draws it

    void Click(QWidget& Target) const;
    void PressSpinButton(TRxSpinEdit& Spin, bool Up) const;
    void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) const;
    void ReleaseOnBoard(Qt::MouseButton Button, int X, int Y) const;
    void Walk(TDirection Dir) const { Key(ArrowKey(Dir)); }

    // Top-left pixel of a cell's tile, as the board is laid out now.
    QPoint TileCorner(TCell Cell) const;
    std::int32_t Tile() const;

    std::unique_ptr<Tflabyr> Window;
};
