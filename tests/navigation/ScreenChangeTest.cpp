// The windows while the screen changes under the running program (the offscreen
// platform's screens changed as an unplugged monitor or a lowered resolution would):
// placed for a 2560 x 1440 screen that then becomes 1366 x 768, every shown window is
// back on the screen with its buttons in reach. Built a second time at scale 1.75.

#include "MainWindowTestSupport.h"
#include "OffscreenScreenChange.h"
#include "OffscreenScreens.h"

#include "navigation/TFNav.h"
#include "navigation/TfJoystick.h"
#include "navigation/TfRealtime.h"
#include "navigation/TfWaterfal.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/ScreenPlacement.h"
#include "platform/SkerraApplication.h"
#include "shell/FormPlacement.h"
#include "shell/TFMsg.h"
#include "shell/TNavset.h"
#include "shell/TOffsets.h"
#include "shell/TfLatency.h"
#include "soundvelocity/TfSVP.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

#ifndef SKERRA_TEST_SCALE
#define SKERRA_TEST_SCALE "1"
#endif

// A title bar and a one-pixel border, as the window managers of field laptops draw them.
const QMargins WindowManagerFrame(1, 20, 1, 1);

QByteArray screensJson(std::initializer_list<std::pair<const char*, QRect>> screens)
{
    QByteArray json = "[";
    for (const auto& [name, rect] : screens) {
        if (json.size() > 1) json += ",";
        json += QByteArray("{\"name\": \"") + name + "\", \"x\": " + QByteArray::number(rect.x())
                + ", \"y\": " + QByteArray::number(rect.y()) + ", \"width\": " + QByteArray::number(rect.width())
                + ", \"height\": " + QByteArray::number(rect.height()) + ", \"logicalDpi\": 96, \"dpr\": 1.0}";
    }
    return json + "]";
}

const QByteArray LargeScreen = screensJson({{"laptop", QRect(0, 0, 2560, 1440)}});
const QByteArray SmallScreen = screensJson({{"laptop", QRect(0, 0, 1366, 768)}});
// The laptop's own screen with a large monitor to its right.
const QByteArray WithMonitor =
    screensJson({{"laptop", QRect(0, 0, 1366, 768)}, {"monitor", QRect(1366, 0, 2560, 1440)}});

std::string nameOf(const QWidget* w) { return w->objectName().toStdString(); }

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QRect primaryArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Whether the window's content, with its frame, fits the area without being cut.
bool contentFits(const QWidget* w, QRect area)
{
    const QSize decoration = skerra::expectedFrame(w).size() - w->size();
    const QSize content = w->childrenRect().united(QRect(QPoint(0, 0), w->minimumSize())).size();
    return content.width() + decoration.width() <= area.width()
           && content.height() + decoration.height() <= area.height();
}

// The window lies on the area: its title bar always, all of it with every button in
// reach wherever its content fits there.
void expectOnTheScreen(const QWidget* w, QRect area)
{
    const QRect frame = skerra::expectedFrame(w);
    EXPECT_TRUE(area.contains(frame.topLeft())) << nameOf(w) << " at " << frame.x() << "," << frame.y();
    if (!contentFits(w, area)) return;
    EXPECT_TRUE(area.contains(frame)) << nameOf(w) << " at " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height();
    const QRect client = onScreen(w);
    for (const QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(w)) continue;
        const QRect place = onScreen(button);
        EXPECT_TRUE(area.contains(place) && client.contains(place)) << nameOf(w) << "'s " << nameOf(button);
    }
}

class ScreenChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(changeOffscreenScreens(LargeScreen)) << "the offscreen platform";
        settle();
        // Measured in the program's own pixels: the screen's at the scale.
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(),
                  qRound(2560 / QByteArray(SKERRA_TEST_SCALE).toDouble()));
    }
    void TearDown() override
    {
        program_.Close();
        changeOffscreenScreens(LargeScreen);
        settle();
    }
    // The program with the usual windows shown, the main window nearly as large as the
    // screen and the others spread over it.
    void OpenForTheLargeScreen()
    {
        program_.windows = skerra::createApplicationWindows();
        const QRect area = primaryArea();
        FNav->resize(area.size() - QSize(40, 60));
        FNav->show();
        settle();
        FMsg->addStatusLine("Cannot open the GPS port", true);
        for (QWidget* w : {static_cast<QWidget*>(fRealtime), static_cast<QWidget*>(fWaterfal),
                           static_cast<QWidget*>(fLatency)})
            w->show();
        settle();
        const struct {
            QWidget* window;
            double x, y;  // where the frame goes across the free room, from left or top (0) to right or bottom (1)
        } places[] = {{FNav, 0.5, 0.5},     {Navset, 0.9, 0.1},    {Offsets, 1, 1},      {fLatency, 0.6, 1},
                      {fRealtime, 1, 0.3},  {fWaterfal, 0.7, 0.7}, {fJoystick, 0.1, 1}, {FMsg, 0.5, 0.9}};
        for (const auto& p : places) {
            const QSize room = area.size() - skerra::expectedFrame(p.window).size();
            skerra::moveFrameTo(p.window, area.topLeft() + QPoint(int(room.width() * p.x), int(room.height() * p.y)));
        }
        settle();
    }
    std::vector<QWidget*> shownWindows() const
    {
        std::vector<QWidget*> shown;
        for (QWidget* w : program_.windows)
            if (w->isVisible()) shown.push_back(w);
        return shown;
    }
    mainwindowtest::TemporaryProgram program_;
};

