#pragma once
// The conditioner's answer status: "00" accepts a command, every other code
// refuses it and says why. The meanings go beside "IRREGULAR RESPONSE
// RECEIVED", so that a refusal names what the unit objected to.

#include <string_view>

namespace norvane {

// What a two-digit status means ("01": "unknown command code"); nullptr for
// a status the conditioner does not use.
const char* StatusMeaning(std::string_view status);

}  // namespace norvane
