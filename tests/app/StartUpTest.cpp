#include "app/StartUp.h"
#include "WrittenLogs.h"

#include "navigation/TFNav.h"
#include "devices/SerialCorrectionSink.h"
#include "devices/ntrip/THalvekNTRIPClient.h"
#include "devices/serial/THalvekSerialGPS.h"
#include "devices/windows/TfrmNTRIPSettings.h"
#include "canvas/widget/CanvasStatusSource.h"
#include "canvas/widget/THalvekCanvas.h"
#include "navigation/NavLayers.h"
#include "navigation/TfJoystick.h"
#include "navigation/survey/SurveyEngine.h"
#include "platform/IniFile.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SettingsLock.h"
#include "platform/StyleRegistry.h"
#include "platform/DisplaySettings.h"
#include "shell/SharedHeader.h"
#include "shell/StartupSettings.h"
#include "shell/TNavset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        skerra::setProgramFolderForTesting(program_.path());
        skerra::setDataRootForTesting(data_.path());
        skerra::setClockForTesting([] { return QDateTime(QDate(2025, 6, 1), QTime(8, 0)); });
        InitSharedHeaderGlobals();
        old_ = skerra::setMessageHandler([this](const skerra::MessageRequest& r) {
            boxes_ << r.text;
            return r.defaultButton;
        });
    }
    void TearDown() override
    {
        skerra::destroyApplicationWindows(windows_);
        skerra::setMessageHandler(old_);
        skerra::setClockForTesting({});
        skerra::setProgramFolderForTesting({});
        skerra::setDataRootForTesting({});
    }
    QTemporaryDir program_, data_;
    skerra::MessageHandler old_;
    QStringList boxes_;
    std::vector<QWidget*> windows_;
};

TEST_F(StartUpTest, CreatesTheSeventeenWindowsInOrderWithTheirGlobals)
{
    windows_ = skerra::createApplicationWindows();
    const char* names[] = {"FNav",      "Navset",    "FShape",     "FGPS",      "fRealtime",        "FMsg",
                           "Offsets",   "formAbout", "fSVP",       "fRunline1", "fLatency",         "fWaterfal",
                           "fTheme",    "fJoystick", "fSVPGraph",  "frmNTRIPSettings", "fRTCMParsing"};
    ASSERT_EQ(windows_.size(), std::size(names));
    for (size_t i = 0; i < windows_.size(); ++i) EXPECT_EQ(windows_[i]->objectName(), names[i]);
    EXPECT_EQ(windows_[0], FNav);
    EXPECT_EQ(FNav->windowTitle(), "Skerra");
    EXPECT_EQ(windows_[1], Navset);
    EXPECT_TRUE(Navset->isVisible());
    EXPECT_TRUE(fJoystick->isVisible());
    for (size_t i = 2; i < windows_.size(); ++i)
        if (windows_[i] != fJoystick) EXPECT_FALSE(windows_[i]->isVisible()) << names[i];

    EXPECT_EQ(DisplaySettings::DepthLabelFontName, "Arial");  // the settings window's creation
    EXPECT_EQ(DisplaySettings::OverlayFontSize, 40);

    // The main window's creation made the day's folders.
    for (const char* sub : {"QMT", "LOG", "XYZ", "SVP", "JPG", "MP4"})
        EXPECT_TRUE(QDir(data_.path() + "/2025-06-01/" + sub).exists()) << sub;

    skerra::destroyApplicationWindows(windows_);
    EXPECT_EQ(FNav, nullptr);
    EXPECT_EQ(Navset, nullptr);
}

