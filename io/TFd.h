// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include <unistd.h>

// One open file descriptor, closed when the holder goes away.
class TFd {
public:
    TFd() = default;
    explicit TFd(int Fd)
        : FFd(Fd)
    {
    }
    ~TFd() { Reset(); }
    TFd(TFd&& Other) noexcept
        : FFd(std::exchange(Other.FFd, -1))
    {
    }
    TFd& operator=(TFd&& Other) noexcept
    {
        if (this != &Other) {
            Reset();
            FFd = std::exchange(Other.FFd, -1);
        }
        return *this;
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

    int Get() const { return FFd; }
    explicit operator bool() const { return FFd >= 0; }

    // Closes now; the close's own result, for a file whose last write it may report.
    int Close() { return FFd >= 0 ? ::close(std::exchange(FFd, -1)) : 0; }
    void Reset() { (void)Close(); }

private:
    int FFd = -1;
};
