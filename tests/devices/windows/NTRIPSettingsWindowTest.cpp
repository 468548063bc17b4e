// The NTRIP window with a loopback caster, pseudo-terminals as serial ports and a
// temporary program folder: where the corrections go, profiles, the settings' load
// order, status captions, the silent-stream rule and the reference-station reports.

#include "FakeCaster.h"
#include "LoopbackTestSupport.h"
#include "MissingTool.h"
#include "RTCMFrameBuilder.h"
#include "SerialTestSupport.h"
#include "Str2strSupport.h"
#include "TurkishLocale.h"
#include "TypedNumbers.h"
#include "WrittenLogs.h"

#include "devices/SerialCorrectionSink.h"
#include "devices/ntrip/NTRIPProfiles.h"
#include "devices/ntrip/THalvekNTRIPClient.h"
#include "devices/serial/THalvekSerialGPS.h"
#include "devices/windows/TfrmNTRIPSettings.h"
#include "platform/AboveToolWindows.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "shell/SharedHeader.h"

#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using ntriptest::waitUntil;

namespace {

const QString NotRelayed = QStringLiteral("Corrections not relayed: GPS port closed");

class NTRIPWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        skerra::setProgramFolderForTesting(Dir.path() + "/");
        skerra::setDataRootForTesting(Dir.path() + "/data/");
        InitSharedHeaderGlobals();
        TfrmNTRIPSettings::ListSerialPorts = [this] { return Ports; };
    }
    void TearDown() override
    {
        Window.reset();
        TfrmNTRIPSettings::ListSerialPorts = {};
        skerra::setClockForTesting({});
        skerra::setProgramFolderForTesting({});
        skerra::setDataRootForTesting({});
    }

    void Seed(const QString& iniText)
    {
        QFile f(skerra::settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(iniText.toUtf8());
    }
    TfrmNTRIPSettings& Open()
    {
        Window = std::make_unique<TfrmNTRIPSettings>();
        return *Window;
    }
    int LogCount(const QString& text) const
    {
        int n = 0;
        for (const QString& line : Window->memoLog->toPlainText().split('\n')) n += line.contains(text);
        return n;
    }
    int LogCount(const QRegularExpression& pattern) const
    {
        int n = 0;
        for (const QString& line : Window->memoLog->toPlainText().split('\n')) n += line.contains(pattern);
        return n;
    }
    void ConnectTo(int port, const QString& mountPoint = "MP")
    {
        Window->edtServer->setText("127.0.0.1");
        Window->edtPort->setText(QString::number(port));
        Window->boxMountpoint->setEditText(mountPoint);
        Window->btnConnectClick();
    }
    skerra::IniFile Ini() const { return skerra::IniFile(skerra::settingsFilePath()); }

    QTemporaryDir Dir;
    QStringList Ports;
    std::unique_ptr<TfrmNTRIPSettings> Window;
};

bool ownerOnly(const QString& path)
{
    using std::filesystem::perms;
    return std::filesystem::status(path.toStdString()).permissions() == (perms::owner_read | perms::owner_write);
}

// Everything the pseudo-terminal's other end received until `size` bytes or a pause.
std::string drain(serialtest::PseudoTerminal& pty, std::size_t size)
{
    std::string got;
    waitUntil([&] {
        got += pty.ReadAvailable();
        return got.size() >= size && size > 0;
    }, size > 0 ? 3000 : 300);
    return got;
}

