// Fault injection in the model: which frame a rule hits and what it does to
// the answer and to the unit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/faults.h"
#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

// Uses EXPECT rather than ASSERT, so a rule that fails to parse is reported and the
// default-constructed rule is returned. The calling test goes on.
FaultRule Rule(const std::string& text) {
  FaultRule rule;
  std::string error;
  EXPECT_TRUE(ParseFaultRule(text, rule, error)) << text << ": " << error;
  return rule;
}

// Omitted parts take defaults, and FaultRuleText writes them back out: code "any" (stored as an
// empty code), occurrence "every" (stored as 0), status 01 and delay 2000. For example "delay"
// reads back as "delay=2000:any:every".
TEST(FaultRuleText, ValidFormsAndTheirMeaning) {
  struct Case {
    std::string text;
    FaultKind kind;
    std::string code;
    int occurrence;
    std::string canonical;
  };
  const std::vector<Case> cases{
      {"no-answer:20:3", FaultKind::kNoAnswer, "20", 3, "no-answer:20:3"},
      {"lowercase-crc:61:every", FaultKind::kLowercaseCrc, "61", 0, "lowercase-crc:61:every"},
      {"bad-crc", FaultKind::kBadCrc, "", 0, "bad-crc:any:every"},
      {"wrong-echo:any:2", FaultKind::kWrongEcho, "", 2, "wrong-echo:any:2"},
      {"status=13:01", FaultKind::kStatus, "01", 0, "status=13:01:every"},
      {"status:01", FaultKind::kStatus, "01", 0, "status=01:01:every"},
      {"cut-off:63:1", FaultKind::kCutOff, "63", 1, "cut-off:63:1"},
      {"extra-chars:60", FaultKind::kExtraChars, "60", 0, "extra-chars:60:every"},
      {"long-stream:62:1", FaultKind::kLongStream, "62", 1, "long-stream:62:1"},
      {"delay=4000:60:1", FaultKind::kDelay, "60", 1, "delay=4000:60:1"},
      {"delay", FaultKind::kDelay, "", 0, "delay=2000:any:every"},
      {"dead:any:5", FaultKind::kDead, "", 5, "dead:any:5"},
      {"hang-up:61:1", FaultKind::kHangUp, "61", 1, "hang-up:61:1"},
      {"hang-up", FaultKind::kHangUp, "", 0, "hang-up:any:every"},
  };
  for (const Case& c : cases) {
    FaultRule rule = Rule(c.text);
    EXPECT_EQ(rule.kind, c.kind) << c.text;
    EXPECT_EQ(rule.code, c.code) << c.text;
    EXPECT_EQ(rule.occurrence, c.occurrence) << c.text;
    EXPECT_EQ(FaultRuleText(rule), c.canonical);
  }
}

