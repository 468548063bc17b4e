// The window a close waits in: gone by itself once all is written; "Close Anyway" and
// "Cancel" while the storage does not answer.

#include "navigation/ClosingWait.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

StorageBacklog waiting(bool unanswered)
{
    return {{"/d/LOG/2026-12-12 Coordinates.csv: 3 rows waiting"}, unanswered};
}

TEST(ClosingWait, NothingWaitingShowsNoWindow)
{
    EXPECT_EQ(ClosingWait::Wait([] { return StorageBacklog{}; }, nullptr), ClosingWait::Outcome::Written);
}

// The rows are written while the window shows: it goes by itself.
TEST(ClosingWait, TheWindowGoesOnceAllIsWritten)
{
    int looks = 0;
    const auto look = [&] { return ++looks < 8 ? waiting(false) : StorageBacklog{}; };
    EXPECT_EQ(ClosingWait::Wait(look, nullptr), ClosingWait::Outcome::Written);
}

// Storage that never answers: the window says what waits and that the storage does not
// answer, and the surveyor closes anyway or stays.
TEST(ClosingWait, TheSurveyorClosesAnywayOrStays)
{
    const struct {
        const char* button;
        ClosingWait::Outcome outcome;
    } cases[] = {{"bCloseAnyway", ClosingWait::Outcome::CloseAnyway}, {"bCancel", ClosingWait::Outcome::Stay}};
    for (const auto& c : cases) {
        QString shown;
        QTimer::singleShot(ClosingWait::kQuietWaitMs, [&] {
            auto* window = qobject_cast<ClosingWait*>(QApplication::activeModalWidget());
            ASSERT_TRUE(window);
            shown = window->lPending->text();
            window->findChild<QPushButton*>(c.button)->click();
        });
        EXPECT_EQ(ClosingWait::Wait([] { return waiting(true); }, nullptr), c.outcome) << c.button;
        EXPECT_TRUE(shown.contains("/d/LOG/2026-12-12 Coordinates.csv: 3 rows waiting")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("The storage does not answer.")) << shown.toStdString();
    }
}

}  // namespace