TEST_F(NTRIPWindow, CorrectionsArriveExactlyWhereTheOutputSettingsSendThem)
{
    enum Output { Off, GpsItem, OtherPort };
    enum Gnss { PortOpen, PortClosed, ClosedThenReopened };
    using skerra::rtcm::test::frameOf;
    const std::string a = frameOf("AAAA"), b = frameOf("BBBB");
    for (Output output : {Off, GpsItem, OtherPort}) {
        for (Gnss gnss : {PortOpen, PortClosed, ClosedThenReopened}) {
            SCOPED_TRACE("output " + std::to_string(output) + ", GNSS port " + std::to_string(gnss));
            serialtest::PseudoTerminal gnssPty, outPty;
            THalvekSerialGPS gps;
            gps.Port = gnssPty.SlavePath;
            SerialCorrectionSink sink(&gps);
            Ports = {outPty.SlavePath};
            FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n" + a), CasterStep::pause(400),
                                CasterStep::send(b), CasterStep::hold(5000)}});
            TfrmNTRIPSettings& w = Open();
            w.SetGPSPort(&sink, QString());
            if (output != Off) {
                w.boxOutputPort->setCurrentIndex(output == GpsItem ? 0 : 1);
                w.chkOutputPort->setChecked(true);
                ASSERT_TRUE(w.OutputOpen);
            }
            gps.Open();
            if (gnss != PortOpen) gps.Close();
            ConnectTo(caster.Port());
            if (gnss == ClosedThenReopened) {
                ASSERT_TRUE(waitUntil([&] { return w.Client->BytesReceived >= std::int64_t(a.size()); }));
                gps.Open();
            }
            ASSERT_TRUE(waitUntil([&] { return w.Client->BytesReceived == std::int64_t(a.size() + b.size()); }));

            std::string toGnss, toOutput;
            if (output == OtherPort) toOutput = a + b;
            else if (gnss == PortOpen) toGnss = a + b;
            else if (gnss == ClosedThenReopened) toGnss = b;
            EXPECT_EQ(drain(gnssPty, toGnss.size()), toGnss);
            EXPECT_EQ(drain(outPty, toOutput.size()), toOutput);
            EXPECT_EQ(LogCount(NotRelayed), output != OtherPort && gnss != PortOpen ? 1 : 0);
            Window.reset();
        }
    }
}

TEST_F(NTRIPWindow, ALostOutputPortIsReportedAndTheCorrectionsGoToTheGpsPortAgain)
{
    using skerra::rtcm::test::frameOf;
    const std::string a = frameOf("AAAA"), b = frameOf("BBBB");
    CreateDataFolders();
    serialtest::PseudoTerminal gnssPty, outPty;
    THalvekSerialGPS gps;
    gps.Port = gnssPty.SlavePath;
    SerialCorrectionSink sink(&gps);
    Ports = {outPty.SlavePath};
    FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n" + a), CasterStep::pause(1500), CasterStep::send(b),
                        CasterStep::hold(5000)}});
    TfrmNTRIPSettings& w = Open();
    QStringList status;
    QObject::connect(&w, &TfrmNTRIPSettings::StatusLineRequested, [&](const QString& t, bool) { status << t; });
    w.SetGPSPort(&sink, QString());
    gps.Open();
    w.boxOutputPort->setCurrentIndex(1);
    w.chkOutputPort->setChecked(true);
    ASSERT_TRUE(w.OutputDevice->Connected());
    ConnectTo(caster.Port());
    EXPECT_EQ(drain(outPty, a.size()), a);

    outPty.CloseMaster();  // the port goes away
    ASSERT_TRUE(waitUntil([&] { return !w.chkOutputPort->isChecked(); }));
    const QString lost = "NTRIP output port lost: " + outPty.SlavePath;
    EXPECT_EQ(LogCount(lost), 1);
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status[0].startsWith(lost));
    AwaitWrittenLogs();
    QFile events(QString::fromStdString(TodaysEventLogPath()));
    ASSERT_TRUE(events.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(events.readAll()).contains("\t" + lost));
    EXPECT_FALSE(Ini().ReadBool("NTRIP", "OutputEnabled", true));
    EXPECT_TRUE(w.Client->RelayToSerial);
    EXPECT_EQ(drain(gnssPty, b.size()), b);  // the next corrections reach the receiver
    Window.reset();
}

TEST_F(NTRIPWindow, AFrameCutShortByALostConnectionNeverReachesTheOutputPort)
{
    using skerra::rtcm::test::frameOf;
    const std::string a = frameOf(std::string(40, 'A')), b = frameOf("BBBB"), cut = frameOf(std::string(300, 'C'));
    serialtest::PseudoTerminal outPty;
    Ports = {outPty.SlavePath};
    FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n" + a + cut.substr(0, 150)), CasterStep::pause(30),
                        CasterStep::close()},
                       {CasterStep::send("ICY 200 OK\r\n" + b), CasterStep::hold(5000)}});
    TfrmNTRIPSettings& w = Open();
    w.Client->ReconnectTimer->setInterval(100);
    w.boxOutputPort->setCurrentIndex(1);
    w.chkOutputPort->setChecked(true);
    ASSERT_TRUE(w.OutputDevice->Connected());
    ConnectTo(caster.Port());
    ASSERT_TRUE(waitUntil([&] { return caster.Connections() == 2 && w.Client->BytesReceived == std::int64_t(b.size()); }));
    EXPECT_EQ(drain(outPty, a.size() + b.size()), a + b);
    EXPECT_EQ(drain(outPty, 0), "");
    Window.reset();
}

