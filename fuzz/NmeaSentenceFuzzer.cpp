// Lines from a receiver that mixes binary frames with its NMEA sentences: the sentence
// found in a line must be a whole one - a view into the line, from '$' to a matching
// "*hh" over printable characters, or a printable line without a checksum that begins
// with '$' - and the parser reads it as the device does.
#include "devices/serial/NmeaChecksum.h"
#include "devices/serial/NmeaSentenceFinder.h"
#include "devices/serial/NmeaSentenceParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool printable(char c) { return c >= 0x20 && c <= 0x7E; }

void check(std::string_view line, skerra::NmeaFix& fix)
{
    const std::string_view sentence = skerra::FindNmeaSentence(line);
    if (sentence.empty()) return;
    const bool inside = sentence.data() >= line.data() && sentence.data() + sentence.size() <= line.data() + line.size();
    if (!inside || sentence.front() != '$' || !std::all_of(sentence.begin(), sentence.end(), printable)) std::abort();
    const auto star = sentence.find('*');
    if (star == std::string_view::npos) {
        if (sentence.size() != line.size()) std::abort();  // only a whole line goes without a checksum
    } else if (star + 3 != sentence.size() || sentence.find('$', 1) < star ||
               skerra::CheckNmeaChecksum(sentence) != skerra::NmeaChecksum::Valid) {
        std::abort();
    }
    skerra::ParseSentence(sentence, fix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    skerra::NmeaFix fix;
    check(text, fix);
    for (std::string_view rest = text; !rest.empty();) {
        const auto end = rest.find('\n');
        check(rest.substr(0, end), fix);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
