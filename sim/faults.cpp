/*
 * Reads fault rules from their text form, writes them back, and decides per frame which rules
 * fire. A parsed FaultRule goes into FaultPlan::Add with its own count, and each recognised frame
 * then goes through Hit, which counts matching rules and gathers their effects into FaultHits.
 * Effects on the frame itself (dead, hang-up, refusal, delay) come back as flags, the rest as
 * answerFaults for ApplyAnswerFault to rewrite the finished answer one rule at a time. A dead line
 * stays dead across calls until Clear.
 */
#include "sim/faults.h"

#include <cctype>
#include <cstdio>

#include "link/crc16.h"

namespace norvane::sim {

namespace {

constexpr std::array<FaultKindInfo, 11> kKinds{{
    {FaultKind::kNoAnswer, "no-answer", "the command is carried out, its answer never comes"},
    {FaultKind::kBadCrc, "bad-crc", "the answer carries a wrong CRC"},
    {FaultKind::kLowercaseCrc, "lowercase-crc",
     "the answer's CRC is right but in lower-case digits (unchanged if it has no letter)"},
    {FaultKind::kWrongEcho, "wrong-echo",
     "the answer echoes the next command code (\"61\" -> \"62\"), with a right CRC"},
    {FaultKind::kStatus, "status",
     "the command is refused with the given status (default 01) and not carried out"},
    {FaultKind::kCutOff, "cut-off", "the answer stops before its CRC and carriage return"},
    {FaultKind::kExtraChars, "extra-chars", "\"EXTRA\" follows the answer's carriage return"},
    {FaultKind::kLongStream, "long-stream",
     "1200 characters \"#\" without a carriage return instead of the answer"},
    {FaultKind::kDelay, "delay", "the answer starts after the given milliseconds (default 2000)"},
    {FaultKind::kDead, "dead",
     "the line dies: this and every later frame is lost and nothing answers"},
    {FaultKind::kHangUp, "hang-up",
     "the line is pulled, as when an adapter is unplugged: the frame is lost and the "
     "pseudo-terminal closes"},
}};

constexpr std::string_view kExtraCharacters = "EXTRA";
constexpr std::size_t kLongStreamLength = 1200;

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Nine digits at most keep std::stol within range of a 32-bit long; value is written even when the
// limit check then fails.
bool ReadCount(std::string_view text, long limit, long& value) {
  if (!AllDigits(text) || text.size() > 9) return false;
  value = std::stol(std::string(text));
  return value <= limit;
}

}  // namespace

const std::array<FaultKindInfo, 11>& FaultKinds() {
  return kKinds;
}

// Splits on every colon first: "status=02:61:3" gives "status=02", "61", "3". An empty text is one
// empty part and fails as an unknown kind, and a trailing colon leaves an empty code that fails
// the two-digit check.
bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() > 3) {
    error = "too many parts in \"" + std::string(text) + "\" (KIND[=VALUE][:CODE[:OCCURRENCE]])";
    return false;
  }
  // Starts from the defaults (status 01, delay 2000, any code, every occurrence), and rule is only
  // assigned at the end, so a failed parse leaves it untouched.
  FaultRule parsed;
  std::string_view kindText = parts[0];
  std::string_view value;
  std::size_t equals = kindText.find('=');
  bool hasValue = equals != std::string_view::npos;
  if (hasValue) {
    value = kindText.substr(equals + 1);
    kindText = kindText.substr(0, equals);
  }
  const FaultKindInfo* info = nullptr;
  for (const FaultKindInfo& kind : kKinds) {
    if (kind.name == kindText) info = &kind;
  }
  if (info == nullptr) {
    error = "unknown fault kind \"" + std::string(kindText) + "\"";
    return false;
  }
  parsed.kind = info->kind;
  if (hasValue) {
    long number = 0;
    if (parsed.kind == FaultKind::kStatus) {
      // Exactly two digits are required and "00" is refused, so "status=1" and "status=00" both
      // fail.
      if (value.size() != 2 || !AllDigits(value) || value == "00") {
        error = "status needs two digits other than 00, not \"" + std::string(value) + "\"";
        return false;
      }
      parsed.status = std::string(value);
    } else if (parsed.kind == FaultKind::kDelay) {
      if (!ReadCount(value, 600000, number)) {
        error = "delay needs milliseconds from 0 to 600000, not \"" + std::string(value) + "\"";
        return false;
      }
      parsed.delay = std::chrono::milliseconds(number);
    } else {
      error = "fault kind \"" + std::string(kindText) + "\" takes no value";
      return false;
    }
  }
  // "any" leaves code empty, which Hit treats as matching every command.
  if (parts.size() >= 2 && parts[1] != "any") {
    if (parts[1].size() != 2 || !AllDigits(parts[1])) {
      error = "command code must be two digits or \"any\", not \"" + std::string(parts[1]) + "\"";
      return false;
    }
    parsed.code = std::string(parts[1]);
  }
  if (parts.size() == 3 && parts[2] != "every") {
    long number = 0;
    // Zero is refused here, since occurrence 0 is the stored form of "every".
    if (!ReadCount(parts[2], 1000000, number) || number < 1) {
      error =
          "occurrence must be a number from 1 or \"every\", not \"" + std::string(parts[2]) + "\"";
      return false;
    }
    parsed.occurrence = static_cast<int>(number);
  }
  rule = parsed;
  return true;
}