// The port that receives the corrections closes and opens again in the middle of a
// frame: a realtime stop and start (the GNSS port), or the output port switched off and
// on. The stream goes on with the rest of the frame; the receiver reads whole frames only.
TEST_F(NTRIPWindow, APortThatOpensInTheMiddleOfAFrameIsHandedWholeFramesOnly)
{
    using skerra::rtcm::test::frameOf;
    const std::string a = frameOf(std::string(40, 'A')), cut = frameOf(std::string(300, 'C')), b = frameOf("BBBB");
    for (const bool outputPort : {false, true}) {
        SCOPED_TRACE(outputPort ? "output port switched off and on" : "GNSS port closed and opened");
        serialtest::PseudoTerminal gnssPty, outPty;
        THalvekSerialGPS gps;
        gps.Port = gnssPty.SlavePath;
        SerialCorrectionSink sink(&gps);
        Ports = {outPty.SlavePath};
        FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n" + a + cut.substr(0, 150)), CasterStep::pause(400),
                            CasterStep::send(cut.substr(150) + b), CasterStep::hold(5000)}});
        TfrmNTRIPSettings& w = Open();
        w.SetGPSPort(&sink, QString());
        gps.Open();
        if (outputPort) {
            w.boxOutputPort->setCurrentIndex(1);
            w.chkOutputPort->setChecked(true);
            ASSERT_TRUE(w.OutputDevice->Connected());
        }
        ConnectTo(caster.Port());
        ASSERT_TRUE(waitUntil([&] { return w.Client->BytesReceived >= std::int64_t(a.size() + 150); }));
        if (outputPort) {
            w.chkOutputPort->setChecked(false);
            w.chkOutputPort->setChecked(true);
            ASSERT_TRUE(w.OutputDevice->Connected());
        } else {
            gps.Close();
            gps.Open();
        }
        ASSERT_TRUE(waitUntil([&] { return w.Client->BytesReceived == std::int64_t(a.size() + cut.size() + b.size()); }));
        serialtest::PseudoTerminal& receiver = outputPort ? outPty : gnssPty;
        EXPECT_EQ(drain(receiver, a.size() + b.size()), a + b);
        EXPECT_EQ(drain(receiver, 0), "");
        Window.reset();
    }
}