TEST_F(StartUpTest, TheCommandLineMovesTheSettingsAndTheDayFoldersForOneRun)
{
    QTemporaryDir demo;
    const QByteArray settings = (demo.path() + "/demo.INI").toLocal8Bit();
    const QByteArray root = (demo.path() + "/QMT").toLocal8Bit();
    char program[] = "skerra", settingsOption[] = "--settings", rootOption[] = "--data-root";
    char* argv[] = {program, settingsOption, const_cast<char*>(settings.data()), rootOption,
                    const_cast<char*>(root.data())};
    ASSERT_EQ(skerra::applyCommandLinePaths(5, argv), "");
    EXPECT_EQ(skerra::settingsFilePath(), demo.path() + "/demo.INI");
    EXPECT_EQ(LogFolder, (demo.path() + "/QMT/2025-06-01/LOG/").toStdString());

    windows_ = skerra::createApplicationWindows();
    EXPECT_TRUE(QDir(demo.path() + "/QMT/2025-06-01/LOG").exists());
    EXPECT_FALSE(QDir(data_.path() + "/2025-06-01").exists());
    skerra::destroyApplicationWindows(windows_);

    char* missing[] = {program, settingsOption};
    EXPECT_EQ(skerra::applyCommandLinePaths(2, missing), "--settings needs a path");
    skerra::setSettingsFile({});
}