TEST_F(ScreenChangeTest, EveryShownWindowComesBackWhenTheScreenShrinks)
{
    OpenForTheLargeScreen();
    ASSERT_GE(shownWindows().size(), 8u);
    const QRect large = primaryArea();
    // Placed for the large screen, most windows lie beyond the small one.
    std::map<const QWidget*, QSize> sizes;
    int beyond = 0;
    for (const QWidget* w : shownWindows()) {
        EXPECT_TRUE(large.contains(skerra::expectedFrame(w))) << nameOf(w);
        if (!QRect(large.topLeft(), large.size() * 1366 / 2560).contains(skerra::expectedFrame(w))) ++beyond;
        sizes[w] = w->size();
    }
    ASSERT_GE(beyond, 6);

    ASSERT_TRUE(changeOffscreenScreens(SmallScreen));
    settle();
    const QRect small = primaryArea();
    ASSERT_LT(small.width(), large.width());
    for (const QWidget* w : shownWindows()) {
        expectOnTheScreen(w, small);
        // Only a window larger than the screen is made smaller.
        const QSize frame = sizes[w] + (skerra::expectedFrame(w).size() - w->size());
        if (frame.width() <= small.width() && frame.height() <= small.height()) {
            EXPECT_EQ(w->size(), sizes[w]) << nameOf(w);
        }
    }
    EXPECT_LT(FNav->width(), sizes[FNav].width());
}

TEST_F(ScreenChangeTest, WindowsOnAMonitorThatGoesAwayComeOntoTheRemainingScreen)
{
    ASSERT_TRUE(changeOffscreenScreens(WithMonitor));
    settle();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    program_.Open();
    QScreen* monitor = QGuiApplication::screens().at(1);
    for (QWidget* w : {static_cast<QWidget*>(FNav), static_cast<QWidget*>(Offsets), static_cast<QWidget*>(fLatency)}) {
        w->show();
        w->windowHandle()->setScreen(monitor);
        skerra::moveFrameTo(w, monitor->availableGeometry().center());
    }
    settle();

    ASSERT_TRUE(changeOffscreenScreens(SmallScreen));
    settle();
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    for (const QWidget* w : shownWindows()) expectOnTheScreen(w, primaryArea());
}

TEST_F(ScreenChangeTest, AMaximisedMainWindowStaysMaximised)
{
    program_.Open();
    FNav->showMaximized();
    settle();
    ASSERT_TRUE(FNav->isMaximized());
    ASSERT_TRUE(changeOffscreenScreens(SmallScreen));
    settle();
    EXPECT_TRUE(FNav->isMaximized());
}

TEST_F(ScreenChangeTest, AWindowHiddenWhileTheScreenShrankIsStoredAndShownOnTheScreen)
{
    OpenForTheLargeScreen();
    fSVP->show();
    settle();
    const QRect large = primaryArea();
    skerra::moveFrameTo(fSVP, large.bottomRight() - QPoint(fSVP->width() + 10, fSVP->height() + 40));
    settle();
    fSVP->hide();
    fRealtime->hide();
    settle();

    ASSERT_TRUE(changeOffscreenScreens(SmallScreen));
    settle();
    const QRect small = primaryArea();
    // Stored at close: places on the screen.
    SaveFormPlacement(fRealtime);
    const skerra::IniFile ini(skerra::settingsFilePath());
    const QPoint stored(ini.ReadInteger("fRealtime", "Left", -1), ini.ReadInteger("fRealtime", "Top", -1));
    EXPECT_TRUE(small.contains(QRect(stored, skerra::expectedFrame(fRealtime).size()))) << stored.x() << "," << stored.y();

    fSVP->show();
    settle();
    expectOnTheScreen(fSVP, small);
}

}  // namespace

// One offscreen screen whose size the tests change; frames as a window manager draws them.
int main(int argc, char** argv)
{
    QTemporaryDir configFolder;
    if (!useOffscreenScreens(configFolder, LargeScreen, false)) return 2;
    qputenv("QT_SCALE_FACTOR", SKERRA_TEST_SCALE);
    testing::InitGoogleTest(&argc, argv);
    skerra::SkerraApplication app(argc, argv);
    skerra::setMessageHandler({});
    skerra::simulateFrameMargins(WindowManagerFrame);
    return RUN_ALL_TESTS();
}
