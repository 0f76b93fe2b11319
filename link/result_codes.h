#pragma once
// Result codes of every exchange and every port library call. 0 is success;
// 1, 3, 4 and 6 come from the port library unchanged, 5, 13 and 14 from the
// answer check, 15 and up are the link's own refusals.

namespace norvane {

inline constexpr int kResultOk = 0;
inline constexpr int kResultPortNotOpened = 1;  // comOpen failed, or comClose did
inline constexpr int kResultTimeout = 3;        // no answer, or an answer cut off
inline constexpr int kResultTooMuchData =
    4;                                     // answer over 1000 characters, or input would not drain
inline constexpr int kResultCrcError = 5;  // the answer's CRC digits do not match
inline constexpr int kResultPortNotOpen = 6;  // a transfer on a closed port
inline constexpr int kResultRefused = 13;     // status other than "00"
inline constexpr int kResultWrongEcho = 14;   // the answer echoes another command code

// A command text longer than a frame can carry. Nothing is sent; the user sees
// "INADEQUATE RECEIVING DATA SIZE", the message of the nearest cause (too much
// data for the line).
inline constexpr int kResultCommandTooLong = 15;

// libportlink.so, or one of its functions, could not be found. No port can be
// open without it, so the user sees "COM PORT IS NOT OPEN".
inline constexpr int kResultPortLibraryMissing = 16;

// A coefficient value that the 16-character value text cannot carry (exponent
// of three digits, infinity, not a number). Nothing is sent; the coefficient
// builder shows its own message naming the value.
inline constexpr int kResultValueNotRepresentable = 17;

// The user cancelled an operation of many exchanges between two of them. No
// exchange failed, so none showed a message; the caller shows the one cancel
// message (ui::CancelledText).
inline constexpr int kResultCancelled = 18;

}  // namespace norvane
