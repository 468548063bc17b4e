#pragma once
// One log file, appended entry by entry, each entry written to the system at once and
// whole (one that does not fit on the disk leaves the file as it was), a header (when
// the log has one) written first, together with the first entry, into an empty file.
//
// The file stays open between entries and is opened again by its path after a failed
// write, and whenever the path no longer leads to the open file (the file was moved
// away or replaced, the folder made again, another medium mounted on it). A missing
// folder is made again when the log makes its folder.
//
// A log with fallback names: when its file cannot be opened under its name while the
// storage otherwise works (not for a read-only, full, failing or vanished medium), the
// names with "_1" to "_99" before the extension are tried in turn, each getting its own
// header when empty; a file that opens but cannot take its header and first entry (a
// full disk) is removed again, and no other name is tried for it. During an outage (a
// run of failed entries) the fallback names are asked once, and again only after
// kFallbackPause; after one, the log's own name takes the entries again.

#include "platform/AppendFile.h"
#include "platform/FileCallHook.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace skerra {

struct LogFileOptions {
    std::string header;          // written with the first entry into an empty file
    bool fallbackNames = false;  // the "_1" to "_99" names
    bool makeFolder = true;      // the folder made again when missing
    const char* entryName = "row";  // what the reports call an entry: "row", "line" in a raw log, "entry"
};

// "1 row", "12 rows", "3 entries": a count of a log's entries as the reports give it.
std::string CountedEntries(std::size_t count, const char* entryName);

class LogFile {
public:
    LogFile(std::string path, LogFileOptions options = {});

    // Appends `entry` (which carries its own line end). False when nothing could be
    // written; Problem() says why.
    bool Append(const std::string& entry);
    void Close();

    const std::string& Path() const { return path_; }
    // The file written to (the path or one of its fallback names); empty while closed.
    std::string CurrentPath() const;
    const std::string& Problem() const { return problem_; }
    const LogFileOptions& Options() const { return options_; }

    // Run before each call to the storage; see FileCallHook.
    void SetCallHook(FileCallHook hook) { file_.setCallHook(std::move(hook)); }

    static constexpr std::chrono::seconds kFallbackPause{10};

    // path without its extension + "_" + i + the extension.
    static std::string FallbackName(const std::string& path, int i);

private:
    bool open();
    bool openAs(const std::string& name);

    std::string path_;
    LogFileOptions options_;
    AppendFile file_;
    std::string problem_;
    bool failing_ = false;  // the last entry could not be written: an outage is under way
    std::optional<std::chrono::steady_clock::time_point> fallbacksAsked_;
};

}  // namespace skerra