// The receiver on the output port stops taking corrections (its line held by flow
// control) for four seconds while the caster sends one every 100 ms. Once it takes them
// again, the first it reads is at most two seconds old, and all it reads are whole.
TEST_F(NTRIPWindow, AfterAStallTheOutputPortsReceiverReadsCurrentFramesFirst)
{
    using skerra::rtcm::test::frameOf;
    constexpr int frames = 70, stepMs = 100;
    const auto numbered = [](int i) {
        std::string payload = std::to_string(10000 + i);
        payload.resize(94, 'x');
        return frameOf(payload);
    };
    const std::size_t frameSize = numbered(0).size();
    CasterScript script{CasterStep::send("ICY 200 OK\r\n")};
    for (int i = 0; i < frames; ++i) {
        script.push_back(CasterStep::send(numbered(i)));
        script.push_back(CasterStep::pause(stepMs));
    }
    script.push_back(CasterStep::hold(5000));
    serialtest::PseudoTerminal outPty;
    Ports = {outPty.SlavePath};
    FakeCaster caster({script});
    TfrmNTRIPSettings& w = Open();
    w.boxOutputPort->setCurrentIndex(1);
    w.chkOutputPort->setChecked(true);
    ASSERT_TRUE(w.OutputDevice->Connected());
    const int holder = ::open(outPty.SlavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    const auto received = [&] { return int(w.Client->BytesReceived / std::int64_t(frameSize)); };
    ConnectTo(caster.Port());
    std::string got;
    ASSERT_TRUE(waitUntil([&] {
        got += outPty.ReadAvailable();
        return received() >= 5;
    }));
    ASSERT_EQ(::tcflow(holder, TCOOFF), 0);
    ASSERT_TRUE(waitUntil([&] { return received() >= 45; }, 10000));
    got += outPty.ReadAvailable();
    const std::size_t before = got.size();
    const int lastBeforeRelease = received() - 1;
    ASSERT_EQ(::tcflow(holder, TCOON), 0);
    ASSERT_TRUE(waitUntil([&] {
        got += outPty.ReadAvailable();
        return got.size() > before;
    }));
    ::close(holder);
    int first = -1;
    skerra::rtcm::ScanRTCM3Frames(std::string_view(got).substr(before), [&](const skerra::rtcm::TRTCM3Frame& f) {
        if (first < 0) first = std::stoi(std::string(f.Payload.substr(0, 5))) - 10000;
    });
    EXPECT_GE(first, 0);
    EXPECT_LE((lastBeforeRelease - first) * stepMs, 2000) << "frame " << first << " read first, " << lastBeforeRelease
                                                          << " the last one sent";
    EXPECT_EQ(skerra::rtcm::ScanRTCM3Frames(got, nullptr).Frames * frameSize, got.size());
    Window.reset();
}

TEST_F(NTRIPWindow, TheOutputPortReopensWhenItsBaudRateChanges)
{
    serialtest::PseudoTerminal outPty;
    Ports = {outPty.SlavePath};
    TfrmNTRIPSettings& w = Open();
    w.boxOutputPort->setCurrentIndex(1);
    w.chkOutputPort->setChecked(true);
    w.boxOutputBaud->setCurrentIndex(1);
    EXPECT_EQ(LogCount("Output port opened: " + outPty.SlavePath + " @ 115200"), 1);
    EXPECT_EQ(LogCount("Output port opened: " + outPty.SlavePath + " @ 9600"), 1);
    EXPECT_EQ(w.OutputDevice->BaudRate, 9600);
    EXPECT_TRUE(w.OutputDevice->Connected());
}

TEST_F(NTRIPWindow, ASlowOutputPortDropsWholeOldBlocksAndSaysHowManyWhileItGoesOn)
{
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0));
    skerra::setClockForTesting([&] { return now; });
    serialtest::PseudoTerminal outPty;
    Ports = {outPty.SlavePath};
    TfrmNTRIPSettings& w = Open();
    w.boxOutputBaud->setCurrentIndex(0);  // 4800 baud: one second is 480 bytes
    w.boxOutputPort->setCurrentIndex(1);
    w.chkOutputPort->setChecked(true);
    ASSERT_TRUE(w.OutputDevice->Connected());
    // Blocks arrive faster than the port (no event loop runs between them).
    for (char c = 'a'; c < 'a' + 20; ++c) w.ClientData(std::string(200, c).data(), 200);
    EXPECT_GT(w.OutputDevice->DroppedBlocks(), 0u);
    EXPECT_LE(w.OutputDevice->QueuedCorrectionBytes(), 480);
    EXPECT_EQ(LogCount("Output port overrun"), 1);
    // The line says how much was dropped when it noticed; the status line shows it.
    EXPECT_EQ(LogCount(QRegularExpression("Output port overrun: [1-9][0-9]* frames? \\([1-9][0-9]*00 bytes\\) of "
                                          "corrections dropped to keep them under a second old$")),
              1);
    w.tmrUpdateTimer();
    EXPECT_TRUE(w.lblRelayStatus->text().contains(QRegularExpression("^Dropped [1-9][0-9]* of [1-9][0-9]* frames so far$")))
        << w.lblRelayStatus->text().toStdString();
    EXPECT_FALSE(w.lblRelayStatus->isHidden());
    // What arrives is whole blocks, the newest last.
    const std::string got = drain(outPty, 0) + drain(outPty, 0);
    ASSERT_EQ(got.size() % 200, 0u);
    EXPECT_EQ(got.back(), 'a' + 19);

    // A minute on, the dropping goes on: a figure for the minute.
    now = now.addSecs(61);
    for (char c = 'a'; c < 'a' + 20; ++c) w.ClientData(std::string(200, c).data(), 200);
    EXPECT_EQ(LogCount(QRegularExpression(" of [1-9][0-9]* frames \\([0-9]+ %, [1-9][0-9]*00 bytes\\) dropped in the "
                                          "last minute$")),
              1);
    EXPECT_TRUE(w.lblRelayStatus->text().endsWith(" frames in the last minute"));
    // The rest of those blocks make the next minute's figure; a minute without a drop
    // then: the log says it stopped and the status line clears.
    drain(outPty, 0);
    now = now.addSecs(61);
    w.tmrUpdateTimer();
    EXPECT_EQ(LogCount(" dropped in the last minute"), 2);
    now = now.addSecs(61);
    w.tmrUpdateTimer();
    EXPECT_EQ(LogCount("Output port: corrections no longer dropped"), 1);
    EXPECT_TRUE(w.lblRelayStatus->text().isEmpty());
    EXPECT_TRUE(w.lblRelayStatus->isHidden());
    Window.reset();
}

