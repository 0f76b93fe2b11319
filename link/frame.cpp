#include "link/frame.h"

#include "link/command_codes.h"
#include "link/crc16.h"

namespace norvane {

std::string BuildFrame(std::string_view command) {
  std::string frame(command);
  frame += Crc16Text(command);
  frame += '\r';
  return frame;
}

int AnswerTimeoutMs(std::string_view frame) {
  constexpr const char* kLongRunning[] = {command::kSaveFactoryConfiguration,
                                          command::kInputAutoZero, command::kInputAutoSpan,
                                          command::kReturnToDefault};
  const std::string_view code = frame.substr(0, 2);
  for (const char* longCode : kLongRunning) {
    if (code == longCode) return 10000;
  }
  return 3000;
}

}  // namespace norvane
