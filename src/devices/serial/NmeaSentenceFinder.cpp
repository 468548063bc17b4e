#include "devices/serial/NmeaSentenceFinder.h"

#include "devices/serial/NmeaChecksum.h"

#include <algorithm>

namespace skerra {
namespace {

bool printable(char c) { return c >= 0x20 && c <= 0x7E; }

bool allPrintable(std::string_view text) { return std::all_of(text.begin(), text.end(), printable); }

}  // namespace

// Each byte is looked at a bounded number of times: a '$' followed by another '$'
// before the next '*' is passed over without reading what lies between.
std::string_view FindNmeaSentence(std::string_view line)
{
    constexpr auto none = std::string_view::npos;
    if (!line.empty() && line[0] == '$' && line.find('*') == none && allPrintable(line)) return line;
    std::size_t star = none;
    for (auto dollar = line.find('$'); dollar != none; dollar = line.find('$', dollar + 1)) {
        if (star == none || star < dollar) {
            star = line.find('*', dollar);
            if (star == none) break;
        }
        if (line.find('$', dollar + 1) < star) continue;
        if (line.size() - star < 3 || !allPrintable(line.substr(dollar + 1, star - dollar - 1))) continue;
        const std::string_view sentence = line.substr(dollar, star + 3 - dollar);
        if (CheckNmeaChecksum(sentence) == NmeaChecksum::Valid) return sentence;
    }
    return {};
}

}  // namespace skerra