TEST_F(StartUpTest, TheMainWindowOwnsBothSerialDevicesWithTheirEvents)
{
    windows_ = skerra::createApplicationWindows();
    ASSERT_TRUE(FNav->ZGPS1 && FNav->ZSENSOR);
    EXPECT_TRUE(FNav->ZGPS1->OnConnect && FNav->ZGPS1->OnDisconnect && FNav->ZGPS1->OnIdle &&
                FNav->ZGPS1->OnTimeout && FNav->ZGPS1->OnNewCommand && FNav->ZGPS1->OnPosition3DChange &&
                FNav->ZGPS1->OnSpeedChange && FNav->ZGPS1->OnSend);
    EXPECT_TRUE(FNav->ZSENSOR->OnNewCommand);
    EXPECT_FALSE(FNav->ZSENSOR->OnConnect || FNav->ZSENSOR->OnIdle || FNav->ZSENSOR->OnSend);

    FNav->ZGPS1->OnConnect(FNav->ZGPS1, "/dev/ttyUSB0");
    EXPECT_EQ(LastStatusMessage, "Connected to GPS on /dev/ttyUSB0");
    AwaitWrittenLogs();
    QFile log(QString::fromStdString(TodaysEventLogPath()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith("\tConnected to GPS on /dev/ttyUSB0"));
}

TEST_F(StartUpTest, TheNtripWindowRelaysToTheGnssPortFromTheStartButNeverToAClosedOne)
{
    // Handed over at creation, so an automatic connect at start-up reaches the receiver
    // too; the sink follows ZGPS1, so a closed port is never written.
    windows_ = skerra::createApplicationWindows();
    ASSERT_TRUE(frmNTRIPSettings && frmNTRIPSettings->Client);
    EXPECT_EQ(frmNTRIPSettings->Client->SerialPortHandle, FNav->GpsCorrectionSink());
    FNav->HalvekNTRIPClient1Click();  // the GNSS port is closed
    EXPECT_TRUE(frmNTRIPSettings->isVisible());
    EXPECT_TRUE(frmNTRIPSettings->GpsPortName.isEmpty());
    EXPECT_FALSE(FNav->GpsCorrectionSink()->IsOpen());
    FNav->GpsCorrectionSink()->WriteRaw("\xD3\x00\x00", 3);  // a closed port is never written
}

TEST_F(StartUpTest, TheChartFillsTheMainWindowBesideItsToolBarsWithItsLayersAndSavedView)
{
    {
        skerra::IniFile ini(skerra::settingsFilePath());
        ini.WriteString("CANVAS", "PlanWorldLeft", "500000.5");
        ini.WriteString("CANVAS", "PlanWorldRight", "501000.5");
        ini.WriteString("CANVAS", "PlanWorldTop", "4500800");
        ini.WriteString("CANVAS", "PlanWorldBottom", "not a number");  // reads as its default
    }
    windows_ = skerra::createApplicationWindows();
    ASSERT_TRUE(FNav->fcad);
    FNav->resize(800, 600);
    FNav->show();
    QCoreApplication::processEvents();
    // The chart takes the window beside its tool bars, to the right edge and down to
    // the status bar.
    const QRect chart(FNav->fcad->mapTo(FNav, QPoint(0, 0)), FNav->fcad->size());
    EXPECT_EQ(chart.right(), FNav->rect().right());
    EXPECT_EQ(chart.bottom() + 1, FNav->pRealtime->geometry().top());
    EXPECT_GT(chart.width(), FNav->width() * 3 / 4);
    EXPECT_GT(chart.height(), FNav->height() * 3 / 4);

    const char* layers[] = {"Default",          "Halvek Grid",      "track_fix",    "track_nofix",    "track_float",
                            "halvek_tempshape", "halvek_usershape", "event_number", "~~Halvek Vessel"};
    for (int id = 0; id < int(std::size(layers)); ++id)
        EXPECT_EQ(FNav->fcad->LayerFindByName(layers[id]), id) << layers[id];
    EXPECT_EQ(VesselLayerId, 8);
    EXPECT_EQ(FNav->fcad->WorldLeft, 500000.5);
    EXPECT_EQ(FNav->fcad->WorldTop, 4500800.0);

    CanvasStatusValues status;  // the position box, as the survey fills it
    status.text = "RTK Fix | Spd: 3.2 kn";
    status.fixQuality = 4;
    FNav->fcad->SetStatusSource(&status);
    QImage shown = FNav->fcad->grab().toImage();
    EXPECT_FALSE(shown.isNull());
    FNav->fcad->SetStatusSource(&FNav->Survey());

    FNav->fcad->WorldSet(10, 20, 30, 0);
    const int width = FNav->width();  // as wide as the test screen lets it be
    FNav->FormCloseQuery();
    skerra::IniFile ini(skerra::settingsFilePath());
    EXPECT_EQ(ini.ReadFloat("CANVAS", "PlanWorldLeft", -1), 10.0);
    EXPECT_EQ(ini.ReadFloat("CANVAS", "PlanWorldTop", -1), 20.0);
    EXPECT_EQ(ini.ReadInteger("FNav", "Width", -1), width);
}

TEST_F(StartUpTest, ClosingTheMainWindowEndsTheLoopWhileToolWindowsAreOpen)
{
    windows_ = skerra::createApplicationWindows();
    FNav->show();
    ASSERT_TRUE(Navset->isVisible());
    QTimer::singleShot(0, FNav, [] { FNav->close(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // a hung loop fails, not blocks
    EXPECT_EQ(QApplication::exec(), 0);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A survey copy's settings: its language and the layout it saved last.
void writeFirstCopysSettings(const QString& language, const QString& layout)
{
    skerra::IniFile ini(skerra::settingsFilePath());
    ini.WriteString("SETTINGS", "Language", language);
    ini.WriteString("FILE", "Last File Saved", layout);
}

// A second copy on the settings file of a running one says so, in the settings file's
// language, and leaves before any window or file is made: no layout, no window place,
// no settings, no day folder.
TEST_F(StartUpTest, ASecondCopyOnTheSameSettingsFileSaysSoAndWritesNothing)
{
    const struct {
        const char* language;
        const char* says;
    } cases[] = {{"en", "Skerra is already running with the settings file "}, {"tr", "Skerra zaten çalışıyor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        boxes_.clear();
        const QString layout = program_.filePath("survey.qmt");
        writeFirstCopysSettings(c.language, layout);
        const QByteArray settingsBefore = fileBytes(skerra::settingsFilePath());
        skerra::SettingsLock first(skerra::settingsFilePath());
        ASSERT_EQ(first.acquire(), skerra::SettingsLock::State::Held);

        skerra::StartupSettings settings = skerra::readStartupSettings(skerra::IniFile(skerra::settingsFilePath()));
        settings.themeStyle = skerra::DefaultStyleName;
        EXPECT_EQ(skerra::runWithSettingsFile(settings), 1);
        ASSERT_EQ(boxes_.size(), 1);
        EXPECT_EQ(boxes_[0], skerra::alreadyRunningText(skerra::settingsFilePath(), c.language));
        EXPECT_TRUE(boxes_[0].contains(QString::fromUtf8(c.says) )) << boxes_[0].toStdString();
        EXPECT_TRUE(boxes_[0].contains(skerra::settingsFilePath()));
        EXPECT_EQ(FNav, nullptr);
        EXPECT_EQ(fileBytes(skerra::settingsFilePath()), settingsBefore);
        EXPECT_TRUE(QDir(data_.path()).isEmpty());
        EXPECT_FALSE(QFile::exists(layout));
        EXPECT_EQ(skerra::SettingsLock(skerra::settingsFilePath()).acquire(), skerra::SettingsLock::State::HeldByAnother);
    }
}

// The run holds the lock from before its first window until its last is gone, then
// lets it go for the next start.
TEST_F(StartUpTest, TheRunHoldsTheSettingsFileUntilItsWindowsAreGone)
{
    skerra::StartupSettings settings;
    settings.themeStyle = skerra::DefaultStyleName;
    skerra::SettingsLock::State during = skerra::SettingsLock::State::Held;
    QTimer::singleShot(0, [&] {
        during = skerra::SettingsLock(skerra::settingsFilePath()).acquire();
        FNav->close();
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // a hung loop fails, not blocks
    EXPECT_EQ(skerra::runWithSettingsFile(settings), 0);
    EXPECT_EQ(during, skerra::SettingsLock::State::HeldByAnother);
    EXPECT_EQ(FNav, nullptr);
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join('\n').toStdString();
    EXPECT_EQ(skerra::SettingsLock(skerra::settingsFilePath()).acquire(), skerra::SettingsLock::State::Held);
}

// The program itself, started while this process holds the lock of its settings file:
// it says that Skerra already runs (on standard error as in its box) and makes no
// folder and writes no setting. Its box waits for a click, so it is ended here.
TEST_F(StartUpTest, TheProgramStartedTwiceOnOneSettingsFileRefusesTheSecondStart)
{
    const QString settingsFile = program_.filePath("survey.INI");
    const QString dataRoot = data_.filePath("QMT");
    skerra::setSettingsFile(settingsFile);
    writeFirstCopysSettings("en", dataRoot + "/2025-06-01/QMT/2025-06-01 0800.qmt");
    const QByteArray settingsBefore = fileBytes(settingsFile);
    skerra::SettingsLock first(settingsFile);
    ASSERT_EQ(first.acquire(), skerra::SettingsLock::State::Held);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.setReadChannel(QProcess::StandardError);
    second.start(QStringLiteral(SKERRA_PROGRAM), {"--settings", settingsFile, "--data-root", dataRoot});
    ASSERT_TRUE(second.waitForStarted(10000)) << second.errorString().toStdString();
    const QByteArray refusal = "skerra: Skerra is already running with the settings file " + settingsFile.toLocal8Bit();
    QByteArray said;
    while (!said.contains(refusal) && second.waitForReadyRead(20000)) said += second.readAllStandardError();
    second.kill();
    second.waitForFinished(10000);
    skerra::setSettingsFile({});

    EXPECT_TRUE(said.contains(refusal)) << said.toStdString();
    EXPECT_EQ(fileBytes(settingsFile), settingsBefore);
    EXPECT_FALSE(QFileInfo::exists(dataRoot));
    EXPECT_TRUE(QFile::exists(settingsFile + ".lock"));
}

TEST_F(StartUpTest, StyleNamesAtStartUp)
{
    skerra::applyStartupStyle("Skerra - Default");
    EXPECT_TRUE(boxes_.isEmpty());
    skerra::applyStartupStyle("skerra - default");  // only the exact name is the built-in look
    skerra::applyStartupStyle("No Such Style");
    EXPECT_EQ(boxes_, QStringList({"Style 'skerra - default' not found", "Style 'No Such Style' not found"}));
    skerra::applyStartupStyle("Light");
    EXPECT_EQ(skerra::activeStyleName(), "Light");
}

}  // namespace
