// The exchange through the real port library: frames on the line, answer
// checks, tries, messages, the 6150 restart path and the programming start.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>

#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "tests/link/link_fixture.h"

namespace norvane::testing {
namespace {

using FrameList = std::vector<std::string>;

// A good answer to whatever was sent, with the given data.
ScriptedConditioner::Script AcceptWith(std::string data) {
  return [data](const std::string& frame) {
    return Reply{ScriptedConditioner::Answer(frame.substr(0, 2), "00", data)};
  };
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class Exchange : public LinkFixture {};

TEST_F(Exchange, ExampleFramesGoOutByteForByte) {
  Connect(AcceptWith("DATA"));
  const struct {
    const char* command;
    const char* frame;
    const char* answer;
  } cases[] = {
      {"60", "607B90\r", "6000DATA"},
      {"61", "616BB1\r", "6100DATA"},
      {"99", "99FA87\r", "9900DATA"},
  };
  FrameList expected;
  for (const auto& c : cases) {
    EXPECT_EQ(link.SendCommand(c.command), kResultOk) << c.command;
    EXPECT_EQ(link.LastAnswer, c.answer) << c.command;
    expected.push_back(c.frame);
  }
  EXPECT_EQ(FramesSeen(), expected);
  EXPECT_TRUE(notifier.messages.empty());
}

// Each failure is tried three times and shows one message after the last try.
struct FailureCase {
  const char* name;
  std::function<std::string()> reply;  // sent back to every "61"
  int result;
  const char* message;
  std::function<std::string()> lastAnswer;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

std::string GoodCrcButLowerCase() {
  // Data chosen so that the CRC has letters in it.
  const std::string body = "6100AB";
  return body + Lower(Crc16Text(body)) + "\r";
}

const FailureCase kFailures[] = {
    {"WrongCrc", [] { return std::string("61000000\r"); }, kResultCrcError, "MALFANCTION IN CRC",
     [] { return std::string("61000000\r"); }},
    {"LowerCaseCrc", GoodCrcButLowerCase, kResultCrcError, "MALFANCTION IN CRC",
     GoodCrcButLowerCase},
    {"OnlyCarriageReturn", [] { return std::string("\r"); }, kResultCrcError, "MALFANCTION IN CRC",
     [] { return std::string("\r"); }},
    {"WrongEcho", [] { return ScriptedConditioner::Answer("62", "00"); }, kResultWrongEcho,
     "IMPROPER RESPONSE ID", [] { return ScriptedConditioner::Answer("62", "00"); }},
    {"RefusedStatus", [] { return ScriptedConditioner::Answer("61", "01", "XY"); }, kResultRefused,
     "IRREGULAR RESPONSE RECEIVED", [] { return std::string("6101XY"); }},
    {"AnswerOver1000Characters", [] { return std::string(1100, 'A'); }, kResultTooMuchData,
     "INADEQUATE RECEIVING DATA SIZE", [] { return std::string(1001, 'A'); }},
};

class ExchangeFailure : public LinkFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExchangeFailure, ThreeTriesThenOneMessage) {
  const FailureCase& c = GetParam();
  ASSERT_NE(GoodCrcButLowerCase(), ScriptedConditioner::Answer("61", "00", "AB"))
      << "the CRC must contain letters";
  Connect([&c](const std::string&) { return Reply{c.reply()}; });

  EXPECT_EQ(link.SendCommand("61"), c.result);
  EXPECT_EQ(FramesSeen(), FrameList({"616BB1\r", "616BB1\r", "616BB1\r"}));
  EXPECT_EQ(notifier.messages, std::vector<std::string>{c.message});
  EXPECT_EQ(link.LastAnswer, c.lastAnswer());
  EXPECT_EQ(notifier.busyWhenShown, std::vector<bool>{true});
  EXPECT_EQ(notifier.busyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExchangeFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exchange, SucceedsOnTheThirdTryWithoutAMessage) {
  std::atomic<int> count = 0;
  Connect([&count](const std::string& frame) {
    return Reply{++count < 3 ? std::string("bad\r")
                             : ScriptedConditioner::Answer(frame.substr(0, 2), "00")};
  });
  EXPECT_EQ(link.SendCommand("60"), kResultOk);
  EXPECT_EQ(FramesSeen().size(), 3u);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Exchange, CharactersAfterTheCarriageReturnAreDrainedBeforeTheNextFrame) {
  std::atomic<int> count = 0;
  Connect([&count](const std::string& frame) {
    std::string reply = ScriptedConditioner::Answer(frame.substr(0, 2), "00", "D");
    if (++count == 1) reply += "STRAY";
    return Reply{reply};
  });
  EXPECT_EQ(link.SendCommand("61"), kResultOk);
  EXPECT_EQ(link.SendCommand("60"), kResultOk);
  EXPECT_EQ(link.LastAnswer, "6000D");
  EXPECT_EQ(FramesSeen().size(), 2u);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(Exchange, ClosedPortFailsWithPortNotOpen) {
  Connect();
  link.ClosePort();
  EXPECT_EQ(link.SendCommand("61"), kResultPortNotOpen);
  EXPECT_EQ(notifier.messages, std::vector<std::string>{"COM PORT IS NOT OPEN"});
  EXPECT_TRUE(FramesSeen().empty());
}

TEST_F(Exchange, Model6150ReopensAndRestartsProgrammingAfterEveryFailedTry) {
  Connect([](const std::string& frame) {
    if (frame.starts_with("91")) return ScriptedConditioner::AcceptEverything(frame);
    return Reply{ScriptedConditioner::Answer("61", "01")};
  });
  link.CurrentModelNumber = 6150;
  const std::string start = "9158205820582058205820" + Crc16Text("9158205820582058205820") + "\r";

  EXPECT_EQ(link.SendCommand("61"), kResultRefused);
  EXPECT_EQ(FramesSeen(), FrameList({"616BB1\r", start, "616BB1\r", start, "616BB1\r", start}));
  EXPECT_EQ(device->HangUps(), 3);
  EXPECT_EQ(notifier.messages, std::vector<std::string>{"IRREGULAR RESPONSE RECEIVED"});
}

TEST_F(Exchange, OtherModelsRetryWithoutReopening) {
  Connect([](const std::string&) { return Reply{ScriptedConditioner::Answer("61", "01")}; });
  link.CurrentModelNumber = 0;
  EXPECT_EQ(link.SendCommand("61"), kResultRefused);
  EXPECT_EQ(FramesSeen().size(), 3u);
  EXPECT_EQ(device->HangUps(), 0);
}

// The programming start: first access code, then the second, per try.
struct PairCase {
  const char* name;
  const char* firstStatus;   // answer status to the first code, nullptr: bad CRC
  const char* secondStatus;  // likewise for the second
  int model;
  int result;
  std::vector<std::string> messages;
  std::size_t frames;
  int hangUps;
};

void PrintTo(const PairCase& c, std::ostream* out) {
  *out << c.name;
}

const PairCase kPairs[] = {
    {"FirstAccepted", "00", "00", 0, kResultOk, {}, 1, 0},
    {"FirstRefusedSecondAccepted", "01", "00", 0, kResultOk, {}, 2, 0},
    {"BothRefusedShowsNothing", "01", "01", 0, kResultRefused, {}, 6, 0},
    {"BothWithBadCrc", nullptr, nullptr, 0, kResultCrcError, {"MALFANCTION IN CRC"}, 6, 0},
    {"Model6150ReopensWithoutResending", "01", "01", 6150, kResultRefused, {}, 6, 3},
};

class ProgrammingStart : public LinkFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ProgrammingStart, TriesBothCodes) {
  const PairCase& c = GetParam();
  Connect([&c](const std::string& frame) {
    const char* status = frame.starts_with("9158") ? c.firstStatus : c.secondStatus;
    if (status == nullptr) return Reply{"9100FFFF\r"};
    return Reply{ScriptedConditioner::Answer("91", status)};
  });
  link.CurrentModelNumber = c.model;

  EXPECT_EQ(link.SendCommandPair("9158205820582058205820", "91733107550793350XNZLB"), c.result);
  const FrameList frames = FramesSeen();
  ASSERT_EQ(frames.size(), c.frames);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].substr(0, 6), i % 2 == 0 ? "915820" : "917331") << i;
  }
  EXPECT_EQ(notifier.messages, c.messages);
  EXPECT_EQ(device->HangUps(), c.hangUps);
  EXPECT_EQ(notifier.busyDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, ProgrammingStart, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exchange, CommandTooLongForAFrameIsNeverSent) {
  Connect();
  const std::string longest(26, '7');  // 26 characters + CRC + CR = 31
  EXPECT_EQ(link.SendCommand(longest), kResultOk);
  EXPECT_EQ(link.SendCommand(longest + "7"), kResultCommandTooLong);
  EXPECT_EQ(link.SendCommandPair("91" + std::string(25, '0'), "9100"), kResultCommandTooLong);
  EXPECT_EQ(link.TransmitAndReceive(std::string(32, '7')), kResultCommandTooLong);

  EXPECT_EQ(FramesSeen(), FrameList({longest + Crc16Text(longest) + "\r"}));
  EXPECT_EQ(notifier.messages, std::vector<std::string>(2, "INADEQUATE RECEIVING DATA SIZE"));
  EXPECT_EQ(notifier.reasons[0], device->PortName() + ": command 77 (\"" + longest +
                                     "7\") is 27 characters; a frame carries at most 26, so it "
                                     "was not sent.");
}

TEST(CheckAnswer, FirstFailingCheckDecides) {
  RecordingNotifier notifier;
  DeviceLink link(notifier);
  const struct {
    std::string raw;
    int result;
    const char* lastAnswer;  // nullptr: left as it was
  } cases[] = {
      {"6100" + Crc16Text("6100") + "\r", kResultOk, "6100"},
      {"6101" + Crc16Text("6101") + "\r", kResultRefused, "6101"},
      {"61" + Crc16Text("61") + "\r", kResultRefused, "61"},  // no status at all
      {"6200" + Crc16Text("6200") + "\r", kResultWrongEcho, nullptr},
      {"6201" + Crc16Text("6200") + "\r", kResultCrcError, nullptr},  // CRC before echo
      {"0000\r", kResultWrongEcho, nullptr},                          // the CRC of nothing is 0000
      {"\r", kResultCrcError, nullptr},
      {"", kResultCrcError, nullptr},
  };
  for (const auto& c : cases) {
    link.LastAnswer = "before";
    EXPECT_EQ(link.CheckAnswer(c.raw, "616BB1\r"), c.result) << c.raw;
    EXPECT_EQ(link.LastAnswer, c.lastAnswer ? c.lastAnswer : "before") << c.raw;
  }
}

}  // namespace
}  // namespace norvane::testing
