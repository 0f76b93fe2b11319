#include "ui/headless/script.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace norvane::ui {
namespace {

struct VerbName {
  const char* name;
  Verb verb;
};

constexpr VerbName kVerbs[] = {
    {"click", Verb::Click},
    {"check", Verb::Check},
    {"set", Verb::Set},
    {"focus", Verb::Focus},
    {"leave", Verb::Leave},
    {"select", Verb::Select},
    {"drop", Verb::DropDown},
    {"spin", Verb::Spin},
    {"enter", Verb::Enter},
    {"escape", Verb::Escape},
    {"close", Verb::Close},
    {"menu", Verb::Menu},
    {"answer", Verb::Answer},
    {"file", Verb::File},
    {"cancel-at", Verb::CancelAt},
    {"dump", Verb::Dump},
    {"expect-window", Verb::ExpectWindow},
    {"expect-message", Verb::ExpectMessage},
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Takes the first word off `rest`, with the one blank that ends it.
std::string_view TakeWord(std::string_view& rest) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end < rest.size() ? end + 1 : end);
  return word;
}

bool ParseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  const std::string text(word);
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size() || parsed < INT_MIN || parsed > INT_MAX) {
    return false;
  }
  if (text[0] != '-' && text[0] != '+' && (text[0] < '0' || text[0] > '9')) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool TakesId(Verb verb) {
  switch (verb) {
    case Verb::Click:
    case Verb::Check:
    case Verb::Set:
    case Verb::Focus:
    case Verb::Leave:
    case Verb::Select:
    case Verb::DropDown:
    case Verb::Spin:
    case Verb::Menu:
      return true;
    default:
      return false;
  }
}

bool TakesNothing(Verb verb) {
  return verb == Verb::Enter || verb == Verb::Escape || verb == Verb::Close || verb == Verb::Dump;
}

}  // namespace

ScriptError::ScriptError(const std::string& reason) : std::runtime_error(reason), reason_(reason) {}

ScriptError::ScriptError(int line, const std::string& source, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + source + ": " + reason),
      line_(line),
      reason_(reason) {}

std::vector<std::string> ScriptVerbNames() {
  std::vector<std::string> names;
  for (const VerbName& v : kVerbs) names.emplace_back(v.name);
  return names;
}

std::optional<Action> ParseScriptLine(const std::string& line, int lineNumber) {
  std::string_view rest(line);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  if (rest.empty() || rest.front() == '#') return std::nullopt;

  Action action;
  action.line = lineNumber;
  action.source = std::string(rest);
  const auto fail = [&](const std::string& reason) {
    return ScriptError(lineNumber, action.source, reason);
  };

  const std::string verb(TakeWord(rest));
  bool known = false;
  for (const VerbName& v : kVerbs) {
    if (verb == v.name) {
      action.verb = v.verb;
      known = true;
    }
  }
  if (!known) throw fail("unknown action \"" + verb + "\"");

  if (TakesNothing(action.verb)) {
    if (!rest.empty()) throw fail(verb + " takes nothing after it");
    return action;
  }
  if (TakesId(action.verb)) {
    const std::string_view word = TakeWord(rest);
    if (word.empty()) throw fail(verb + " needs a control identifier");
    if (!ParseInt(word, action.id)) throw fail("bad number \"" + std::string(word) + "\"");
  }

  switch (action.verb) {
    case Verb::Set:
      action.text = std::string(rest);
      return action;
    case Verb::Select: {
      const std::string_view word = TakeWord(rest);
      if (word.empty()) throw fail("select needs an entry position");
      if (!ParseInt(word, action.index) || action.index < 0) {
        throw fail("bad number \"" + std::string(word) + "\"");
      }
      break;
    }
    case Verb::CancelAt: {
      const std::string_view word = TakeWord(rest);
      if (word.empty()) throw fail("cancel-at needs a step number");
      if (!ParseInt(word, action.index) || action.index < 1) {
        throw fail("bad step number \"" + std::string(word) + "\" (steps count from 1)");
      }
      break;
    }
    case Verb::Spin: {
      const std::string_view word = TakeWord(rest);
      if (word != "up" && word != "down") throw fail("spin needs up or down");
      action.up = word == "up";
      break;
    }
    case Verb::Answer: {
      const std::string_view word = TakeWord(rest);
      if (word != "ok" && word != "cancel") throw fail("answer needs ok or cancel");
      action.cancel = word == "cancel";
      break;
    }
    case Verb::File:
      if (rest.empty()) throw fail("file needs a path or cancel");
      action.cancel = rest == "cancel";
      if (!action.cancel) action.text = std::string(rest);
      return action;
    case Verb::ExpectWindow:
    case Verb::ExpectMessage:
      action.text = std::string(rest);
      return action;
    default:
      break;
  }
  if (!rest.empty()) throw fail("unexpected \"" + std::string(rest) + "\" at the end");
  return action;
}

}  // namespace norvane::ui