TEST_F(NTRIPWindow, SettingsLoadInOrderAndAnAutoConnectStartsWithoutShowingTheWindow)
{
    FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n\xD3\x00\x00\x47\xEA\x4B"), CasterStep::hold(5000)}});
    Seed(QString("[NTRIP]\r\nServer=127.0.0.1\r\nPort=%1\r\nMountPoint=MP\r\nOutputPort=/dev/skerra-gone\r\n"
                 "OutputEnabled=1\r\nAutoConnect=1\r\n")
             .arg(caster.Port()));
    TfrmNTRIPSettings& w = Open();
    EXPECT_EQ(LogCount("Failed to open output port: /dev/skerra-gone"), 1);
    EXPECT_FALSE(w.chkOutputPort->isChecked());
    EXPECT_FALSE(Ini().ReadBool("NTRIP", "OutputEnabled", true));
    EXPECT_TRUE(Ini().ReadBool("NTRIP", "AutoConnect", false));
    EXPECT_EQ(LogCount("Auto-connect enabled - will connect on startup"), 1);
    EXPECT_TRUE(w.Client->RelayToSerial);

    w.tmrUpdateTimer();
    EXPECT_EQ(LogCount("Auto-reconnecting..."), 1);
    // The worker sets the status before the window hears of it.
    ASSERT_TRUE(waitUntil([&] { return w.Client->Status == ntripReceiving; }));
    waitUntil([&] { return w.windowTitle() == "Halvek NTRIP Client - Receiving Data"; });
    EXPECT_EQ(w.windowTitle(), "Halvek NTRIP Client - Receiving Data");
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(ownerOnly(skerra::settingsFilePath()));
}

TEST_F(NTRIPWindow, ProfilesLoadByTheirPlaceAmongTheProfileLinesAndSaveInPlace)
{
    const QString path = skerra::besideProgram("profiles.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\r\nno tab here\r\nann@h1:1\th1\t1\tann\tpwA\t1.5\t2.5\r\nh2:2\th2\t2\t\tpwB\r\n");
    }
    TfrmNTRIPSettings& w = Open();
    ASSERT_EQ(w.boxProfile->count(), 3);
    EXPECT_EQ(w.boxProfile->itemText(0), "<New Profile>");
    EXPECT_EQ(w.boxProfile->currentText(), "ann@h1:1");
    EXPECT_EQ(w.edtServer->text(), "rtk2go.com");  // the first selection fills nothing

    w.boxProfile->setCurrentIndex(2);  // five fields: the position stays
    EXPECT_EQ(w.edtServer->text(), "h2");
    EXPECT_EQ(w.edtPassword->text(), "pwB");
    EXPECT_EQ(w.edtLatitude->text(), "0.0");
    w.boxProfile->setCurrentIndex(1);
    EXPECT_EQ(w.edtUsername->text(), "ann");
    EXPECT_EQ(w.edtPassword->text(), "pwA");
    EXPECT_EQ(w.edtLatitude->text(), "1.5");

    w.edtPassword->setText("pwC");  // same server, port and user: replaced
    w.btnSaveProfileClick();
    EXPECT_EQ(LogCount("Profile saved: ann@h1:1"), 1);
    const auto records = skerra::ntrip::ReadProfiles(path);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Fields, QStringList({"ann@h1:1", "h1", "1", "ann", "pwC", "1.5", "2.5"}));
    EXPECT_EQ(w.boxProfile->currentText(), "ann@h1:1");
    EXPECT_TRUE(ownerOnly(path));

    EXPECT_EQ(skerra::ntrip::ProfileDisplayName("h", "2101", ""), "h:2101");
    EXPECT_EQ(skerra::ntrip::ProfileDisplayName("h", "2101", "u"), "u@h:2101");
}

