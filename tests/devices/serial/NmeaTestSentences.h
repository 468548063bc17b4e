#pragma once
// Sentences for the NMEA tests.

#include <cstdio>
#include <string>

// Appends "*hh" to a sentence written without one, whatever its bytes.
inline std::string withChecksum(const std::string& sentence)
{
    unsigned sum = 0;
    for (std::size_t i = 1; i < sentence.size(); ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    char tail[4];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return sentence + tail;
}
