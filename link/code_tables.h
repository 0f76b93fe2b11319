#pragma once
// The code tables of the single-character settings, with the texts the windows
// show for them. A code travels as one upper-case hexadecimal digit ("%X").

#include <span>
#include <string>

namespace norvane {

struct CodeText {
  int code;
  const char* text;
};

// "01" sensor type, codes 0..15 ("USER COEFFICIENT" .. "uV SCALE").
std::span<const CodeText> SensorTypeTexts();
// "02" input range of the temperature and millivolt models, codes 0..7.
std::span<const CodeText> MillivoltRangeTexts();
// "02" input range of the 6150/6350 and 6124/6324 windows, codes 3..13.
std::span<const CodeText> ScaleRangeTexts();
// "05" burn-out, codes 0..4.
std::span<const CodeText> BurnoutTexts();
// "07" output at pause, codes 0..2.
std::span<const CodeText> PauseOutputTexts();
// "13" output range, codes 1..3. A unit with a fixed output reports 0 (voltage)
// or 4 (4 - 20 mA) in its settings and is never sent "13".
std::span<const CodeText> OutputRangeTexts();

// The text of a code in a table; nullptr when the table lacks the code.
const char* TextOfCode(std::span<const CodeText> table, int code);

// A code as the conditioner carries it: "%X", 11 gives "B".
std::string CodeDigit(int code);

}  // namespace norvane
