#include "link/status_codes.h"

namespace norvane {
namespace {

struct Status {
  std::string_view code;
  const char* meaning;
};

constexpr Status kStatuses[] = {
    {"00", "accepted"},
    {"01", "unknown command code"},
    {"02", "malformed parameters (wrong length or characters)"},
    {"03", "value out of range, or a code this model line does not have"},
    {"04", "programming mode is off"},
    {"05", "wrong programming access code"},
    {"06", "CRC of the received frame wrong"},
    {"07", "not possible on this unit"},
};

}  // namespace

const char* StatusMeaning(std::string_view status) {
  for (const Status& s : kStatuses) {
    if (s.code == status) return s.meaning;
  }
  return nullptr;
}

}  // namespace norvane