TEST_F(NTRIPWindow, EachStatusSetsTheCaptionsAndLossWhileHiddenShowsTheWindow)
{
    TfrmNTRIPSettings& w = Open();
    struct Case { int status; const char* button; const char* title; bool fetch; };
    const Case cases[] = {
        {1, "Connecting...", "Halvek NTRIP Client - Connecting...", false},
        {2, "Disconnect", "Halvek NTRIP Client - Connected", false},
        {3, "Disconnect", "Halvek NTRIP Client - Receiving Data", false},
        {4, "Connect", "Halvek NTRIP Client - Error", true},
        {0, "Connect", "Halvek NTRIP Client - Disconnected", true},
    };
    for (const Case& c : cases) {
        w.ClientStatus(c.status, "");
        EXPECT_EQ(w.btnConnect->text(), c.button) << c.status;
        EXPECT_EQ(w.windowTitle(), c.title) << c.status;
        EXPECT_EQ(w.btnFetchSources->isEnabled(), c.fetch) << c.status;
    }
    // Status 3 above switched auto-connect on; the loss (status 4) showed the window.
    EXPECT_TRUE(Ini().ReadBool("NTRIP", "AutoConnect", false));
    EXPECT_EQ(LogCount("Auto-connect enabled for next startup"), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(LogCount("Connection lost - showing NTRIP settings"), 1);

    w.Client->BytesReceived = 12345;
    w.tmrUpdateTimer();
    EXPECT_EQ(w.lblBytesReceivedValue->text(), "12,345");
    EXPECT_EQ(w.pbProgress->value(), 46);
    w.Client->BytesReceived = 0;

    w.AddLog("Server response: " + QString(16384, 'x'));
    EXPECT_LT(w.memoLog->toPlainText().split('\n').last().size(), 240);
    for (int i = 0; i < 150; ++i) w.AddLog("line");
    EXPECT_EQ(w.memoLog->document()->blockCount(), 100);
}

TEST_F(NTRIPWindow, WhileAConnectionIsRetriedTheButtonStopsTheRetries)
{
    // Every connection is answered and closed at once: the client keeps retrying.
    FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n"), CasterStep::close()}});
    TfrmNTRIPSettings& w = Open();
    w.Client->ReconnectTimer->setInterval(200);
    ConnectTo(caster.Port());
    ASSERT_TRUE(waitUntil([&] { return LogCount("Reconnect attempt 1/10") == 1 && w.Client->ReconnectTimer->isActive(); }));
    EXPECT_EQ(w.btnConnect->text(), "Disconnect");

    // The title agrees: a retry is coming.
    EXPECT_EQ(w.windowTitle(), "Halvek NTRIP Client - Waiting to reconnect...");

    w.btnConnectClick();
    EXPECT_EQ(LogCount("Disconnecting (manual)..."), 1);
    EXPECT_FALSE(w.Client->Active());
    EXPECT_EQ(w.btnConnect->text(), "Connect");
    EXPECT_EQ(w.windowTitle(), "Halvek NTRIP Client - Disconnected");
    const int connections = caster.Connections();
    waitUntil([] { return false; }, 800);
    EXPECT_EQ(caster.Connections(), connections);  // no connection after the click
    EXPECT_FALSE(Ini().ReadBool("NTRIP", "AutoConnect", true));
}

TEST_F(NTRIPWindow, AConnectAfterTheRetriesRanOutIsRetriedAgain)
{
    // Every connection is closed unanswered.
    FakeCaster caster({{CasterStep::close()}});
    TfrmNTRIPSettings& w = Open();
    w.Client->ReconnectTimer->setInterval(100);
    w.Client->MaxReconnect = 1;
    ConnectTo(caster.Port());
    ASSERT_TRUE(waitUntil([&] { return LogCount("Reconnect attempt 1/1") == 1 && caster.Connections() == 2 && !w.Client->Active(); }));
    waitUntil([&] { return w.btnConnect->text() == "Connect"; }, 1000);
    EXPECT_EQ(w.btnConnect->text(), "Connect");
    EXPECT_EQ(w.windowTitle(), "Halvek NTRIP Client - Disconnected");

    w.btnConnectClick();
    ASSERT_TRUE(waitUntil([&] { return LogCount("Reconnect attempt 1/1") == 2 && caster.Connections() == 4; }));
    w.btnConnectClick();
}

// The watch runs on the steady clock: 30 s without data bring the hidden window up,
// a PC clock stepped (forward by an hour, back by a day) while data flow does not.
TEST_F(NTRIPWindow, ThirtySecondsWithoutDataShowTheHiddenWindowWhateverThePcClockDoes)
{
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(10, 0, 0));
    qint64 tick = 5000000;
    skerra::setClockForTesting([&] { return now; });
    skerra::setTickCountForTesting([&] { return tick; });
    TfrmNTRIPSettings& w = Open();
    w.WasReceiving = true;
    w.Client->Connected = true;
    for (const qint64 step : {30 * 1000, 3600 * 1000, -86400 * 1000}) {
        for (int second = 0; second < 40; ++second) {
            w.ClientData("x", 1);
            tick += 1000;
            now = now.addMSecs(second == 20 ? step : 1000);
            w.tmrUpdateTimer();
        }
        EXPECT_FALSE(w.isVisible()) << step;
    }
    EXPECT_EQ(LogCount("No data received"), 0);

    w.ClientData("x", 1);
    tick += 30000;
    w.tmrUpdateTimer();
    EXPECT_FALSE(w.isVisible());
    tick += 1;
    w.tmrUpdateTimer();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(LogCount("No data received for 30 seconds - showing NTRIP settings"), 1);
    w.Client->Connected = false;
    Window.reset();  // before the clocks above go
    skerra::setTickCountForTesting({});
}

