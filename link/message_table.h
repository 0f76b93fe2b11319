#pragma once
// The program's string table: the fixed messages by number, and which message
// an exchange's result code shows.

#include <optional>

namespace norvane {

inline constexpr int kMsgVersionInfo = 101;         // system menu item of the about box
inline constexpr int kMsgOpenPortFailed = 102;      // "FAILED IN OPENING COM PORT"
inline constexpr int kMsgTimeout = 104;             // result 3
inline constexpr int kMsgDataSize = 105;            // result 4
inline constexpr int kMsgCrc = 106;                 // result 5
inline constexpr int kMsgPortNotOpen = 107;         // results 1 and 6
inline constexpr int kMsgIrregularResponse = 109;   // result 13, and a failed programming start
inline constexpr int kMsgImproperResponseId = 110;  // result 14
inline constexpr int kMsgSetToDefault = 111;        // confirmation before "29"
inline constexpr int kMsgOutputRangeChanged = 112;  // after writing settings

// The text of a string-table message; nullptr for a number the table lacks.
const char* MessageText(int messageId);

// The message an exchange shows for a result code; nothing for success and for
// codes without a message.
std::optional<int> MessageIdForResult(int result);

}  // namespace norvane
