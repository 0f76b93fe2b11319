#pragma once
// Fault injection: rules that make the simulated conditioner misbehave the way
// a real line does, for one occurrence of a command or for every occurrence.
//
// Text form (command line and tests): KIND[=VALUE][:CODE[:OCCURRENCE]]
//   KIND        one of the names of FaultKinds()
//   VALUE       status=NN (the status to answer, default 01), delay=MS
//               (milliseconds, default 2000); other kinds take none
//   CODE        two-digit command code, or "any" (default)
//   OCCURRENCE  n for the n-th such command only, or "every" (default);
//               for "dead", the line dies at the n-th and stays dead
//   hang-up     the line is pulled at the matching frame: the frame is lost and the
//               runner closes its pseudo-terminal (the model itself stays as it was)
// Occurrences are counted per rule from the moment the rule is added, over the
// frames the conditioner recognises (correct CRC).

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::sim {

enum class FaultKind {
  kNoAnswer,
  kBadCrc,
  kLowercaseCrc,
  kWrongEcho,
  kStatus,
  kCutOff,
  kExtraChars,
  kLongStream,
  kDelay,
  kDead,
  kHangUp,
};

struct FaultKindInfo {
  FaultKind kind;
  std::string_view name;
  std::string_view effect;
};

const std::array<FaultKindInfo, 11>& FaultKinds();

struct FaultRule {
  FaultKind kind = FaultKind::kNoAnswer;
  std::string code;           // two digits; empty for any command
  int occurrence = 0;         // 1 for the first, 2 for the second ...; 0 for every occurrence
  std::string status = "01";  // kStatus
  std::chrono::milliseconds delay{2000};  // kDelay
};

// Reads the text form; on failure returns false and says why in error.
bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error);
std::string FaultRuleText(const FaultRule& rule);

// What the rules ask of one frame.
struct FaultHits {
  bool dead = false;    // the line is (now) dead: the frame is lost, nothing answers
  bool hangUp = false;  // the line is pulled: the frame is lost and the line closes
  bool refuse = false;  // answer with refuseStatus and do not carry the command out
  std::string refuseStatus;
  std::vector<FaultRule> answerFaults;  // applied to the answer, in rule order
  std::chrono::milliseconds delay{0};
  std::string note;  // the rules that hit, for logs
};

class FaultPlan {
 public:
  void Add(const FaultRule& rule);
  // Removes every rule and brings a dead line back.
  void Clear();
  bool LineDead() const { return dead_; }
  bool Empty() const { return rules_.empty(); }

  // Counts one recognised frame with this command code and returns what hits it.
  FaultHits Hit(std::string_view code);

 private:
  struct Armed {
    FaultRule rule;
    int seen = 0;
  };
  std::vector<Armed> rules_;
  bool dead_ = false;
};

// Applies one answer fault to a complete answer (body, CRC, carriage return).
std::string ApplyAnswerFault(const FaultRule& rule, std::string_view answer);

}  // namespace norvane::sim
