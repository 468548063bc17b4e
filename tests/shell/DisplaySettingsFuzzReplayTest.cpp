// The display-settings fuzz target, built with the usual compiler, run over its seeds
// and the inputs kept from its findings: it aborts on a broken property.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(DisplaySettingsFuzzReplay, EverySeedAndFindingKeepsTheReadersProperties)
{
    int replayed = 0;
    for (const char* folder : {"corpus/display_settings", "regressions/display_settings"}) {
        const QDir dir(QStringLiteral(SKERRA_FUZZ_DIR "/") + QString::fromLatin1(folder));
        ASSERT_TRUE(dir.exists()) << folder;
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = f.readAll();
            SCOPED_TRACE(name.toStdString());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}
