// Every kept input of one fuzz target - its seeds, the inputs its findings left behind
// and any further folder named for it - fed once to the target's entry point, built
// with the usual compiler and without libFuzzer. The targets abort on a broken
// property, so a finding that comes back fails the test named after its file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct ReplayFolder {
    QString path;
    const char* tag;  // names the tests of its files
    bool required;    // a folder that must exist and hold inputs
};

std::vector<ReplayFolder> replayFolders()
{
    const QString fuzz = QStringLiteral(SKERRA_FUZZ_DIR "/");
    const QString target = QStringLiteral(SKERRA_FUZZ_TARGET);
    std::vector<ReplayFolder> folders{{fuzz + "corpus/" + target, "seed", true},
                                      {fuzz + "regressions/" + target, "kept", false}};
#ifdef SKERRA_FUZZ_MORE_INPUTS
    folders.push_back({QStringLiteral(SKERRA_FUZZ_MORE_INPUTS), "file", true});
#endif
    return folders;
}

struct ReplayInput {
    std::string path;
    std::string name;  // a test name: letters, digits and underscores
    std::string file;  // the file's own name, in the test's description
};

void PrintTo(const ReplayInput& input, std::ostream* out) { *out << input.file; }

std::string testName(const char* tag, const QString& file, std::set<std::string>& taken)
{
    std::string name = std::string(tag) + "_";
    for (const QChar c : file) name += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    std::string unique = name;
    for (int n = 2; !taken.insert(unique).second; ++n) unique = name + "_" + std::to_string(n);
    return unique;
}

std::vector<ReplayInput> replayInputs()
{
    std::vector<ReplayInput> inputs;
    std::set<std::string> taken;
    for (const ReplayFolder& folder : replayFolders()) {
        const QDir dir(folder.path);
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
            inputs.push_back({dir.filePath(file).toStdString(), testName(folder.tag, file, taken), file.toStdString()});
    }
    return inputs;
}

TEST(FuzzReplayFolders, EveryRequiredFolderHoldsInputs)
{
    for (const ReplayFolder& folder : replayFolders()) {
        if (!folder.required) continue;
        const QDir dir(folder.path);
        EXPECT_TRUE(dir.exists()) << folder.path.toStdString();
        EXPECT_FALSE(dir.entryList(QDir::Files).isEmpty()) << "no inputs in " << folder.path.toStdString();
    }
}

class FuzzReplay : public testing::TestWithParam<ReplayInput> {};

TEST_P(FuzzReplay, KeepsTheTargetsProperties)
{
    QFile f(QString::fromStdString(GetParam().path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << GetParam().path;
    const QByteArray bytes = f.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

// The target's name leads the name of every test of it.
#define SKERRA_REPLAY_EVERY_INPUT(target)                                                       \
    INSTANTIATE_TEST_SUITE_P(target, FuzzReplay, testing::ValuesIn(replayInputs()),            \
                             [](const testing::TestParamInfo<ReplayInput>& info) { return info.param.name; })
SKERRA_REPLAY_EVERY_INPUT(SKERRA_FUZZ_TARGET_ID);

}  // namespace
