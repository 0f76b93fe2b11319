// The whole line: the serial port library, loaded from its file as the
// program loads it, talking to the simulated conditioner on a pseudo-terminal.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "portlink/portlink.h"
#include "sim/pty_conditioner.h"
#include "sim_test_support.h"

namespace norvane::sim::test {
namespace {

using namespace std::chrono_literals;

// Each pointer's type is taken from the library header's own declaration, so the test calls the
// loaded functions with the same signatures the header gives.
struct Portlink {
  decltype(&::comOpen) comOpen = nullptr;
  decltype(&::comClose) comClose = nullptr;
  decltype(&::SetTimeout) SetTimeout = nullptr;
  decltype(&::SetReadTimeout) SetReadTimeout = nullptr;
  decltype(&::Allread) Allread = nullptr;
  decltype(&::sendData) sendData = nullptr;
  decltype(&::returnLoop) returnLoop = nullptr;
};

// Leaves the pointer null when dlsym finds no such symbol. Library checks for that afterwards.
template <typename Function>
void Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
}

// Loaded once and never unloaded, like the program does.
const Portlink* Library() {
  // The function-local static runs the loader once per test process, and a failed load is cached
  // as nullptr too. The table is a static so the returned pointer stays valid.
  static const Portlink* const loaded = []() -> const Portlink* {
    void* library = dlopen(PORTLINK_PATH, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Portlink api;
    Find(library, "comOpen", api.comOpen);
    Find(library, "comClose", api.comClose);
    Find(library, "SetTimeout", api.SetTimeout);
    Find(library, "SetReadTimeout", api.SetReadTimeout);
    Find(library, "Allread", api.Allread);
    Find(library, "sendData", api.sendData);
    Find(library, "returnLoop", api.returnLoop);
    // A library missing any one of the seven functions is treated like one that failed to load.
    bool complete = api.comOpen && api.comClose && api.SetTimeout && api.SetReadTimeout &&
                    api.Allread && api.sendData && api.returnLoop;
    return complete ? &api : nullptr;
  }();
  return loaded;
}

struct Exchanged {
  int result;
  std::string bytes;  // what returnLoop stored, carriage return included
  std::chrono::steady_clock::duration took;
};

class PortlinkEndToEnd : public ::testing::Test {
 protected:
  // Each test gets a new simulated unit. Its pseudo-terminal must be started before comOpen can
  // open its device path. SetTimeout must then return nonzero.
  void SetUp() override {
    api = Library();
    ASSERT_NE(api, nullptr) << "cannot load " << PORTLINK_PATH << ": " << dlerror();
    ASSERT_EQ(sim.Start(), 0);
    ASSERT_EQ(api->comOpen(sim.DevicePath().c_str()), 0);
    ASSERT_NE(api->SetTimeout(), 0);
  }
  void TearDown() override {
    // The guard keeps a failed load from calling through a null table.
    if (api != nullptr) api->comClose();
  }

  // One try of the program's exchange: drain, send, wait for the answer.
  Exchanged Exchange(const std::string& commandText, int firstWait = 1000) {
    // Draining first removes bytes left by an earlier fault, such as "EXTRA" or a late answer, so
    // they are not read as this answer.
    api->Allread();
    std::string frame = Frame(commandText);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(api->sendData(frame.c_str()), 0);
    // firstWait sets how long the library waits for the answer to begin. Afterwards the read
    // timeout goes back to 400 ms for the next exchange.
    api->SetReadTimeout(firstWait);
    std::vector<char> buffer(1100, '\0');
    int result = api->returnLoop(buffer.data(), firstWait);
    api->SetReadTimeout(400);
    // The buffer is zero-filled, so the string ends at the first NUL after the bytes returnLoop
    // stored. In these tests result 0 means an answer was read, 3 that none came in time or the
    // line failed, and 4 a long stream.
    return {result, std::string(buffer.data()), std::chrono::steady_clock::now() - start};
  }

  void AddFault(const std::string& text) {
    FaultRule rule;
    std::string error;
    // An ASSERT here only leaves this helper, so the test goes on without the fault.
    ASSERT_TRUE(ParseFaultRule(text, rule, error)) << error;
    sim.AddFault(rule);
  }

  const Portlink* api = nullptr;
  PtyConditioner sim;
};

std::string WithCrc(const std::string& body) {
  return body + norvane::Crc16Text(body) + "\r";
}

TEST_F(PortlinkEndToEnd, EachFaultKindReachesTheLibraryAsALineWouldShowIt) {
  const std::string body = "60006121-A01";
  std::string lowerCrc = norvane::Crc16Text(body);
  for (char& c : lowerCrc) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // If the CRC had only digits, lowercasing would leave it unchanged and the case would prove
  // nothing.
  ASSERT_NE(lowerCrc, norvane::Crc16Text(body)) << "the case needs a CRC with a letter";
  struct Case {
    std::string fault;
    int firstWait;
    int result;
    std::string bytes;  // "*" when the bytes do not matter
  };
  const std::vector<Case> cases{
      {"", 1000, 0, WithCrc(body)},
      {"no-answer:60:1", 300, 3, "*"},
      {"dead:60:1", 300, 3, "*"},
      {"lowercase-crc:60:1", 1000, 0, body + lowerCrc + "\r"},
      {"wrong-echo:60:1", 1000, 0, WithCrc("61006121-A01")},
      {"status=03:60:1", 1000, 0, WithCrc("6003")},
      {"long-stream:60:1", 1000, 4, "*"},
      {"delay=600:60:1", 200, 3, "*"},
  };
  for (const Case& c : cases) {
    sim.ClearFaults();
    if (!c.fault.empty()) AddFault(c.fault);
    Exchanged got = Exchange("60", c.firstWait);
    EXPECT_EQ(got.result, c.result) << c.fault;
    if (c.bytes != "*") {
      EXPECT_EQ(got.bytes, c.bytes) << c.fault;
    }
    sim.ClearFaults();
    // The next exchange works again: whatever the fault left is drained.
    // (a late answer is let arrive first, so that it is drained too)
    std::this_thread::sleep_for(c.fault.rfind("delay", 0) == 0 ? 600ms : 0ms);
    EXPECT_EQ(Exchange("60").bytes, WithCrc(body)) << "after " << c.fault;
  }
}

// An unplugged adapter seen through the library: the answer wait ends at once
// instead of after its time, and every transfer after it fails at once.
TEST_F(PortlinkEndToEnd, HangUpFailsTheExchangeAtOnceAndEveryTransferAfter) {
  // Only "61" hangs up, so the "60" before it must still succeed.
  AddFault("hang-up:61:1");
  ASSERT_EQ(Exchange("60").result, 0);
  Exchanged got = Exchange("61", 5000);
  // Under 2500 ms against a 5000 ms wait shows the read ended when the line went away, not when
  // the time ran out.
  EXPECT_EQ(got.result, 3);
  EXPECT_LT(got.took, 2500ms) << "well before the 5000 ms wait";
  // After the hang-up the drain still returns 0, while sending and reading both return 3.
  EXPECT_EQ(api->Allread(), 0);
  EXPECT_EQ(api->sendData(Frame("60").c_str()), 3);
  std::vector<char> buffer(1100, '\0');
  EXPECT_EQ(api->returnLoop(buffer.data(), 1000), 3);
  EXPECT_EQ(api->comClose(), 0);
}

TEST_F(PortlinkEndToEnd, BadCrcAndExtraCharactersAreSeenInTheBytes) {
  AddFault("bad-crc:61:1");
  Exchanged got = Exchange("61");
  ASSERT_EQ(got.result, 0);
  ASSERT_EQ(got.bytes.size(), 81u);
  EXPECT_NE(got.bytes.substr(76, 4), norvane::Crc16Text(got.bytes.substr(0, 76)));

  AddFault("extra-chars:99:1");
  got = Exchange("99");
  EXPECT_EQ(got.result, 0);
  // The library stops at the carriage return. The transcript still proves "EXTRA" went out, and
  // the next exchange's drain removes it, so the following answer reads clean.
  EXPECT_EQ(got.bytes, WithCrc("9900")) << "the library stops at the carriage return";
  std::vector<std::string> sent = sim.Transcript().SentAnswers();
  EXPECT_EQ(sent.back(), WithCrc("9900") + "EXTRA");
  EXPECT_EQ(Exchange("99").bytes, WithCrc("9900"));
}

TEST_F(PortlinkEndToEnd, AnswerCutOffBeforeItsCarriageReturnTimesOut) {
  AddFault("cut-off:60:1");
  Exchanged got = Exchange("60");
  EXPECT_EQ(got.result, 3);
  // With its carriage return cut off, the answer is only complete when a wait of at least a second
  // has passed, so the exchange lasts that long before it fails.
  EXPECT_GE(got.took, 1000ms) << "the library waits a second for the missing character";
}

TEST_F(PortlinkEndToEnd, DelayShorterThanTheWaitIsAnswered) {
  AddFault("delay=300:60:1");
  // The 300 ms delay fits inside the 2000 ms wait. The time taken must fall between 300 and 800
  // ms.
  Exchanged got = Exchange("60", 2000);
  EXPECT_EQ(got.result, 0);
  EXPECT_GE(got.took, 300ms);
  EXPECT_LT(got.took, 300ms + 500ms);
}

TEST_F(PortlinkEndToEnd, PortClosedAndOpenedAgainTalksToTheSameUnit) {
  // Entering programming mode gives the unit state that must outlive the close and reopen of the
  // port.
  std::string programming = "91" + std::string(Conditioner::kFirstAccessCode);
  ASSERT_EQ(Exchange(programming).bytes, WithCrc("9100"));
  ASSERT_EQ(api->comClose(), 0);
  std::this_thread::sleep_for(100ms);
  ASSERT_EQ(api->comOpen(sim.DevicePath().c_str()), 0);
  ASSERT_NE(api->SetTimeout(), 0);
  EXPECT_EQ(Exchange("072").bytes, WithCrc("0700")) << "still in programming mode";
  // Character 46 of the "61" answer is "2", as read back after the reopen.
  EXPECT_EQ(Exchange("61").bytes.substr(46, 1), "2");
  // The first frame in the transcript is the programming command, so one unit served both
  // sessions.
  EXPECT_EQ(sim.Transcript().ReceivedFrames().front(), Frame(programming));
}

TEST_F(PortlinkEndToEnd, PacedCoefficientAnswerTakesAboutASecond) {
  // With pacing on, the unit sends at line speed, so the 3000 ms wait leaves room for the roughly
  // one-second answer.
  sim.SetPacing(true);
  Exchanged got = Exchange("63", 3000);
  ASSERT_EQ(got.result, 0);
  EXPECT_EQ(got.bytes.size(), 958u);
  // 958 characters of 10 bits at 9600 baud: just under a second.
  EXPECT_GE(got.took, 900ms);
}

}  // namespace
}  // namespace norvane::sim::test
