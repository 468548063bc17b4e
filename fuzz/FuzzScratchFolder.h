#pragma once
// A new folder for a fuzz target's files ("skerra-fuzz-<tag>-XXXXXX"), memory-backed
// when possible: every save ends with a flush to the disk. Removed with what it holds
// when the program ends normally; aborts when none can be made.

#include <QDir>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

inline std::vector<std::string>& fuzzScratchFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

inline QString makeFuzzScratchFolder(const char* tag)
{
    const char* base = QDir("/dev/shm").exists() ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/skerra-fuzz-" + tag + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    if (fuzzScratchFolders().empty())
        std::atexit([] {
            std::error_code ignored;
            for (const std::string& folder : fuzzScratchFolders()) std::filesystem::remove_all(folder, ignored);
        });
    fuzzScratchFolders().push_back(made);
    return QString::fromLocal8Bit(made);
}
