// Windows kept on top (and modal) while shown: what a show does is undone when the
// window is closed, and only then, whatever minimise, restore or re-show comes between.

#include "platform/AboveToolWindows.h"
#include "platform/ModalAbove.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace skerra;

namespace {

void turn() { QCoreApplication::processEvents(); }
void minimise(QWidget* w)
{
    w->showMinimized();
    turn();
}
void restore(QWidget* w)
{
    w->showNormal();
    turn();
}

bool onTop(const QWidget* w) { return w->windowFlags() & Qt::WindowStaysOnTopHint; }

class ShownAboveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opener stays on top, as the tool windows do.
        opener_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        opener_->setObjectName(QStringLiteral("opener"));
        opener_->show();
        window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog);
        window_->setObjectName(QStringLiteral("window"));
        turn();
    }
    void TearDown() override
    {
        window_.reset();
        opener_.reset();
        turn();
    }

    // Shown modally and still so: modal, owned by the opener, on top, and Qt's modal window.
    void expectModalAndOwned()
    {
        EXPECT_TRUE(window_->isVisible());
        EXPECT_TRUE(window_->isModal());
        EXPECT_TRUE(onTop(window_.get()));
        ASSERT_TRUE(window_->windowHandle());
        EXPECT_EQ(window_->windowHandle()->transientParent(), opener_->windowHandle());
        EXPECT_EQ(QGuiApplication::modalWindow(), window_->windowHandle());
    }
    void expectOrdinary()
    {
        EXPECT_FALSE(window_->isVisible());
        EXPECT_FALSE(onTop(window_.get()));
        EXPECT_FALSE(window_->isModal());
        if (window_->windowHandle()) EXPECT_EQ(window_->windowHandle()->transientParent(), nullptr);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    }

    std::unique_ptr<QWidget> opener_;
    std::unique_ptr<QWidget> window_;
};

// What happens to a window shown on top from a menu between its show and its close.
struct Between {
    const char* name;
    std::function<void(QWidget*)> steps;
};

const std::vector<Between> kBetween = {
    {"nothing", [](QWidget*) {}},
    {"a minimise and restore",
     [](QWidget* w) {
         minimise(w);
         restore(w);
     }},
    {"two minimises and restores",
     [](QWidget* w) {
         for (int i = 0; i < 2; ++i) {
             minimise(w);
             restore(w);
         }
     }},
    {"a hide and show before the event loop turns",
     [](QWidget* w) {
         w->hide();
         w->show();
         turn();
     }},
    {"a show from the menu again",
     [](QWidget* w) {
         showAboveToolWindows(w);
         turn();
     }},
    {"a hide and show, then a minimise and restore",
     [](QWidget* w) {
         w->hide();
         w->show();
         turn();
         minimise(w);
         restore(w);
     }},
};

TEST_F(ShownAboveTest, AWindowShownFromAMenuStaysOnTopUntilItIsClosed)
{
    for (const Between& between : kBetween) {
        SCOPED_TRACE(between.name);
        showAboveToolWindows(window_.get());
        turn();
        between.steps(window_.get());
        EXPECT_TRUE(window_->isVisible());
        EXPECT_TRUE(onTop(window_.get()));
        window_->close();
        turn();
        EXPECT_FALSE(onTop(window_.get()));
        // Shown by itself afterwards, it is an ordinary window.
        window_->show();
        turn();
        EXPECT_FALSE(onTop(window_.get()));
        window_->hide();
        turn();
    }
}

TEST_F(ShownAboveTest, AWindowMinimisedAndThenClosedIsAnOrdinaryWindowAgain)
{
    showAboveToolWindows(window_.get());
    turn();
    minimise(window_.get());
    window_->close();
    turn();
    window_->showNormal();
    turn();
    EXPECT_FALSE(onTop(window_.get()));
}

TEST_F(ShownAboveTest, AHideThatAShowFollowsBeforeTheLoopTurnsLeavesTheWindowWatched)
{
    // As when the offsets window's NTRIP button shows modally the NTRIP window already
    // shown from the menu: hidden and shown again before the event loop turns.
    showAboveToolWindows(window_.get());
    turn();
    showModalAbove(window_.get(), opener_.get());
    turn();
    expectModalAndOwned();
    minimise(window_.get());
    restore(window_.get());
    expectModalAndOwned();
    window_->close();
    turn();
    expectOrdinary();
}

TEST_F(ShownAboveTest, AModalWindowStaysModalAndOwnedWhileShownAndIsOrdinaryOnceClosed)
{
    for (const Between& between : kBetween) {
        SCOPED_TRACE(between.name);
        showModalAbove(window_.get(), opener_.get());
        turn();
        between.steps(window_.get());
        expectModalAndOwned();
        window_->close();
        turn();
        expectOrdinary();
    }
}

TEST_F(ShownAboveTest, ClosingAWindowTwiceBeforeTheLoopTurnsUndoesOnce)
{
    showModalAbove(window_.get(), opener_.get());
    turn();
    window_->hide();
    window_->show();
    window_->hide();
    turn();
    expectOrdinary();
    // Shown modally again, it is watched anew.
    showModalAbove(window_.get(), opener_.get());
    turn();
    expectModalAndOwned();
    window_->hide();
    turn();
    expectOrdinary();
}

TEST(ModalOwner, AModalWindowIsOwnedOnlyByAnOpenerThatStaysOnTop)
{
    QWidget onTop(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    QWidget plain;
    QWidget childOfOnTop(&onTop);
    QWidget earlierOwner(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    earlierOwner.winId();
    const struct {
        const char* name;
        QWidget* opener;
        QWidget* owner;
    } cases[] = {
        {"an opener that stays on top", &onTop, &onTop},
        {"a control of such an opener", &childOfOnTop, &onTop},
        {"a plain main window", &plain, nullptr},
        {"no opener", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget dialog(nullptr, Qt::Dialog);
        dialog.winId();
        dialog.windowHandle()->setTransientParent(earlierOwner.windowHandle());
        setModalOwner(&dialog, c.opener);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), c.owner ? c.owner->windowHandle() : nullptr);
    }
}

TEST(DialogOfTheProgram, AWindowBecomesADialogAndKeepsItsOtherFlags)
{
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    makeDialogOfTheProgram(&window);
    EXPECT_EQ(window.windowType(), Qt::Dialog);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
}

}  // namespace
