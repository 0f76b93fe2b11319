// What the link asks of the port library, call by call: the drain before each
// try, the answer time-out set before the read and 400 ms after it, nothing
// read after a failed send, and the reopen of the 6150 start.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "link/commands.h"
#include "link/crc16.h"
#include "link/device_link.h"
#include "link/result_codes.h"
#include "tests/link/recording_notifier.h"
#include "tests/link/scripted_conditioner.h"

namespace norvane::testing {
namespace {

using Calls = std::vector<std::string>;

// DeviceLink loads the port library under this name; the test then finds the same loaded copy to
// read its record.
constexpr char kRecordingLibrary[] = "libportlink_recording.so";

// The recording library's own controls, found in the instance the link loaded.
struct Recorder {
  const char* (*calls)();
  void (*reset)(const char* answer, int sendResult, int drainResult);
};

Recorder FindRecorder() {
  // RTLD_NOLOAD returns a handle only if the library is already loaded, so these controls belong
  // to the copy the link uses. Otherwise both pointers are null, which the test asserts.
  void* library = dlopen(kRecordingLibrary, RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return {};
  return {reinterpret_cast<const char* (*)()>(dlsym(library, "FakeCalls")),
          reinterpret_cast<void (*)(const char*, int, int)>(dlsym(library, "FakeReset"))};
}

// Splits the recorder's newline-separated record into one entry per call.
Calls Lines(const char* text) {
  Calls lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One try of one text: send, answer time-out, read, idle time-out.
Calls Try(const std::string& command, int timeoutMs) {
  // For Try("61", 3000): send "61" plus its Crc16Text and "\r", set the read time-out to 3000,
  // read for up to 3000, then go back to 400.
  const std::string t = std::to_string(timeoutMs);
  return {"sendData " + command + Crc16Text(command) + "\r", "SetReadTimeout " + t,
          "returnLoop " + t, "SetReadTimeout 400"};
}

Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Repeats one sequence, e.g. three tries of drain plus send.
Calls Times(int count, const Calls& calls) {
  Calls all;
  for (int i = 0; i < count; ++i) all = all + calls;
  return all;
}

const std::string kFirstStart = "9158205820582058205820";
const std::string kSecondStart = "91733107550793350XNZLB";
const Calls kDrain = {"Allread"};
const Calls kReopen = {"comClose", "comOpen /dev/ttyFAKE", "SetTimeout"};

struct CallCase {
  const char* name;
  std::function<int(DeviceLink&)> run;
  std::string answer;  // every read's answer; empty: none comes
  int sendResult;
  int drainResult;
  int model;
  int result;
  Calls calls;
  std::vector<std::string> messages;
};

// Lets gtest print a case by its name instead of the bytes of the std::function.
void PrintTo(const CallCase& c, std::ostream* out) {
  *out << c.name;
}

// Used by both pair cases, which expect kResultRefused after three tries.
const std::string kRefusedStart = ScriptedConditioner::Answer("91", "01");

// Send result 3 stops each try after sendData, with no time-out set and no read. Drain result 4
// still gives kResultOk. Model 6150 adds a reopen after each pair of texts.
const CallCase kCases[] = {
    {"AcceptedCommand",
     [](DeviceLink& l) { return l.SendCommand("61"); },
     ScriptedConditioner::Answer("61", "00"),
     0,
     0,
     0,
     kResultOk,
     kDrain + Try("61", 3000),
     {}},
    {"FailedDrainIsNotAFailure",
     [](DeviceLink& l) { return l.SendCommand("61"); },
     ScriptedConditioner::Answer("61", "00"),
     0,
     4,
     0,
     kResultOk,
     kDrain + Try("61", 3000),
     {}},
    {"LongRunningCommandWaitsTenSeconds",
     SendReturnToDefault,
     ScriptedConditioner::Answer("29", "00"),
     0,
     0,
     0,
     kResultOk,
     kDrain + Try("29", 10000),
     {}},
    {"FailedSendReadsNothing",
     [](DeviceLink& l) { return l.SendCommand("61"); },
     "",
     3,
     0,
     0,
     kResultTimeout,
     Times(3, kDrain + Calls{"sendData 616BB1\r"}),
     {"COMMUNICATION TIME OUT. CHECK CONNECTION"}},
    {"SilentAnswerIsReadThreeTimes",
     [](DeviceLink& l) { return l.SendCommand("61"); },
     "",
     0,
     0,
     0,
     kResultTimeout,
     Times(3, kDrain + Try("61", 3000)),
     {"COMMUNICATION TIME OUT. CHECK CONNECTION"}},
    {"PairDrainsOncePerTry",
     StartProgramming,
     kRefusedStart,
     0,
     0,
     0,
     kResultRefused,
     Times(3, kDrain + Try(kFirstStart, 3000) + Try(kSecondStart, 3000)),
     {}},
    {"PairOf6150ReopensWithoutResending",
     StartProgramming,
     kRefusedStart,
     0,
     0,
     6150,
     kResultRefused,
     Times(3, kDrain + Try(kFirstStart, 3000) + Try(kSecondStart, 3000) + kReopen),
     {}},
};

class CallOrder : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallOrder, LibraryCallsInOrder) {
  const CallCase& c = GetParam();
  RecordingNotifier notifier;
  DeviceLink link(notifier, kRecordingLibrary);
  // No pause between closing and reopening, so the 6150 case does not wait.
  link.SetReopenPause(std::chrono::milliseconds(0));
  link.PortName = "/dev/ttyFAKE";
  link.CurrentModelNumber = c.model;
  // The port must be open before FindRecorder, because RTLD_NOLOAD finds only a library that is
  // already loaded.
  ASSERT_EQ(link.OpenPort(link.PortName), kResultOk) << link.PortLibraryError();
  const Recorder recorder = FindRecorder();
  ASSERT_NE(recorder.calls, nullptr);
  ASSERT_NE(recorder.reset, nullptr);
  // The expected lists start at the drain, so the calls made by OpenPort are not in the record
  // after this reset.
  recorder.reset(c.answer.c_str(), c.sendResult, c.drainResult);

  EXPECT_EQ(c.run(link), c.result);
  EXPECT_EQ(Lines(recorder.calls()), c.calls);
  EXPECT_EQ(notifier.messages, c.messages);
}

// Each instance is named after its case, e.g. CallOrder.LibraryCallsInOrder/AcceptedCommand.
INSTANTIATE_TEST_SUITE_P(Exchanges, CallOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace norvane::testing
