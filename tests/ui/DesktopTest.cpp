// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on a real X server (Xvfb): how it reads under a dark
// palette, how it scales, where it opens, what the window manager is told,
// and that it leaves nothing behind.
#include "DesktopSupport.h"
#include "TTempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct TProbeShot {
    TProcessResult Run;
    std::map<std::string, QRect> Rects; // device pixels, screen coordinates
    double Dpr = 0;
    QImage Shot; // device pixels
};

TProbeShot ShootProbe(const TXServer& Server, const std::vector<std::string>& Args, TEnvChanges Env = {})
{
    const TTempDir scratch;
    const std::string shot = scratch.Path() + "/shot.png";
    TEnvChanges env = Server.Env();
    env["HOME"] = scratch.Path();
    env["XDG_CONFIG_HOME"] = scratch.Path();
    for (const auto& [name, value] : Env)
        env[name] = value;
    std::vector<std::string> argv{WINDOW_PROBE, "--shot", shot};
    argv.insert(argv.end(), Args.begin(), Args.end());
    TProbeShot result;
    result.Run = RunProcess(argv, WithEnvironment(env, 20000));
    result.Rects = ParseRects(result.Run.Out);
    std::istringstream(result.Run.Out.substr(result.Run.Out.find("dpr ") + 4)) >> result.Dpr;
    result.Shot.load(QString::fromStdString(shot));
    return result;
}

// Sets Xft.dpi on the server, where Qt reads the desktop's declared scale.
void SetXftDpi(const TXServer& Server, int Dpi)
{
    const TProcessResult set = RunProcess({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                                           "Xft.dpi:\t" + std::to_string(Dpi) + "\n"},
                                          WithEnvironment(Server.Env(), 5000));
    ASSERT_EQ(set.ExitCode, 0) << set.Err;
}

// Regression: under a dark palette the panel's labels were near-white on its
// light grey (1.1:1) and "Datei" white on the white menu bar (1.0:1).
TEST(DesktopWindow, TextsReadUnderAnyPalette)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"default palette", {}},
        {"dark palette", {"--dark"}},
    };
    const TXServer server(1280, 1024, false);
    ASSERT_TRUE(server.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TProbeShot probe = ShootProbe(server, c.args);
        ASSERT_EQ(probe.Run.ExitCode, 0) << probe.Run.Err;
        ASSERT_FALSE(probe.Shot.isNull());
        for (const char* part : {"L1", "L2", "L3", "L4", "L8", "menu"}) {
            ASSERT_TRUE(probe.Rects.count(part)) << part;
            const double contrast = TextContrast(probe.Shot, probe.Rects.at(part));
            EXPECT_GE(contrast, 4.5) << part;
        }
        // The panel keeps its light grey whatever the palette.
        const QRect panel = probe.Rects.at("panel");
        EXPECT_EQ(QColor(probe.Shot.pixel(panel.left() + 2, panel.bottom() - 2)), QColor(240, 240, 240));
    }
}

