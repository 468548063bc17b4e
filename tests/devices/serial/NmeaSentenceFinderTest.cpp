// The sentence in a line that binary frames share with it.

#include "devices/serial/NmeaSentenceFinder.h"

#include "NmeaTestSentences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using skerra::FindNmeaSentence;

namespace {

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kRmc = "$GNRMC,193334.00,A,4404.13124,N,12118.84810,W,0.014,,310725,,,A,V*01";

// A UBX frame's head (sync chars, class, id, length) and a payload that holds `inside`.
std::string ubx(const std::string& inside)
{
    return std::string("\xB5\x62\x01\x07\x5C\x00\x00\x00\xFF", 9) + inside + std::string("\x00\x19\x59", 3);
}

struct FindCase {
    const char* name;
    std::string line;   // as the line assembler delivers it (trimmed)
    std::string taken;  // empty: nothing
};

class FindNmeaSentenceTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindNmeaSentenceTable, TakesOnlyWholeSentences)
{
    const auto& c = GetParam();
    EXPECT_EQ(std::string(FindNmeaSentence(c.line)), c.taken);
}

const FindCase kCases[] = {
    // Lines of NMEA alone, as before.
    {"Sentence", kGga, kGga},
    {"LowerCaseChecksum", "$GPVTG,,T,,M,,N,,K,N*2c", "$GPVTG,,T,,M,,N,,K,N*2c"},
    {"WithoutChecksumAtTheStart", "$GPGGA,1,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,",
     "$GPGGA,1,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,"},
    {"WrongChecksum", kGga.substr(0, kGga.size() - 1) + "8", ""},
    {"ChecksumCutShort", kGga.substr(0, kGga.size() - 1), ""},
    {"NoDollar", "DBT 12.34 m", ""},
    {"Empty", "", ""},
    {"DollarAlone", "$", "$"},  // a sentence without a checksum, as any line that begins with it
    // Binary before the sentence, as a u-blox receiver sends it.
    {"BinaryBefore", ubx("\x01\x02") + kGga, kGga},
    {"BinaryWithDollarBefore", ubx("$\x02\x03") + kGga, kGga},
    {"BinaryWithDollarAndTextBefore", ubx("$GPGGA,12") + kGga, kGga},
    {"BinaryWithStarBefore", ubx("\x01*\x47\x47") + kGga, kGga},
    {"RealCaptureTail", std::string("\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x19Y", 10) + kRmc, kRmc},
    {"TextBefore", "garbage$" + kGga, kGga},
    // Binary after it: the part of a frame that came before its first line feed.
    {"BinaryAfter", kGga + "\r" + ubx("\x01\x02"), kGga},
    {"BinaryOnBothSides", ubx("$") + kGga + "\r\n" + ubx("*"), kGga},
    {"TwoSentencesTakeTheFirst", kGga + "\r" + kRmc, kGga},
    {"ADamagedOneBeforeAWholeOne", "$GPGGA,1,2*00" + kRmc, kRmc},
    // Binary inside a sentence, or a sentence cut by a frame: never taken, even where
    // the checksum was made over the bytes as they stand.
    {"BinaryInside", kGga.substr(0, 20) + ubx("\x01") + kGga.substr(20), ""},
    {"BinaryInsideWithItsChecksum", withChecksum("$GPGGA,123519,4807.038,N," + ubx("\x01") + ",E,1,08"), ""},
    {"ControlCharacterInside", withChecksum("$GPGGA,123519,4807.038,N,\t01131.000,E,1,08"), ""},
    {"CutByAFrame", kGga.substr(0, 30) + ubx("\x01") + kRmc.substr(30), ""},
    // Without a checksum only a line that is a sentence.
    {"WithoutChecksumAfterBinary", ubx("\x01") + "$GPGGA,1,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,", ""},
    {"WithoutChecksumBinaryAfter", "$GPGGA,1,4807.038,N,01131.000,E,1,08" + ubx("\x01"), ""},
    {"BinaryFragmentStartingWithDollar", "$" + ubx("\x01\x02"), ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, FindNmeaSentenceTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindNmeaSentence, ALongLineOfDollarsAndStarsIsReadQuickly)
{
    // A line of 1 MB: the search must not look at each byte once per '$' before it.
    std::string line(1 << 20, '$');
    line.back() = '*';
    EXPECT_EQ(FindNmeaSentence(line), "");
    std::string mixed;
    while (mixed.size() < (1u << 20)) mixed += "$\x01" "abc*";
    EXPECT_EQ(FindNmeaSentence(mixed + kGga), kGga);
}

}  // namespace
