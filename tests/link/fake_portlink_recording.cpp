// A serial port library that records every call, in order, and gives every
// read the one answer the test set. A link bound to it shows what it asks of
// the library (drains, time-outs, reads) without a line and without waiting.

#include <cstdio>
#include <cstring>

#define FAKE_EXPORT __attribute__((visibility("default")))

namespace {

char g_calls[16384];
char g_answer[1024];
int g_sendResult = 0;
int g_drainResult = 0;

// Appends one call as a line of its own.
void Record(const char* name, const char* argument) {
  const std::size_t used = std::strlen(g_calls);
  std::snprintf(g_calls + used, sizeof g_calls - used, "%s%s%s\n", name, argument[0] ? " " : "",
                argument);
}

void RecordNumber(const char* name, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Record(name, text);
}

}  // namespace

extern "C" {

// The calls so far, one a line: "sendData 616BB1\r", "SetReadTimeout 3000" ...
FAKE_EXPORT const char* FakeCalls() {
  return g_calls;
}

// Forgets the calls. Every returnLoop then gives `answer` (empty: nothing
// comes, result 3), sendData answers sendResult and Allread drainResult.
FAKE_EXPORT void FakeReset(const char* answer, int sendResult, int drainResult) {
  g_calls[0] = '\0';
  std::snprintf(g_answer, sizeof g_answer, "%s", answer);
  g_sendResult = sendResult;
  g_drainResult = drainResult;
}

FAKE_EXPORT int ShowMsg(const char*, const char*) {
  return 1;
}
FAKE_EXPORT int comOpen(const char* name) {
  Record("comOpen", name);
  return 0;
}
FAKE_EXPORT int comClose(void) {
  Record("comClose", "");
  return 0;
}
FAKE_EXPORT int SetTimeout(void) {
  Record("SetTimeout", "");
  return 1;
}
FAKE_EXPORT int SetReadTimeout(int milliseconds) {
  RecordNumber("SetReadTimeout", milliseconds);
  return 1;
}
FAKE_EXPORT int Allread(void) {
  Record("Allread", "");
  return g_drainResult;
}
FAKE_EXPORT int sendData(const char* text) {
  Record("sendData", text);
  return g_sendResult;
}
FAKE_EXPORT int returnLoop(char* buffer, int firstWaitMs) {
  RecordNumber("returnLoop", firstWaitMs);
  std::strcpy(buffer, g_answer);
  return g_answer[0] != '\0' ? 0 : 3;
}
}
