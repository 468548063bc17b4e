#pragma once
// Finds the NMEA 0183 sentence in a received line.
//
// A receiver may send binary frames (u-blox UBX and the like) on the port of its NMEA
// sentences; their bytes include '$', CR and LF, so a line cut at line feeds may carry
// binary bytes before a sentence, after it, or a binary fragment alone. A sentence is
// taken from its '$' wherever it starts in the line when it ends in a checksum "*hh"
// that matches, and only its printable characters (no second '$') stand between the
// two. A sentence without a checksum is taken only where it makes the whole line (it
// begins the line and every character is printable), as receivers that send no
// checksum do. Nothing else is taken, so a garbled sentence never passes for one.

#include <string_view>

namespace skerra {

// The first sentence of the line, a view into it; empty when there is none.
std::string_view FindNmeaSentence(std::string_view line);

}  // namespace skerra