// Shown by itself, on a lost or a silent stream, the window is an ordinary window: it
// never lies on top of other programs' windows, even after the surveyor had it open (on
// top while shown) and closed it again. Nor is it one of the program's dialogs then,
// which window managers keep in the layer of the program's tool windows that stay on
// top; closed, it is one again.
TEST_F(NTRIPWindow, TheWindowShownByItselfIsAnOrdinaryWindow)
{
    qint64 tick = 5000000;
    skerra::setTickCountForTesting([&] { return tick; });
    const struct {
        const char* what;
        bool openedBefore;
        bool silent;
    } cases[] = {
        {"stream lost", false, false},
        {"stream silent", false, true},
        {"stream lost after the surveyor opened and closed the window", true, false},
        {"stream silent after the surveyor opened and closed the window", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmNTRIPSettings& w = Open();
        if (c.openedBefore) {
            skerra::showAboveToolWindows(&w);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
            w.close();
            QCoreApplication::processEvents();
        }
        w.ClientStatus(ntripReceiving, "");
        if (c.silent) {
            w.Client->Connected = true;
            w.ClientData("x", 1);
            tick += 30 * 1000 + 1;  // past the 30 s without data
            w.tmrUpdateTimer();
            w.Client->Connected = false;
        } else {
            w.ClientStatus(ntripDisconnected, "");
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w.windowHandle()->type(), Qt::Window);
        EXPECT_EQ(LogCount("showing NTRIP settings"), 1);
        w.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.windowType(), Qt::Dialog);
        Window.reset();
    }
    skerra::setTickCountForTesting({});
}

// The manual position as typed (a comma becomes the point) or pasted (a comma stays
// and is read as the point): what reads as a position goes to the caster and the log
// as that number; a text that is no number is refused before connecting.
TEST_F(NTRIPWindow, AManualPositionIsSentAsReadOrRefused)
{
    enum Entry { Typed, Pasted };
    const struct {
        Entry entry;
        const char *latitude, *longitude;
        const char* gga;  // the GGA's position fields; nullptr: refused
        const char* logged;
    } cases[] = {
        {Pasted, "41,5", "29,25", ",4130.0000,N,02915.0000,E,", "Position: 41.5, 29.25"},
        {Typed, "41,5", "29,25", ",4130.0000,N,02915.0000,E,", "Position: 41.5, 29.25"},
        {Pasted, " -0,5 ", "-29.25", ",0030.0000,S,02915.0000,W,", "Position: -0.5, -29.25"},
        {Pasted, "0", "0", ",0000.0000,N,00000.0000,E,", "Position: 0, 0"},
        {Typed, "41,5,2", "29", nullptr, nullptr},
        {Pasted, "41,5,2", "29", nullptr, nullptr},
        {Pasted, "41.5", "29,2,5", nullptr, nullptr},
        {Pasted, "abc", "29", nullptr, nullptr},
        {Pasted, "41.5", "", nullptr, nullptr},
        {Pasted, "", "29", nullptr, nullptr},
        {Pasted, "90,5", "29", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry == Typed ? "typed " : "pasted ") + c.latitude + " / " + c.longitude);
        FakeCaster caster({{CasterStep::send("ICY 200 OK\r\n"), CasterStep::hold(5000)}});
        TfrmNTRIPSettings& w = Open();
        w.show();
        w.rbManual->setChecked(true);
        for (auto [edit, text] : {std::pair{w.edtLatitude, c.latitude}, {w.edtLongitude, c.longitude}}) {
            if (c.entry == Typed) {
                edit->clear();
                typeNumber(edit, QString::fromLatin1(text));
            } else {
                QApplication::clipboard()->setText(QString::fromLatin1(text));
                edit->selectAll();
                edit->paste();
                ASSERT_EQ(edit->text(), QString::fromLatin1(text));
            }
        }
        ConnectTo(caster.Port());
        if (!c.gga) {
            EXPECT_EQ(w.Client->Worker, nullptr);
            EXPECT_EQ(LogCount("Invalid position"), 1);
            EXPECT_EQ(LogCount("Position: "), 0);
            EXPECT_EQ(LogCount("Connecting to "), 0);
            Window.reset();
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !caster.Uplink().empty() && caster.Uplink()[0].find("\r\n") != std::string::npos; }));
        const std::string uplink = caster.Uplink()[0];
        EXPECT_NE(uplink.find(c.gga), std::string::npos) << uplink;
        EXPECT_EQ(LogCount(QString::fromLatin1(c.logged)), 1);
        w.btnConnectClick();  // ends the connection
        Window.reset();
    }
}

