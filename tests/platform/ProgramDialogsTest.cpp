// The program's own dialogs (file dialogs, colour dialogs, message boxes) run modally
// above every window of the program, those that stay on top included, owned by their
// opener when it stays on top; the questions a file dialog raises are the program's
// boxes, above it; windows asked for again come back from a minimise.

#include "platform/AboveToolWindows.h"
#include "platform/MessageBox.h"
#include "platform/ModalAbove.h"
#include "platform/ProgramFileDialog.h"
#include "platform/WidgetMessageBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace skerra;

namespace {

void turn() { QCoreApplication::processEvents(); }

bool onTop(const QWidget* w) { return w->windowFlags() & Qt::WindowStaysOnTopHint; }

// Runs `check` on the modal dialog as soon as `run` shows it; `run` must return once
// the check has closed the dialog.
void whileShown(const std::function<void(QDialog*)>& check, const std::function<void()>& run)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        checked = true;
        ASSERT_TRUE(dialog);
        check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    run();
    EXPECT_TRUE(checked);
}

// Modal above every window, and owned by `owner` (none: by the whole program).
void expectAboveEveryWindow(QDialog* dialog, const QWidget* owner)
{
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(onTop(dialog));
    EXPECT_EQ(QGuiApplication::modalWindow(), dialog->windowHandle());
    ASSERT_TRUE(dialog->windowHandle());
    EXPECT_EQ(dialog->windowHandle()->transientParent(), owner ? owner->windowHandle() : nullptr);
}

class ProgramDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A tool window that stays on top, and a main window that does not.
        toolWindow_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        toolWindow_->setObjectName(QStringLiteral("toolWindow"));
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->setObjectName(QStringLiteral("mainWindow"));
        toolWindow_->show();
        mainWindow_->show();
        turn();
        previous_ = setMessageHandler([this](const MessageRequest& r) {
            asked_.push_back(r);
            return answer_;
        });
    }
    void TearDown() override
    {
        setMessageHandler(previous_);
        mainWindow_.reset();
        toolWindow_.reset();
        turn();
    }

    // Types `name` into the dialog's file name field and accepts it, as Save (or Open)
    // does. Qt disables Open for a name it does not list, yet a file listed a moment
    // ago may be gone when Open is pressed.
    static void typeAndAccept(QFileDialog* dialog, const QString& name)
    {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(field);
        field->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    std::unique_ptr<QWidget> toolWindow_, mainWindow_;
    MessageHandler previous_;
    std::vector<MessageRequest> asked_;
    int answer_ = MbOk;
    QTemporaryDir folder_;
};

