#include "app/unit_result.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/exit_status.h"

namespace norvane::app {

namespace {

// Ordered: the keys of a configuration keep the order a file gives them.
using json = nlohmann::ordered_json;

std::string Suffix(const SettingsRecord& record) {
  return record.model.size() > 4 ? record.model.substr(4) : std::string();
}

// The end of an operation's run, "failed at step 5 of 52" and the like.
std::string ResultWord(const UnitResult& result) {
  if (result.status == kExitDone) return "ok";
  if (result.status == kExitInterrupted) return "cancelled";
  return "failed";
}

std::string WithLineEnd(std::string text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

}  // namespace

std::string UnitName(const UnitResult& result) {
  if (!result.record) return {};
  std::string name = result.record->model;
  if (!result.record->serialNumber.empty()) name += " serial " + result.record->serialNumber;
  return name;
}

std::string ResultJson(const UnitResult& result) {
  json object;
  object["command"] = result.command;
  object["port"] = result.port;
  object["status"] = result.status;
  object["result"] = ResultWord(result);
  if (result.record) {
    object["model"] = result.record->ModelNumber();
    object["suffix"] = Suffix(*result.record);
    object["serial"] = result.record->serialNumber;
    object["hardware"] = result.record->hardwareVersion;
    object["software"] = result.record->softwareVersion;
  }
  object["messages"] = result.messages;
  object["reasons"] = result.reasons;
  if (!result.error.empty()) object["error"] = result.error;
  if (!result.operation.empty()) {
    object["operation"] = result.operation;
    object["step"] = result.step;
    object["steps"] = result.steps;
  }
  if (!result.file.empty()) object["file"] = result.file;
  if (!result.settings.empty()) {
    json settings = json::object();
    for (const auto& [key, value] : result.settings) settings[key] = value;
    object["settings"] = settings;
  }
  if (!result.text.empty()) object["text"] = result.text;
  // Texts from a unit or a file may hold any byte: replace what is not UTF-8
  // rather than fail.
  return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<UnitResult> ResultFromJson(const std::string& text) {
  const json object = json::parse(text, nullptr, false);
  if (!object.is_object() || !object.contains("status")) return std::nullopt;
  try {
    UnitResult result;
    result.command = object.value("command", "");
    result.port = object.value("port", "");
    result.status = object.at("status").get<int>();
    if (object.contains("model")) {
      SettingsRecord record;
      record.model = object.value("model", "") + object.value("suffix", "");
      record.serialNumber = object.value("serial", "");
      record.hardwareVersion = object.value("hardware", "");
      record.softwareVersion = object.value("software", "");
      result.record = record;
    }
    result.messages = object.value("messages", std::vector<std::string>{});
    result.reasons = object.value("reasons", std::vector<std::string>{});
    result.error = object.value("error", "");
    result.operation = object.value("operation", "");
    result.step = object.value("step", 0);
    result.steps = object.value("steps", 0);
    result.file = object.value("file", "");
    if (object.contains("settings")) {
      for (const auto& [key, value] : object.at("settings").items()) {
        result.settings.emplace_back(key, value.get<std::string>());
      }
    }
    result.text = object.value("text", "");
    return result;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::string ResultText(const UnitResult& result) {
  if (!result.Ok()) return {};
  if (result.command == "identify" && result.record) {
    const SettingsRecord& r = *result.record;
    return "model: " + r.ModelNumber() + "\nsuffix: " + Suffix(r) +
           "\nhardware: " + r.hardwareVersion + "\nsoftware: " + r.softwareVersion +
           "\nserial: " + r.serialNumber + "\n";
  }
  if (!result.settings.empty()) {
    std::string text;
    for (const auto& [key, value] : result.settings) text += key + "=" + value + "\n";
    return text;
  }
  if (result.command == "read") return "read " + UnitName(result) + " into " + result.file + "\n";
  if (result.command == "write" || result.command == "coef") {
    return "wrote " + result.file + " into " + UnitName(result) + "\n";
  }
  return WithLineEnd(result.text);
}

std::string WithoutPortName(const std::string& reason, const std::string& port) {
  const std::string prefix = port + ": ";
  return reason.rfind(prefix, 0) == 0 ? reason.substr(prefix.size()) : reason;
}

std::string ResultErrorText(const UnitResult& result) {
  std::string text;
  const std::string prefix = "norvane: " + result.port + ": ";
  for (std::size_t i = 0; i < result.messages.size(); ++i) {
    text += prefix + result.messages[i];
    std::string reason =
        i < result.reasons.size() ? WithoutPortName(result.reasons[i], result.port) : "";
    if (!reason.empty() && reason != result.error) {
      if (reason.back() == '.') reason.pop_back();  // the brackets end it
      text += " (" + reason + ")";
    }
    text += "\n";
  }
  if (!result.error.empty()) text += prefix + result.error + "\n";
  return text;
}

std::string ResultTable(const std::vector<UnitResult>& results) {
  std::size_t portWidth = 4;
  std::size_t unitWidth = 4;
  for (const UnitResult& r : results) {
    portWidth = std::max(portWidth, r.port.size());
    unitWidth = std::max(unitWidth, UnitName(r).size());
  }
  auto row = [&](const std::string& port, const std::string& unit, const std::string& outcome) {
    std::string line = port + std::string(portWidth - port.size() + 2, ' ') + unit +
                       std::string(unitWidth - unit.size() + 2, ' ') + outcome;
    return line + "\n";
  };
  std::string table = row("PORT", "UNIT", "RESULT");
  for (const UnitResult& r : results) {
    std::string outcome = ResultWord(r) + " (" + std::to_string(r.status) + ")";
    if (!r.error.empty()) outcome += ": " + r.error;
    table += row(r.port, UnitName(r), outcome);
  }
  return table;
}

}  // namespace norvane::app
