#pragma once
// Talking to the simulated conditioner without a line: frames in, answers out.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "link/crc16.h"
#include "sim/conditioner.h"

namespace norvane::sim::test {

inline std::string Frame(std::string_view commandText) {
  return std::string(commandText) + norvane::Crc16Text(commandText) + "\r";
}

// The body of a well-formed answer (echo, status, data); empty, with a test
// failure, when the answer is not one.
inline std::string BodyOf(std::string_view answer) {
  if (answer.size() < 9 || answer.back() != '\r') {
    ADD_FAILURE() << "not a complete answer: \"" << answer << "\"";
    return {};
  }
  std::string_view body = answer.substr(0, answer.size() - 5);
  EXPECT_EQ(answer.substr(answer.size() - 5, 4), norvane::Crc16Text(body)) << answer;
  return std::string(body);
}

inline ConditionerConfig ConfigFor(std::string model, char fixedOutput = '\0') {
  ConditionerConfig config;
  config.modelNumber = std::move(model);
  config.fixedOutput = fixedOutput;
  return config;
}

// A conditioner and the commands a test sends it.
class Unit {
 public:
  explicit Unit(std::string model = "6121", char fixedOutput = '\0')
      : conditioner(ConfigFor(std::move(model), fixedOutput)) {}

  // The complete answer to one command text (empty when nothing answers).
  std::string Exchange(std::string_view commandText) {
    std::vector<Reply> replies = conditioner.Receive(Frame(commandText));
    EXPECT_EQ(replies.size(), 1u) << commandText;
    if (replies.empty()) return {};
    last = replies.front();
    return replies.front().answer;
  }
  std::string Body(std::string_view commandText) { return BodyOf(Exchange(commandText)); }
  std::string Status(std::string_view commandText) { return Body(commandText).substr(2, 2); }
  std::string Settings() { return Body("61"); }
  void StartProgramming() {
    EXPECT_EQ(Status(std::string("91") + std::string(Conditioner::kFirstAccessCode)), "00");
  }

  Conditioner conditioner;
  Reply last;
};

}  // namespace norvane::sim::test
