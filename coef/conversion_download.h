#pragma once
// The conversion coefficient download: a conversion coefficient file for the
// 6323 written into the conditioner in 61 "20" commands, with the 0 % and
// 100 % points of the configuration in place of two of the file's values.

#include <string>

#include "coef/conversion_coefficient_file.h"
#include "ui/progress.h"

namespace norvane {

class DeviceLink;

inline constexpr const char* kConversionDownloadOperation = "CONVERSION COEFFICIENTS";
inline constexpr int kConversionDownloadSteps = 61;

// Results of the download besides those of the exchange (numbered apart from
// the link's own codes). Nothing is sent for any of them.
inline constexpr int kResultNoCoefficientFile = 9;      // the path is empty
inline constexpr int kResultOtherModelFile = 40;        // the file is not for the 6323
inline constexpr int kResultNoCoefficientSection = 41;  // for the 6323, but no [6323]

// What the callers show for a file of another model is the configuration
// windows' "INCORRECT CONDITIONER TYPE NO."; for a file without its section:
inline constexpr const char* kTextNoCoefficientSection =
    "NO SECTION [6323] IN THE COEFFICIENT FILE";

// Reads the file and, if it is a usable 6323 file, sends in this order, one
// step of `progress` each:
//   1-9    "0000" "0001" "1000" "2000" "2001" "3000" "3001" "4000" "4100"
//   10-11  flags "402" "412"
//   12-25  "4030".."4036", "4130".."4136"
//   26     "5000"
//   27     "5001": always 0.001 ("+1.000000000e-03"), whatever the file says
//   28     "6000": `zeroPoint` as it is
//   29-32  "7000" "7001" "8000" "8001"
//   33     "9000": `spanPoint` x 0.001
//   34-37  "9100" "9200" "9010" "9210"
//   38-40  flags "902" "912" "922"
//   41-61  "9030".."9036", "9130".."9136", "9230".."9236"
// A number is the file's text through the text-to-real rule (a missing key
// is 0); a flag is the file's text through the text-to-integer rule, sent as
// "%d" after its prefix. "4010", "4110" and "9110" are not sent.
// Returns 0 after the 61st accepted command; the first refused or failed
// command ends the download with its result, a cancel with
// kResultCancelled; what was sent before stays written.
int DownloadConversionCoefficients(DeviceLink& link, const std::string& path, int zeroPoint,
                                   int spanPoint, ui::OperationProgress& progress);

// The same with the file already read, for a caller that checks it first
// (the window begins no progress for a file it refuses). A file that is not
// usable sends nothing and gives its result as above.
int DownloadConversionCoefficients(DeviceLink& link, const ConversionCoefficientFile& file,
                                   int zeroPoint, int spanPoint, ui::OperationProgress& progress);

// kResultOtherModelFile, kResultNoCoefficientSection, or 0 for a usable file.
int ConversionFileResult(const ConversionCoefficientFile& file);

}  // namespace norvane
