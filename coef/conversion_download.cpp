// The conversion coefficient download.

#include "coef/conversion_download.h"

#include <string_view>

#include "coef/conversion_coefficient_file.h"
#include "link/commands.h"
#include "link/result_codes.h"
#include "link/text_number.h"

namespace norvane {
namespace {

enum class Source {
  kFileNumber,  // the file's value under the code
  kFileFlag,    // the file's value under the flag prefix
  kOutputGain,  // the fixed E/T output gain
  kZeroPoint,   // the configuration's 0 % point
  kSpanPoint,   // the configuration's 100 % point, scaled
};

struct Step {
  const char* key;  // code, or flag prefix
  Source source;
};

constexpr Source N = Source::kFileNumber;
constexpr Source F = Source::kFileFlag;

// The order the conditioner takes them in (step numbers from 1).
// clang-format off
constexpr Step kSteps[] = {
    // 1-9
    {"0000", N}, {"0001", N}, {"1000", N}, {"2000", N}, {"2001", N}, {"3000", N}, {"3001", N},
    {"4000", N}, {"4100", N},
    // 10-11
    {"402", F}, {"412", F},
    // 12-25
    {"4030", N}, {"4031", N}, {"4032", N}, {"4033", N}, {"4034", N}, {"4035", N}, {"4036", N},
    {"4130", N}, {"4131", N}, {"4132", N}, {"4133", N}, {"4134", N}, {"4135", N}, {"4136", N},
    // 26-28
    {"5000", N}, {"5001", Source::kOutputGain}, {"6000", Source::kZeroPoint},
    // 29-33
    {"7000", N}, {"7001", N}, {"8000", N}, {"8001", N}, {"9000", Source::kSpanPoint},
    // 34-40
    {"9100", N}, {"9200", N}, {"9010", N}, {"9210", N}, {"902", F}, {"912", F}, {"922", F},
    // 41-61
    {"9030", N}, {"9031", N}, {"9032", N}, {"9033", N}, {"9034", N}, {"9035", N}, {"9036", N},
    {"9130", N}, {"9131", N}, {"9132", N}, {"9133", N}, {"9134", N}, {"9135", N}, {"9136", N},
    {"9230", N}, {"9231", N}, {"9232", N}, {"9233", N}, {"9234", N}, {"9235", N}, {"9236", N},
};
// clang-format on
static_assert(sizeof kSteps / sizeof kSteps[0] == kConversionDownloadSteps);

constexpr double kOutputGain = 0.001;
constexpr double kSpanPointScale = 0.001;

// The file's text under `key`.
const std::string& FileValue(const ConversionCoefficientFile& file, std::string_view key) {
  const auto table = CoefficientTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (CoefficientKey(table[i]) == key) return file.values[i];
  }
  static const std::string kNone;
  return kNone;
}

int SendStep(DeviceLink& link, const Step& step, const ConversionCoefficientFile& file,
             int zeroPoint, int spanPoint) {
  switch (step.source) {
    case Source::kFileNumber:
      return SendCoefficient(link, step.key, FileValue(file, step.key));
    case Source::kFileFlag:
      return SendCoefficientFlag(link, step.key,
                                 FormatInt("%d", TextToInt(FileValue(file, step.key))));
    case Source::kOutputGain:
      return SendCoefficient(link, step.key, kOutputGain);
    case Source::kZeroPoint:
      return SendCoefficient(link, step.key, static_cast<double>(zeroPoint));
    case Source::kSpanPoint:
      return SendCoefficient(link, step.key, spanPoint * kSpanPointScale);
  }
  return kResultOk;
}

}  // namespace

int ConversionFileResult(const ConversionCoefficientFile& file) {
  switch (file.check) {
    case ConversionFileCheck::kOtherModel:
      return kResultOtherModelFile;
    case ConversionFileCheck::kNoDataSection:
      return kResultNoCoefficientSection;
    case ConversionFileCheck::kUsable:
      break;
  }
  return kResultOk;
}

int DownloadConversionCoefficients(DeviceLink& link, const std::string& path, int zeroPoint,
                                   int spanPoint, ui::OperationProgress& progress) {
  if (path.empty()) return kResultNoCoefficientFile;
  return DownloadConversionCoefficients(link, ReadConversionCoefficientFile(path), zeroPoint,
                                        spanPoint, progress);
}

int DownloadConversionCoefficients(DeviceLink& link, const ConversionCoefficientFile& file,
                                   int zeroPoint, int spanPoint, ui::OperationProgress& progress) {
  if (const int refused = ConversionFileResult(file); refused != kResultOk) return refused;
  for (const Step& step : kSteps) {
    if (!progress.Next()) return kResultCancelled;
    const int result = SendStep(link, step, file, zeroPoint, spanPoint);
    if (result != kResultOk) {
      progress.Failed();
      return result;
    }
  }
  return kResultOk;
}

}  // namespace norvane
