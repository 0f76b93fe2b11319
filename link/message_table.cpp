#include "link/message_table.h"

#include "link/result_codes.h"

namespace norvane {

namespace {

struct Message {
  int id;
  const char* text;
};

// The texts are the conditioner tool's own, spelling included.
constexpr Message kMessages[] = {
    {kMsgVersionInfo, "Norvane_V100 VERSTION INFO(&A)..."},
    {kMsgOpenPortFailed, "FAILED IN OPENING COM PORT"},
    {kMsgTimeout, "COMMUNICATION TIME OUT. CHECK CONNECTION"},
    {kMsgDataSize, "INADEQUATE RECEIVING DATA SIZE"},
    {kMsgCrc, "MALFANCTION IN CRC"},
    {kMsgPortNotOpen, "COM PORT IS NOT OPEN"},
    {kMsgIrregularResponse, "IRREGULAR RESPONSE RECEIVED"},
    {kMsgImproperResponseId, "IMPROPER RESPONSE ID"},
    {kMsgSetToDefault, "DO YOU WANT CONDITIONERS SET TO DEFAULT?"},
    {kMsgOutputRangeChanged, "OUTPUT RANGE IS CHANGED. RETRY CONVERSION ADJUSTMENT."},
};

struct ResultMessage {
  int result;
  int messageId;
};

constexpr ResultMessage kResultMessages[] = {
    {kResultPortNotOpened, kMsgPortNotOpen},      {kResultTimeout, kMsgTimeout},
    {kResultTooMuchData, kMsgDataSize},           {kResultCrcError, kMsgCrc},
    {kResultPortNotOpen, kMsgPortNotOpen},        {kResultRefused, kMsgIrregularResponse},
    {kResultWrongEcho, kMsgImproperResponseId},   {kResultCommandTooLong, kMsgDataSize},
    {kResultPortLibraryMissing, kMsgPortNotOpen},
};

}  // namespace

const char* MessageText(int messageId) {
  for (const Message& m : kMessages) {
    if (m.id == messageId) return m.text;
  }
  return nullptr;
}

std::optional<int> MessageIdForResult(int result) {
  for (const ResultMessage& r : kResultMessages) {
    if (r.result == result) return r.messageId;
  }
  return std::nullopt;
}

}  // namespace norvane
