#pragma once
// What a conditioner stores for its signal conversion: the conversion
// coefficient set (64 values, every line but 6150/6350) or the 21-point user
// linearisation table (42 values, 6150/6350), and how "63" reports them.

#include <array>
#include <string>
#include <string_view>

#include "sim/parameter_text.h"

namespace norvane::sim {

struct CoefficientCode {
  std::string_view code;  // four digits
  bool isFlag;            // square-root flag (one character) rather than a number
};

// The 64 coefficient codes in the order in which "63" reports them.
const std::array<CoefficientCode, 64>& CoefficientCodes();

// The first three digits of the five flag codes: "20" addresses a flag by its
// prefix followed by the flag character.
inline constexpr std::array<std::string_view, 5> kFlagPrefixes{"402", "412", "902", "912", "922"};

// "%+1.9e" with a two-digit exponent: 16 characters ("+1.234500000e+03").
std::string FormatCoefficientValue(double value);

class ConversionSet {
 public:
  // The factory set of a unit of the given family code ("21", "22", ...).
  explicit ConversionSet(std::string_view familyCode);

  // Index of a number code in table order, or -1 (unknown code or a flag).
  static int NumberIndex(std::string_view code);
  // Index of the flag with this three-digit prefix, or -1.
  static int FlagIndex(std::string_view prefix);

  void SetValue(int index, std::string_view text) { values_.at(index) = std::string(text); }
  const std::string& Value(int index) const { return values_.at(index); }

  // 59 numbers of 16 characters and 5 flags of one character, table order: 949 characters.
  std::string Report() const;

 private:
  std::array<std::string, 64> values_;
};

class UserTable {
 public:
  static constexpr int kValues = 42;  // X1, Y1, X2, Y2, ... X21, Y21
  static constexpr int kValueWidth = 6;

  // The factory table: X from -1.000 to +1.000 in steps of 0.1, Y from
  // +0.000 to +1.000 in steps of 0.05.
  UserTable();

  // The six characters a sent value text is stored as. Control characters
  // (the line feed a text-file line may carry) are dropped; a missing sign
  // becomes "+"; more than five characters after the sign are cut to five,
  // which may only drop decimals; fewer are filled up to five: with trailing
  // zeros when the text has a decimal point ("+7.5" -> "+7.500"), with leading
  // zeros after the sign otherwise ("+75" -> "+00075"), so the value is kept.
  // kMalformed when the text is no number, kOutOfRange when its whole part
  // has more than five digits.
  static ParameterCheck StoredText(std::string_view text, std::string& stored);

  void SetValue(int index, std::string_view stored) { values_.at(index) = std::string(stored); }
  const std::string& Value(int index) const { return values_.at(index); }

  // 42 values of six characters: 252 characters.
  std::string Report() const;

 private:
  std::array<std::string, kValues> values_;
};

}  // namespace norvane::sim
