#pragma once
// One survey log file: appended line by line, each line written to the system at
// once and whole (a line that does not fit on the disk leaves the file as it was), a
// header written first, together with the first line, into an empty file.
//
// The file stays open between lines. When it cannot be opened under its name the
// names with "_1" to "_99" before the extension are tried in turn, each getting its
// own header when empty; a file that opens but cannot take its header and first line
// (a full disk) is removed again, and no other name is tried for it. A missing folder
// is created again and the open retried; a file removed while open is opened afresh.

#include "platform/AppendFile.h"

#include <string>

class SurveyCsvFile {
public:
    SurveyCsvFile(std::string path, std::string header);

    // Appends `line` (which carries its own line end). False when nothing could be
    // written; Problem() says why.
    bool Append(const std::string& line);
    void Close();

    const std::string& Path() const { return path_; }
    // The file written to (the path or one of its fallback names); empty while closed.
    std::string CurrentPath() const;
    const std::string& Problem() const { return problem_; }

    // path without its extension + "_" + i + the extension.
    static std::string FallbackName(const std::string& path, int i);

private:
    bool open();
    bool openAs(const std::string& name);

    std::string path_;
    std::string header_;
    skerra::AppendFile file_;
    std::string problem_;
};