// Regression: Qt's scaling was switched off while the style and menu still
// scaled, so at 200 % the panel stayed small and its texts were cut.
TEST(DesktopWindow, AWholeScaleDrawsEveryPixelAsABlock)
{
    struct Case {
        const char* name;
        TEnvChanges env;
        int xftDpi; // 0: not declared
        double dpr;
        // Qt sizes point-size fonts (the menu bar's) by the declared dpi, so
        // they match the layout only where that is a whole multiple of 96,
        // or where the window falls back to a smaller scale, which draws the
        // 96 dpi window blown up.
        bool wholeDpi;
        QSize screen = {2048, 1400};
    };
    const Case cases[] = {
        {"QT_SCALE_FACTOR=2", {{"QT_SCALE_FACTOR", "2"}}, 0, 2, true},
        {"QT_SCALE_FACTOR=1.5 rounds up to 2", {{"QT_SCALE_FACTOR", "1.5"}}, 0, 2, true},
        {"QT_SCALE_FACTOR=1.3 rounds down to 1", {{"QT_SCALE_FACTOR", "1.3"}}, 0, 1, true},
        {"Xft.dpi 192", {}, 192, 2, true},
        {"Xft.dpi 144 rounds up to 2", {}, 144, 2, false},
        {"Xft.dpi 120 rounds down to 1", {}, 120, 1, false},
        // Regression: at 2 the window was 1904 x 1304 on a 1920 x 1080 screen.
        {"1920 x 1080 at Xft.dpi 144: 2 does not fit, 1 does", {}, 144, 1, true, {1920, 1080}},
        {"1920 x 1080 at Xft.dpi 192: 1", {}, 192, 1, true, {1920, 1080}},
        {"1920 x 1080 with QT_SCALE_FACTOR=2: 1", {{"QT_SCALE_FACTOR", "2"}}, 0, 1, true, {1920, 1080}},
        {"3840 x 2160 at Xft.dpi 192 keeps 2", {}, 192, 2, true, {3840, 2160}},
    };
    const TXServer base(2048, 1400, false);
    ASSERT_TRUE(base.Ready());
    const TProbeShot plain = ShootProbe(base, {});
    ASSERT_EQ(plain.Run.ExitCode, 0) << plain.Run.Err;
    ASSERT_EQ(plain.Dpr, 1.0);
    const QImage board = plain.Shot.copy(plain.Rects.at("box"));
    ASSERT_EQ(board.size(), QSize(780, 633));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TXServer server(c.screen.width(), c.screen.height(), false);
        ASSERT_TRUE(server.Ready());
        if (c.xftDpi != 0)
            SetXftDpi(server, c.xftDpi);
        const TProbeShot scaled = ShootProbe(server, {}, c.env);
        ASSERT_EQ(scaled.Run.ExitCode, 0) << scaled.Run.Err;
        ASSERT_EQ(scaled.Dpr, c.dpr);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(scaled.Rects.at("window")))
            << "the whole window is on the screen";
        // The layout is the same in logical pixels.
        const int n = static_cast<int>(c.dpr);
        for (const char* part : {"box", "panel", "L1", "L8", "menu"}) {
            if (c.wholeDpi || std::string(part) != "menu") {
                EXPECT_EQ(scaled.Rects.at(part).size(), plain.Rects.at(part).size() * n) << part;
            }
        }
        const QImage blown = scaled.Shot.copy(scaled.Rects.at("box"));
        ASSERT_EQ(blown.size(), board.size() * n);
        int wrong = 0;
        for (int y = 0; y < blown.height(); ++y)
            for (int x = 0; x < blown.width(); ++x)
                wrong += blown.pixel(x, y) != board.pixel(x / n, y / n);
        EXPECT_EQ(wrong, 0) << "pixels of the board that are not the unscaled pixel blown up";
    }
}

struct TWindowOnScreen {
    QRect Client;
    QRect Frame;
    QSize MinSize;
};

