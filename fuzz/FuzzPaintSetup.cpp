// What the targets that paint make ready before the first input: their fonts and the
// offscreen application. Both would otherwise bring in things that differ from one
// run, one machine or one clone to the next, and the fuzzer sees them: what the
// painter measures, and the addresses of what the inputs later allocate.
//
// Fonts: the system's font configuration says which fonts a family name finds, and
// the fonts installed and the caches of them change from one machine to the next and
// from one run to the next (a first run writes the caches a second reads, a font
// package installed in between adds faces). Here the faces are the files of the two
// font packages the build installs (fonts-dejavu-core and fonts-liberation2) and no
// others, read from the files themselves every time: no font folder is listed, no
// cache read or written, nothing looked at again later.
//
// Application: Qt looks for its plugins beside the program as well, and the name of
// the program's folder, as long as the path of the clone it was built in, would be
// kept on the heap. The application is told a program of its own in no folder. Its
// runtime folder is a new one of this run's own, not whatever a previous run or
// another program left in /tmp (or nothing there, to be made first).
#include "FuzzPaint.h"
#include "FuzzScratchFolder.h"

#include <QString>
#include <QtCore/private/qcoreapplication_p.h>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
};

// The generic families a style hint asks for, and no rescanning (which would
// read the system's configuration back in).
constexpr char kConfig[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <config><rescan><int>0</int></rescan></config>
</fontconfig>
)";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fixed fonts: %s\n", what.c_str());
    std::abort();
}

void useFixedFonts()
{
    FcConfig* config = FcConfigCreate();
    if (!config || !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kConfig), FcTrue))
        fail("the configuration was not taken");
    if (!FcConfigBuildFonts(config)) fail("the configuration has no font set");
    for (const char* file : kFontFiles) {
        if (::access(file, R_OK) != 0)
            fail(std::string("missing ") + file + " (the packages fonts-dejavu-core and fonts-liberation2)");
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file)))
            fail(std::string("not a font: ") + file);
    }
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    if (!fonts || fonts->nfont != static_cast<int>(std::size(kFontFiles)))
        fail("read " + std::to_string(fonts ? fonts->nfont : 0) + " faces, not one a file");
    if (!FcConfigSetCurrent(config)) fail("the configuration was not made current");
    FcConfigDestroy(config);  // the current configuration holds it
}

}  // namespace

// Before the first input: what the fonts and the application do once is no part of
// what any input is credited with.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useFixedFonts();
    QCoreApplicationPrivate::setApplicationFilePath(QStringLiteral("/nonexistent/skerra-fuzz"));
    qputenv("XDG_RUNTIME_DIR", makeFuzzScratchFolder("runtime").toLocal8Bit());
    makeFuzzPaintApplication();
    return 0;
}