TEST_F(NTRIPWindow, AManualPositionOutOfRangeDoesNotConnectAndABadPortBecomes2101)
{
    TfrmNTRIPSettings& w = Open();
    w.rbManual->setChecked(true);
    w.boxMountpoint->setEditText("MP");
    for (auto [lat, lon] : {std::pair{"91", "0"}, {"-90.5", "10"}, {"45", "-181"}}) {
        w.edtLatitude->setText(lat);
        w.edtLongitude->setText(lon);
        w.btnConnectClick();
        EXPECT_EQ(w.Client->Worker, nullptr) << lat << " " << lon;
    }
    EXPECT_EQ(LogCount("Invalid position"), 3);

    w.edtLongitude->setText("10");
    w.edtServer->setText("");  // refused by the client: nothing goes on the network
    for (auto [text, port] : {std::pair{"70000", 2101}, {"0", 2101}, {"abc", 2101}, {"2102", 2102}}) {
        w.edtPort->setText(text);
        w.btnConnectClick();
        EXPECT_EQ(w.Client->Port, port) << text;
    }
}

// A manual position typed with a Turkish decimal comma is the position typed, never 0.
TEST_F(NTRIPWindow, AManualPositionTakesATypedDecimalComma)
{
    const TurkishLocale turkish;
    if (!turkish.installed()) SKERRA_SKIP_UNLESS_CI("tr_TR.UTF-8 not installed");
    TfrmNTRIPSettings& w = Open();
    w.rbManual->setChecked(true);
    retype(w.edtLatitude, "38,43");
    retype(w.edtLongitude, "27#14");
    EXPECT_EQ(w.edtLatitude->text(), "38.43");
    EXPECT_EQ(w.edtLongitude->text(), "27.14");
    retype(w.edtLatitude, "-0@5");
    EXPECT_EQ(w.edtLatitude->text(), "-0.5");
}

TEST_F(NTRIPWindow, AStr2strStreamReportsItsBaseStationOnceInTheLogAndTheEventLog)
{
    if (QStandardPaths::findExecutable("str2str").isEmpty()) {
        SKERRA_SKIP_UNLESS_CI("str2str not installed (Debian package rtklib)");
    }
    const auto capturePath = std::filesystem::path(SKERRA_TESTDATA) / "rtcm3" / "ublox-zed-f9t-rtcm3.log";
    std::ifstream in(capturePath, std::ios::binary);
    ASSERT_TRUE(in) << "third-party capture not present: " << capturePath;
    const std::string capture(std::istreambuf_iterator<char>(in), {});
    CreateDataFolders();
    ntriptest::Str2strProcess caster;
    ASSERT_EQ(caster.Start(capture), "");

    TfrmNTRIPSettings& w = Open();
    w.edtUsername->setText("user");
    w.edtPassword->setText("secret");
    ConnectTo(caster.CasterPort, "MOUNT");
    ASSERT_TRUE(waitUntil([&] { return w.Client->Connected.load(); }, 10000));
    caster.Release();
    // str2str passes on the RTCM frames of the capture, not its text header.
    ASSERT_TRUE(waitUntil([&] { return LogCount("Base #") > 0 && w.Client->BytesReceived > 25000; }, 30000));
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(LogCount("Base #"), 1);
    AwaitWrittenLogs();
    QFile events(QString::fromStdString(TodaysEventLogPath()));
    ASSERT_TRUE(events.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(events.readAll()).count("\tNTRIP Base Station #"), 1);
    Window.reset();
}

}  // namespace