// Always writes all three parts, so the default status rule comes out as "status=01:any:every",
// and the text reads back through ParseFaultRule to the same rule.
std::string FaultRuleText(const FaultRule& rule) {
  std::string text;
  for (const FaultKindInfo& kind : kKinds) {
    if (kind.kind == rule.kind) text = std::string(kind.name);
  }
  if (rule.kind == FaultKind::kStatus) text += "=" + rule.status;
  if (rule.kind == FaultKind::kDelay) text += "=" + std::to_string(rule.delay.count());
  text += ":" + (rule.code.empty() ? std::string("any") : rule.code);
  text += ":" + (rule.occurrence == 0 ? std::string("every") : std::to_string(rule.occurrence));
  return text;
}

void FaultPlan::Add(const FaultRule& rule) {
  rules_.push_back({rule, 0});
}

void FaultPlan::Clear() {
  rules_.clear();
  dead_ = false;
}

// Once the line is dead, nothing is counted and every later frame gets only the dead flag.
FaultHits FaultPlan::Hit(std::string_view code) {
  FaultHits hits;
  if (dead_) {
    hits.dead = true;
    hits.note = "line dead";
    return hits;
  }
  for (Armed& armed : rules_) {
    const FaultRule& rule = armed.rule;
    // Only rules whose code matches count the frame, so for a rule on "61" the n-th occurrence
    // means the n-th "61" frame.
    if (!rule.code.empty() && rule.code != code) continue;
    ++armed.seen;
    // A dead rule fires once seen reaches its occurrence, which with occurrence 0 holds on the
    // first matching frame; other rules fire on every match or only when seen equals their
    // occurrence.
    bool dies = rule.kind == FaultKind::kDead && armed.seen >= rule.occurrence;
    if (!dies && rule.occurrence != 0 && armed.seen != rule.occurrence) continue;
    if (!hits.note.empty()) hits.note += ", ";
    hits.note += FaultRuleText(rule);
    // Several rules can hit one frame: delays add up, the last status rule sets refuseStatus, and
    // the note lists them all.
    switch (rule.kind) {
      case FaultKind::kDead:
        // dead_ is set mid-loop, but the remaining rules still count this frame; the early return
        // applies from the next call on.
        dead_ = true;
        hits.dead = true;
        break;
      case FaultKind::kHangUp:
        hits.hangUp = true;
        break;
      case FaultKind::kStatus:
        hits.refuse = true;
        hits.refuseStatus = rule.status;
        break;
      case FaultKind::kDelay:
        hits.delay += rule.delay;
        break;
      default:
        hits.answerFaults.push_back(rule);
        break;
    }
  }
  return hits;
}

// Expects the last five characters to be four CRC digits and a carriage return; anything shorter
// is passed on unchanged.
std::string ApplyAnswerFault(const FaultRule& rule, std::string_view answer) {
  // A complete answer is body, four CRC digits and a carriage return.
  if (answer.size() < 5) return std::string(answer);
  std::string body(answer.substr(0, answer.size() - 5));
  std::string crc(answer.substr(answer.size() - 5, 4));
  switch (rule.kind) {
    case FaultKind::kNoAnswer:
      return {};
    case FaultKind::kBadCrc: {
      char digits[8];
      // The body's Crc16 plus one, masked to sixteen bits, differs from the body's Crc16 value,
      // with 0xFFFF wrapping to 0000.
      std::snprintf(digits, sizeof digits, "%04X", (norvane::Crc16(body) + 1u) & 0xFFFFu);
      return body + digits + "\r";
    }
    case FaultKind::kLowercaseCrc:
      for (char& c : crc) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return body + crc + "\r";
    case FaultKind::kWrongEcho: {
      if (body.size() < 2) return std::string(answer);
      // Adds one to the echoed code: "61" becomes "62", "99" wraps to "00"; the CRC is recomputed
      // over the new body so only the echo is wrong.
      int code = ((body[0] - '0') * 10 + (body[1] - '0') + 1) % 100;
      char echo[4];
      std::snprintf(echo, sizeof echo, "%02d", code);
      body.replace(0, 2, echo);
      return body + norvane::Crc16Text(body) + "\r";
    }
    case FaultKind::kCutOff:
      return body;
    case FaultKind::kExtraChars:
      return std::string(answer) + std::string(kExtraCharacters);
    case FaultKind::kLongStream:
      return std::string(kLongStreamLength, '#');
    default:
      // Kinds that Hit never puts into answerFaults (status, delay, dead, hang-up) leave the
      // answer as it is.
      return std::string(answer);
  }
}

}  // namespace norvane::sim