// Where the real window lies, as the X server and the window manager tell:
// xwininfo for the client area, _NET_FRAME_EXTENTS for the frame around it.
std::optional<TWindowOnScreen> FindWindow(const TXServer& Server)
{
    const TProcessResult info = RunProcess({"xwininfo", "-name", "Labyrinth"}, WithEnvironment(Server.Env(), 5000));
    const TProcessResult props = RunProcess({"xprop", "-name", "Labyrinth", "_NET_FRAME_EXTENTS", "WM_NORMAL_HINTS"},
                                            WithEnvironment(Server.Env(), 5000));
    if (info.ExitCode != 0 || props.ExitCode != 0)
        return std::nullopt;
    const auto number = [](const std::string& Text, const std::string& Label) {
        const std::size_t at = Text.find(Label);
        return at == std::string::npos ? -1 : std::stoi(Text.substr(at + Label.size()));
    };
    const std::size_t extents = props.Out.find("_NET_FRAME_EXTENTS(CARDINAL) = ");
    const std::size_t minimum = props.Out.find("program specified minimum size: ");
    if (extents == std::string::npos || minimum == std::string::npos)
        return std::nullopt;
    int left = 0, right = 0, top = 0, bottom = 0, minW = 0, minH = 0;
    char comma = 0;
    std::istringstream(props.Out.substr(extents + 31)) >> left >> comma >> right >> comma >> top >> comma >> bottom;
    std::string by;
    std::istringstream(props.Out.substr(minimum + 32)) >> minW >> by >> minH;
    TWindowOnScreen window;
    window.Client = QRect(number(info.Out, "Absolute upper-left X:"), number(info.Out, "Absolute upper-left Y:"),
                          number(info.Out, "Width:"), number(info.Out, "Height:"));
    window.Frame = window.Client.adjusted(-left, -top, right, bottom);
    window.MinSize = QSize(minW, minH);
    return window;
}

// Regression: a window larger than the screen opened with its title bar
// above the screen, and the client area, not the frame, was centred.
TEST(DesktopWindow, OpensWithItsFrameOnTheWorkArea)
{
    struct Case {
        const char* name;
        QSize screen;
        int xftDpi; // 0: not declared
        int scale;  // the window's
    };
    const Case cases[] = {
        {"fits: the frame centred", {1280, 1024}, 0, 1},
        {"larger than the screen: the frame at the top left", {800, 600}, 0, 1},
        {"1920 x 1080 at 150 %: drawn at 1, centred", {1920, 1080}, 144, 1},
        {"1920 x 1080 at 200 %: drawn at 1, centred", {1920, 1080}, 192, 1},
        // Regression: centred in logical pixels, the frame was one device
        // pixel left of and above the middle.
        {"3840 x 2160 at 200 %: centred in device pixels", {3840, 2160}, 192, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TXServer server(c.screen.width(), c.screen.height(), true);
        ASSERT_TRUE(server.Ready());
        if (c.xftDpi != 0)
            SetXftDpi(server, c.xftDpi);
        const TTempDir home;
        TEnvChanges env = server.Env();
        env["HOME"] = home.Path();
        env["XDG_CONFIG_HOME"] = home.Path();
        const TRunningProcess window({LABYRINTH_WINDOW}, QuietWithEnvironment(env));
        std::optional<TWindowOnScreen> found;
        for (int i = 0; i < 200 && !found; ++i) {
            std::this_thread::sleep_for(50ms);
            found = FindWindow(server);
        }
        ASSERT_TRUE(found) << "the window did not appear";
        std::this_thread::sleep_for(800ms); // placed again once framed
        found = FindWindow(server);
        ASSERT_TRUE(found);
        const QRect frame = found->Frame;
        const QPoint expected(std::max(0, (c.screen.width() - frame.width()) / 2),
                              std::max(0, (c.screen.height() - frame.height()) / 2));
        EXPECT_EQ(frame.topLeft(), expected) << "frame " << frame.width() << " x " << frame.height();
        EXPECT_GT(frame.top(), found->Client.top() - frame.height()) << "the title bar is above the client";
        // The window manager is told the designed size, at the scale in use,
        // as the least one: the border cannot be dragged smaller, not even to
        // fit a small screen.
        EXPECT_EQ(found->MinSize.width(), 952 * c.scale);
        EXPECT_EQ(found->MinSize, found->Client.size());
        if (c.screen.width() >= 1280) {
            EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(frame)) << "the whole frame on the screen";
        }
    }
}

