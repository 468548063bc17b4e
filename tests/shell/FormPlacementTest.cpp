#include "shell/FormPlacement.h"
#include "shell/PlacementRules.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/ScreenPlacement.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PlacementRules, KeepsThePositionOnTheScreen)
{
    const QSize screen(1920, 1080);
    const struct { QPoint saved; QPoint placed; } cases[] = {
        {{-20, 30}, {0, 30}},      {{1920, 30}, {0, 30}},   {{1919, 30}, {1919, 30}},
        {{30, -5}, {30, 0}},       {{30, 1080}, {30, 0}},   {{5000, 5000}, {0, 0}},
        {{100, 200}, {100, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(skerra::keepOnScreen(c.saved, screen), c.placed) << c.saved.x();
}

class FormPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { skerra::setProgramFolderForTesting(dir_.path(), "skerra"); }
    void TearDown() override { skerra::setProgramFolderForTesting({}); }
    skerra::IniFile ini() { return skerra::IniFile(skerra::settingsFilePath()); }
    QTemporaryDir dir_;
};

TEST_F(FormPlacementTest, SavesAndRestoresUnderTheComponentName)
{
    QWidget w;
    w.setObjectName("Navset");
    w.setGeometry(40, 50, 300, 200);
    SaveFormPlacement(&w);
    EXPECT_EQ(ini().ReadInteger("Navset", "WindowState", -1), 0);
    EXPECT_EQ(ini().ReadInteger("Navset", "Width", -1), 300);

    QWidget other;
    other.setObjectName("Navset");
    other.resize(123, 45);
    LoadFormPlacement(&other, false);
    EXPECT_EQ(other.size(), QSize(123, 45));  // without size: the designed size stays
    LoadFormPlacement(&other, true);
    EXPECT_EQ(other.size(), QSize(300, 200));
}

TEST_F(FormPlacementTest, MaximisedStateIgnoresTheBounds)
{
    auto i = ini();
    i.WriteInteger("FNav", "WindowState", 2);
    i.WriteInteger("FNav", "Width", 10);
    QWidget w;
    w.setObjectName("FNav");
    w.resize(400, 300);
    LoadFormPlacement(&w, true);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
}

TEST_F(FormPlacementTest, NegativeLeftIsMovedOnScreen)
{
    auto i = ini();
    i.WriteInteger("Offsets", "Left", -20);
    i.WriteInteger("Offsets", "Top", 30);
    i.WriteInteger("Offsets", "WindowState", 1);  // restored as a normal window
    QWidget w;
    w.setObjectName("Offsets");
    LoadFormPlacement(&w, false);
    EXPECT_EQ(skerra::expectedFrame(&w).topLeft(), QPoint(0, 30));
    EXPECT_FALSE(w.isMinimized());
}

// A frame reaching past the screen's edges, as a screen that shrank leaves it.
struct OffScreenCase {
    const char* what;
    QPoint offset;  // of the frame's top-left corner from the area's
    QSize size;     // of the client area, as a fraction (percent) of the area's
    bool beyond;    // wholly beyond the right edge (else it reaches past the right and bottom edges)
};

const OffScreenCase OffScreenCases[] = {
    {"past the right and bottom edges", {-150, -100}, {40, 30}, false},
    {"wholly beyond the right edge", {100, 50}, {40, 30}, true},
    {"larger than the screen", {-300, -200}, {150, 120}, false},
};

// Calls check with a window of the given name placed as each case tells, its screen's
// available area and its frame as placed.
template <class Check>
void forEachPlacedOffTheScreen(const char* name, Check check)
{
    for (const auto& c : OffScreenCases) {
        QWidget w;
        w.setObjectName(name);
        const QRect area = skerra::availableAreaFor(&w);
        w.resize(area.width() * c.size.width() / 100, area.height() * c.size.height() / 100);
        const QPoint corner = c.beyond ? QPoint(area.right() + 1, area.top()) : area.bottomRight() + QPoint(1, 1);
        skerra::moveFrameTo(&w, corner + c.offset);
        const QRect frame = skerra::expectedFrame(&w);
        ASSERT_FALSE(area.contains(frame)) << c.what;
        check(w, area, frame, c);
    }
}

TEST_F(FormPlacementTest, PlacesStoredAtCloseLieOnTheScreen)
{
    forEachPlacedOffTheScreen("fRealtime", [&](QWidget& w, QRect area, QRect frame, const OffScreenCase& c) {
        SaveFormPlacement(&w);
        const QPoint stored(ini().ReadInteger("fRealtime", "Left", -1), ini().ReadInteger("fRealtime", "Top", -1));
        EXPECT_EQ(stored, skerra::keepInside(frame, area).topLeft()) << c.what;
        EXPECT_EQ(ini().ReadInteger("fRealtime", "Width", -1), w.width()) << c.what;
    });
}

TEST_F(FormPlacementTest, AWindowOffTheScreenIsBroughtBackAsAStoredPlaceIs)
{
    forEachPlacedOffTheScreen("Offsets", [](QWidget& w, QRect area, QRect before, const OffScreenCase& c) {
        BringFormOnScreen(&w);
        const QRect after = skerra::expectedFrame(&w);
        EXPECT_TRUE(area.contains(after)) << c.what;
        // Beyond the right edge it starts again at the left, as a stored place there would.
        if (c.beyond) {
            EXPECT_EQ(after.topLeft(), QPoint(area.left(), before.top())) << c.what;
        }
        // Only a window larger than the screen is made smaller.
        if (c.size.width() < 100) {
            EXPECT_EQ(after.size(), before.size()) << c.what;
        }
    });
}

}  // namespace