// Each text breaks one rule: an unknown kind, a one-character code, occurrence 0 or not a number,
// an extra field, status 00 or one digit, a delay that is not a positive number, or a parameter on
// a kind that takes none. Every rejection must leave an error message.
TEST(FaultRuleText, InvalidFormsAreRejectedWithAReason) {
  for (const char* text :
       {"", "noanswer:20:1", "no-answer:2:1", "no-answer:20:0", "no-answer:20:first",
        "no-answer:20:1:2", "status=00:61", "status=1:61", "delay=abc", "delay=-5", "bad-crc=1",
        "dead:xx", "hang-up=1:61", "hangup:61"}) {
    FaultRule rule;
    std::string error;
    EXPECT_FALSE(ParseFaultRule(text, rule, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(FaultInjection, EachKindShapesTheAnswerAsALineWould) {
  const std::string body =
      "6000"
      "6121-A01";
  // The healthy answer to "60" is its body, the four-character CRC of that body, and a carriage
  // return.
  const std::string good = body + norvane::Crc16Text(body) + "\r";
  std::string lower = good;
  // Lowercasing the whole frame and keeping only its tail changes just the CRC, because the body
  // keeps its capital 'A'.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string wrongEchoBody =
      "6100"
      "6121-A01";
  struct Case {
    std::string rule;
    std::string answer;
    long delay;
  };
  // Each case names the whole answer a rule produces for the first "60". It shows "cut-off"
  // dropping CRC and carriage return, "long-stream" replacing the answer with 1200 '#', and "dead"
  // and "hang-up" sending nothing.
  const std::vector<Case> cases{
      {"no-answer:60:1", "", 0},
      {"lowercase-crc:60:1", body + lower.substr(body.size()), 0},
      {"wrong-echo:60:1", wrongEchoBody + norvane::Crc16Text(wrongEchoBody) + "\r", 0},
      {"status:60:1", "6001" + norvane::Crc16Text("6001") + "\r", 0},
      {"status=07:60:1", "6007" + norvane::Crc16Text("6007") + "\r", 0},
      {"cut-off:60:1", body, 0},
      {"extra-chars:60:1", good + "EXTRA", 0},
      {"long-stream:60:1", std::string(1200, '#'), 0},
      {"delay=1500:60:1", good, 1500},
      {"dead:60:1", "", 0},
      {"hang-up:60:1", "", 0},
  };
  for (const Case& c : cases) {
    Unit unit;
    unit.conditioner.Faults().Add(Rule(c.rule));
    EXPECT_EQ(unit.Exchange("60"), c.answer) << c.rule;
    EXPECT_EQ(unit.last.delay.count(), c.delay) << c.rule;
    EXPECT_EQ(unit.last.hangUp, c.rule.rfind("hang-up", 0) == 0) << c.rule;
    // The rule text up to its first colon, for example "status=07" or "delay=1500", must appear in
    // the reply note.
    EXPECT_NE(unit.last.note.find(c.rule.substr(0, c.rule.find(':'))), std::string::npos)
        << c.rule << ": the note names the fault: " << unit.last.note;
  }
}

// The answer to "61" is 81 characters: 76 of body, a four-character CRC and a carriage return. The
// fault changes the CRC but keeps it four uppercase hex digits.
TEST(FaultInjection, BadCrcAnswersAWrongButWellFormedCrc) {
  Unit unit;
  unit.conditioner.Faults().Add(Rule("bad-crc:61:1"));
  std::string answer = unit.Exchange("61");
  ASSERT_EQ(answer.size(), 81u);
  std::string crc = answer.substr(76, 4);
  EXPECT_NE(crc, norvane::Crc16Text(answer.substr(0, 76)));
  EXPECT_EQ(crc.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

// Only "20" frames sent after Add are counted, and the interleaved "61" frames do not count. So
// occurrence 3 hits the third "20" of the loop: true, true, false, true, true.
TEST(FaultInjection, OccurrenceCountsOnlyTheNamedCommandFromWhenTheRuleIsAdded) {
  Unit unit;
  unit.StartProgramming();
  unit.Exchange(
      "20402"
      "1");  // before the rule: not counted
  unit.conditioner.Faults().Add(Rule("no-answer:20:3"));
  std::vector<bool> answered;
  for (int i = 0; i < 5; ++i) {
    unit.Exchange("61");
    answered.push_back(!unit.Exchange("20402"
                                      "1")
                            .empty());
  }
  EXPECT_EQ(answered, (std::vector<bool>{true, true, false, true, true}));
}

// An "every" rule hits each "61", but a frame with another code is still answered.
TEST(FaultInjection, EveryOccurrenceHitsEachTime) {
  Unit unit;
  unit.conditioner.Faults().Add(Rule("no-answer:61:every"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(unit.Exchange("61"), "");
  EXPECT_NE(unit.Exchange("60"), "");
}

// A lost answer still lets "014" change the record at offset 24 to "4". A status refusal leaves
// offset 25 at its old "2" instead of the sent "5".
TEST(FaultInjection, LostAnswerStillCarriesTheCommandOutButARefusalDoesNot) {
  Unit unit;
  unit.StartProgramming();
  unit.conditioner.Faults().Add(Rule("no-answer:01:1"));
  unit.conditioner.Faults().Add(Rule("status:02:1"));
  EXPECT_EQ(unit.Exchange("014"), "");
  EXPECT_EQ(unit.Status("025"), "01");
  std::string record = unit.Settings();
  EXPECT_EQ(record.substr(24, 1), "4");
  EXPECT_EQ(record.substr(25, 1), "2");
}

// The text form refuses status 00, but a rule built in code may carry it: the
// unit then claims success without doing anything, even for a code it lacks.
TEST(FaultInjection, StatusZeroRuleAnswersAcceptedAndCarriesNothingOut) {
  // An empty code matches every frame, including codes the unit may not know, such as "98". Each
  // answer is just the two-character code plus "00" with no delay, and even "61" loses its record
  // until the rule is cleared.
  Unit unit;
  unit.StartProgramming();
  std::string record = unit.Settings();
  unit.conditioner.Faults().Add(FaultRule{FaultKind::kStatus, "", 0, "00"});
  for (const char* command : {"014", "29", "00", "98"}) {
    EXPECT_EQ(unit.Body(command), std::string(command).substr(0, 2) + "00") << command;
    EXPECT_EQ(unit.last.delay.count(), 0) << command;
  }
  EXPECT_EQ(unit.Settings(), "6100");
  unit.conditioner.Faults().Clear();
  EXPECT_EQ(unit.Settings(), record);
}

// The dead line starts at the second frame of any code and keeps dropping frames, even undecodable
// "garbage". Clearing the rules is what brings answers back.
TEST(FaultInjection, DeadLineLosesEveryLaterFrameUntilCleared) {
  Unit unit;
  unit.StartProgramming();
  unit.conditioner.Faults().Add(Rule("dead:any:2"));
  EXPECT_NE(unit.Exchange("60"), "");
  EXPECT_EQ(unit.Exchange("99"), "");
  EXPECT_EQ(unit.Exchange("60"), "");
  EXPECT_EQ(unit.conditioner.Receive("garbage\r").front().answer, "");
  EXPECT_TRUE(unit.conditioner.Programming()) << "the lost \"99\" was never carried out";
  unit.conditioner.Faults().Clear();
  EXPECT_NE(unit.Exchange("60"), "");
}

// The plug is pulled at "99": it never reaches the unit, and neither does
// what came behind it on the line.
TEST(FaultInjection, HangUpLosesItsFrameAndWhatFollowedIt) {
  Unit unit;
  unit.StartProgramming();
  const std::string record = unit.Settings();
  unit.conditioner.Faults().Add(Rule("hang-up:99:1"));
  // Three whole frames and a partial "61" arrive in one read. After the hang-up at "99", neither
  // the "014" nor the partial "61" yields a reply or stays pending in the reader.
  std::vector<Reply> replies =
      unit.conditioner.Receive(Frame("60") + Frame("99") + Frame("014") + "61");
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_FALSE(replies[0].hangUp);
  EXPECT_NE(replies[0].answer, "");
  EXPECT_TRUE(replies[1].hangUp);
  EXPECT_EQ(replies[1].answer, "");
  EXPECT_NE(replies[1].note.find("hang-up:99:1"), std::string::npos) << replies[1].note;
  EXPECT_TRUE(unit.conditioner.Programming()) << "the lost \"99\" was never carried out";
  EXPECT_EQ(unit.conditioner.Reader().Pending(), "");
  // The unit itself is unharmed: on a line plugged in again it answers as before.
  EXPECT_EQ(unit.Settings(), record) << "the \"01\" behind the hang-up was lost";
  EXPECT_EQ(unit.Status("99"), "00");
}

// Two rules on the same frame both apply: the answer keeps its carriage return, gains "EXTRA" and
// is sent after a 300 ms delay.
TEST(FaultInjection, SeveralRulesOnOneFrameCombine) {
  Unit unit;
  unit.conditioner.Faults().Add(Rule("delay=300:60:1"));
  unit.conditioner.Faults().Add(Rule("extra-chars:60:1"));
  std::string answer = unit.Exchange("60");
  EXPECT_EQ(answer.substr(answer.size() - 6), "\rEXTRA");
  EXPECT_EQ(unit.last.delay.count(), 300);
}

}  // namespace
}  // namespace norvane::sim::test
