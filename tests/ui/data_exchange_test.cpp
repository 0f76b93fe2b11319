#include "ui/data_exchange.h"

#include <gtest/gtest.h>

#include "tests/ui/test_window.h"
#include "ui/headless/headless_platform.h"

namespace norvane::ui {
namespace {

TEST(DataExchange, WholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"60", 60},
      {" -7 ", -7},
      {"+5", 5},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadWholeNumber(c.text), c.value) << c.text;
}

// The platform's standard prompts, word for word.
TEST(DataExchange, PromptTexts) {
  EXPECT_EQ(IntegerPrompt(), "Enter an integer.");
  EXPECT_EQ(IntegerRangePrompt(0, 60), "Enter an integer between 0 and 60.");
  EXPECT_EQ(IntegerRangePrompt(-32768, 32767), "Enter an integer between -32768 and 32767.");
  EXPECT_EQ(MaxCharsPrompt(6), "Enter no more than 6 characters.");
}

TEST(DataExchange, RefusedValueShowsThePromptAndKeepsTheFocus) {
  struct Case {
    const char* typed;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"60", nullptr},
      {"61", "message: Enter an integer between 0 and 60. [OK] icon=warning -> OK"},
      {"ten", "message: Enter an integer. [OK] icon=warning -> OK"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform;
    testing::RecordingWindow window;
    std::optional<int> exchanged;
    window.onFocusLost = [&exchanged](Dialog& d, int id) {
      if (id == 1035) exchanged = ExchangeInteger(d, 1035, 0, 60);
    };
    platform.QueueScript(std::string("set 1035 ") + c.typed + "\nclick 1042");
    if (c.message != nullptr) platform.Queue("answer ok");
    platform.RunModal(window);
    const std::vector<std::string>& t = platform.Transcript();
    if (c.message == nullptr) {
      EXPECT_EQ(exchanged, 60);
      EXPECT_EQ(window.events.back(), "command 2") << "escape at the end";
      continue;
    }
    EXPECT_EQ(exchanged, std::nullopt) << c.typed;
    EXPECT_EQ(t[3], c.message);
    EXPECT_EQ(t[4], "click lost: the focus went to 1035");
  }
}

}  // namespace
}  // namespace norvane::ui