// Regression: the colour dialog's custom colours were written to
// QtProject.conf in the user's config folder at exit.
TEST(DesktopWindow, StoresNothingAfterTheColourDialog)
{
    struct Case {
        const char* name;
        bool xServer;
        std::vector<std::string> args;
        bool stored;
    };
    const Case cases[] = {
        {"offscreen", false, {}, false},
        {"on an X server", true, {}, false},
        {"with Qt's own settings, the file appears", false, {"--qt-settings"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TXServer server(1280, 1024, false);
        ASSERT_TRUE(server.Ready());
        const TTempDir home;
        TEnvChanges env = c.xServer ? server.Env() : TEnvChanges{{"QT_QPA_PLATFORM", "offscreen"}};
        env["HOME"] = home.Path();
        env["XDG_CONFIG_HOME"] = home.Path();
        std::vector<std::string> argv{WINDOW_PROBE, "--add-custom-colour"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const TProcessResult run = RunProcess(argv, WithEnvironment(env, 20000));
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::vector<std::string> left = home.Contents();
        if (c.stored) {
            EXPECT_NE(std::find(left.begin(), left.end(), "QtProject.conf"), left.end());
        } else {
            std::string names;
            for (const std::string& name : left)
                names += name + " ";
            EXPECT_TRUE(left.empty()) << names;
        }
    }
}

// Every test program runs with a home of its own (tests/support/own-home.sh):
// HOME and the XDG folders are there and empty, none of them the user's.
TEST(TestEnvironment, HomeAndXdgFoldersAreFreshAndEmpty)
{
    const char* real = std::getenv("HOME");
    ASSERT_NE(real, nullptr);
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        SCOPED_TRACE(name);
        const char* folder = std::getenv(name);
        ASSERT_NE(folder, nullptr);
        EXPECT_NE(std::string(folder).find("/labyrinth-home."), std::string::npos) << folder;
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    EXPECT_TRUE(std::filesystem::is_empty(real));
    // Regression: on a desktop with dbus-x11, every window started a session
    // bus and wrote its address into the test's home.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(bus, nullptr);
    EXPECT_NE(std::string(bus).find("/labyrinth-home."), std::string::npos) << bus;
}

// Regression: the file dialog's history went to QtProject.conf in the
// user's config folder. A whole run with the colour and save dialogs, on a
// real X server, leaves HOME and every XDG folder as empty as it found them.
TEST(DesktopWindow, AWholeRunWithTheSaveDialogLeavesTheHomeFoldersEmpty)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool stored; // Qt's own settings are written to the config folder
    };
    const Case cases[] = {
        {"the program", {}, false},
        {"with Qt's own settings, the dialogs' file appears", {"--qt-settings"}, true},
    };
    const TXServer server(1280, 1024, true);
    ASSERT_TRUE(server.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempDir home, config, data, cache, state, runtime, saved;
        std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
        TEnvChanges env = server.Env();
        env["HOME"] = home.Path();
        env["XDG_CONFIG_HOME"] = config.Path();
        env["XDG_DATA_HOME"] = data.Path();
        env["XDG_CACHE_HOME"] = cache.Path();
        env["XDG_STATE_HOME"] = state.Path();
        env["XDG_RUNTIME_DIR"] = runtime.Path();
        std::vector<std::string> argv{WINDOW_PROBE, "--seed", "4021977", "--add-custom-colour", "--save", saved.Path()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const TProcessResult run = RunProcess(argv, WithEnvironment(env, 30000));
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::vector<std::string> written = saved.Entries();
        ASSERT_EQ(written.size(), 1u) << "saved through the dialog";
        EXPECT_TRUE(written.front().starts_with("labyrinth-") && written.front().ends_with("-36x36.png"))
            << written.front();
        for (const TTempDir* folder : {&home, &data, &cache, &state, &runtime}) {
            std::string names;
            for (const std::string& name : folder->Contents())
                names += name + " ";
            EXPECT_EQ(names, "") << folder->Path();
        }
        const std::vector<std::string> configured = config.Contents();
        if (c.stored)
            EXPECT_NE(std::find(configured.begin(), configured.end(), "QtProject.conf"), configured.end());
        else
            EXPECT_TRUE(configured.empty()) << configured.front();
    }
}

} // namespace