TEST_F(ProgramDialogsTest, AFileDialogIsQtsOwnModalAboveEveryWindowAndOwnedByAnOpenerOnTop)
{
    const struct {
        const char* name;
        QWidget* opener;
        QWidget* owner;
    } cases[] = {
        {"from a tool window", toolWindow_.get(), toolWindow_.get()},
        {"from the main window", mainWindow_.get(), nullptr},
        {"without an opener", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFileDialog dialog(c.opener, QStringLiteral("Dialog Open"), folder_.path());
        whileShown(
            [&](QDialog* shown) {
                EXPECT_EQ(shown, &dialog);
                EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
                expectAboveEveryWindow(shown, c.owner);
            },
            [&] { EXPECT_EQ(dialog.chooseFile(), QString()); });
        turn();
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
    }
}

TEST_F(ProgramDialogsTest, AFileDialogsQuestionsAreTheProgramsBoxesRaisedFromIt)
{
    QFile existing(folder_.filePath(QStringLiteral("chart.qmt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const struct {
        const char* name;
        QFileDialog::AcceptMode mode;
        QString typed;
        int answer;
        const char* asked;   // the start of the box's text; none when no box
        bool chosen;         // whether the dialog closes with the typed file
    } cases[] = {
        {"saving over a file, answered No", QFileDialog::AcceptSave, "chart.qmt", MbNo, "chart.qmt already exists.", false},
        {"saving over a file, answered Yes", QFileDialog::AcceptSave, "chart.qmt", MbYes, "chart.qmt already exists.", true},
        {"saving a new file", QFileDialog::AcceptSave, "new.qmt", MbOk, nullptr, true},
        {"opening a file that is not there", QFileDialog::AcceptOpen, "gone.qmt", MbOk, "gone.qmt\nFile not found.", false},
        {"opening a file that is there", QFileDialog::AcceptOpen, "chart.qmt", MbOk, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked_.clear();
        answer_ = c.answer;
        ProgramFileDialog dialog(toolWindow_.get(), QStringLiteral("Dialog"), folder_.path());
        dialog.setAcceptMode(c.mode);
        dialog.setFileMode(c.mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        bool stillShown = false;
        QString chosen;
        whileShown(
            [&](QDialog*) {
                typeAndAccept(&dialog, c.typed);
                stillShown = dialog.isVisible();
            },
            [&] { chosen = dialog.chooseFile(); });
        ASSERT_EQ(asked_.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_TRUE(asked_[0].text.startsWith(QString::fromUtf8(c.asked))) << asked_[0].text.toStdString();
            EXPECT_EQ(asked_[0].parent, &dialog);
            EXPECT_EQ(asked_[0].kind, MessageKind::Warning);
        }
        if (c.mode == QFileDialog::AcceptSave && c.asked) {
            EXPECT_EQ(asked_[0].buttons, MbYes | MbNo);
            EXPECT_EQ(asked_[0].defaultButton, MbNo);
        }
        EXPECT_EQ(stillShown, !c.chosen);
        EXPECT_EQ(chosen, c.chosen ? QDir(folder_.path()).filePath(c.typed) : QString());
    }
}

TEST_F(ProgramDialogsTest, TheBoxOfAFileDialogsQuestionLiesAboveTheFileDialog)
{
    installWidgetMessageBoxes();
    ProgramFileDialog dialog(toolWindow_.get(), QStringLiteral("Dialog Open"), folder_.path());
    dialog.setFileMode(QFileDialog::ExistingFile);
    bool boxChecked = false;
    whileShown(
        [&](QDialog*) {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_TRUE(box);
                boxChecked = true;
                expectAboveEveryWindow(box, &dialog);
                box->reject();
            });
            typeAndAccept(&dialog, QStringLiteral("gone.qmt"));
        },
        [&] { dialog.chooseFile(); });
    EXPECT_TRUE(boxChecked);
}

TEST_F(ProgramDialogsTest, AColourDialogRunsAboveEveryWindowToo)
{
    QColorDialog dialog(Qt::red, toolWindow_.get());
    whileShown([&](QDialog* shown) { expectAboveEveryWindow(shown, toolWindow_.get()); },
               [&] { execModalAbove(dialog, toolWindow_.get()); });
}

TEST_F(ProgramDialogsTest, AModalDialogMinimisedComesBackAtOnceItsOpenerWithIt)
{
    QDialog dialog(toolWindow_.get());
    whileShown(
        [&](QDialog* shown) {
            // As openbox does when a transient window is minimised: the window it belongs to goes too.
            toolWindow_->showMinimized();
            shown->showMinimized();
            turn();
            turn();
            EXPECT_FALSE(shown->isMinimized());
            EXPECT_FALSE(toolWindow_->isMinimized());
            expectAboveEveryWindow(shown, toolWindow_.get());
        },
        [&] { execModalAbove(dialog, toolWindow_.get()); });
}

TEST_F(ProgramDialogsTest, AWindowShownModallyOffersNoMinimiseUntilItIsClosed)
{
    QWidget window(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    showModalAbove(&window, toolWindow_.get());
    turn();
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    window.showMinimized();
    turn();
    turn();
    EXPECT_FALSE(window.isMinimized());
    window.close();
    turn();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    // An ordinary window again: minimised, it stays so.
    window.show();
    window.showMinimized();
    turn();
    turn();
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(ProgramDialogsTest, AWindowAskedForAgainComesBackFromAMinimise)
{
    const struct {
        const char* name;
        std::function<void(QWidget*)> steps;
        Qt::WindowStates restored;
    } cases[] = {
        {"minimised", [](QWidget* w) { w->showMinimized(); }, Qt::WindowNoState},
        {"minimised, then closed from the task bar",
         [](QWidget* w) {
             w->showMinimized();
             turn();
             w->close();
         },
         Qt::WindowNoState},
        {"maximised, then minimised",
         [](QWidget* w) {
             w->showMaximized();
             turn();
             w->setWindowState(w->windowState() | Qt::WindowMinimized);
         },
         Qt::WindowMaximized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window(nullptr, Qt::Dialog);
        showAboveToolWindows(&window);
        turn();
        c.steps(&window);
        turn();
        showAboveToolWindows(&window);
        turn();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, c.restored);
        EXPECT_TRUE(onTop(&window));
    }
}

TEST_F(ProgramDialogsTest, AWindowAskedForFromAModalWindowIsModalAboveIt)
{
    QWidget modalOpener(nullptr, Qt::Dialog);
    QWidget report(nullptr, Qt::Dialog);
    showModalAbove(&modalOpener, toolWindow_.get());
    turn();
    showAboveOpener(&report, &modalOpener);
    turn();
    EXPECT_TRUE(report.isModal());
    EXPECT_TRUE(onTop(&report));
    EXPECT_EQ(report.windowHandle()->transientParent(), modalOpener.windowHandle());
    EXPECT_EQ(QGuiApplication::modalWindow(), report.windowHandle());
    report.close();
    turn();
    EXPECT_FALSE(report.isModal());
    EXPECT_EQ(QGuiApplication::modalWindow(), modalOpener.windowHandle());
    modalOpener.close();
    turn();

    // From a window that is not modal, it is an ordinary window above the tool windows.
    showAboveOpener(&report, toolWindow_.get());
    turn();
    EXPECT_FALSE(report.isModal());
    EXPECT_TRUE(onTop(&report));
    report.close();
    turn();
}

}  // namespace
