#include "ui/headless/script.h"

#include <gtest/gtest.h>

namespace norvane::ui {
namespace {

TEST(Script, LinesBecomeActions) {
  struct Case {
    const char* line;
    Verb verb;
    int id;
    int index;
    bool flag;  // spin up, answer/file cancel
    const char* text;
  };
  const Case cases[] = {
      {"click 1042", Verb::Click, 1042, 0, false, ""},
      {"  check\t1001", Verb::Check, 1001, 0, false, ""},
      {"set 1024 -500", Verb::Set, 1024, 0, false, "-500"},
      {"set 1137 COM 4 ", Verb::Set, 1137, 0, false, "COM 4 "},  // the rest of the line, as typed
      {"set 1024", Verb::Set, 1024, 0, false, ""},
      {"focus 1036", Verb::Focus, 1036, 0, false, ""},
      {"leave 1036\r", Verb::Leave, 1036, 0, false, ""},
      {"select 1136 3", Verb::Select, 1136, 3, false, ""},
      {"spin 1144 up", Verb::Spin, 1144, 0, true, ""},
      {"spin 1144 down", Verb::Spin, 1144, 0, false, ""},
      {"enter", Verb::Enter, 0, 0, false, ""},
      {"escape", Verb::Escape, 0, 0, false, ""},
      {"close", Verb::Close, 0, 0, false, ""},
      {"menu 32771", Verb::Menu, 32771, 0, false, ""},
      {"answer ok", Verb::Answer, 0, 0, false, ""},
      {"answer cancel", Verb::Answer, 0, 0, true, ""},
      {"file /tmp/unit 7.rzd", Verb::File, 0, 0, false, "/tmp/unit 7.rzd"},
      {"file cancel", Verb::File, 0, 0, true, ""},
      {"cancel-at 17", Verb::CancelAt, 0, 17, false, ""},
      {"dump", Verb::Dump, 0, 0, false, ""},
      {"expect-window RZ6x21 CONFIGURATION DIALOG", Verb::ExpectWindow, 0, 0, false,
       "RZ6x21 CONFIGURATION DIALOG"},
      {"expect-message ERR(cmdTcType)", Verb::ExpectMessage, 0, 0, false, "ERR(cmdTcType)"},
  };
  for (const Case& c : cases) {
    const std::optional<Action> action = ParseScriptLine(c.line, 4);
    ASSERT_TRUE(action) << c.line;
    EXPECT_EQ(action->verb, c.verb) << c.line;
    EXPECT_EQ(action->line, 4);
    EXPECT_EQ(action->id, c.id) << c.line;
    EXPECT_EQ(action->index, c.index) << c.line;
    EXPECT_EQ(action->verb == Verb::Spin ? action->up : action->cancel, c.flag) << c.line;
    EXPECT_EQ(action->text, c.text) << c.line;
  }
}

TEST(Script, BlankAndCommentLinesAreSkipped) {
  for (const char* line : {"", "   ", "\t\r", "# START with no port", "  # indented"}) {
    EXPECT_FALSE(ParseScriptLine(line, 1)) << line;
  }
}

TEST(Script, BadLinesNameTheirNumberAndText) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"push 1042", "line 9: push 1042: unknown action \"push\""},
      {"Click 1042", "line 9: Click 1042: unknown action \"Click\""},
      {"click", "line 9: click: click needs a control identifier"},
      {"click START", "line 9: click START: bad number \"START\""},
      {"click 10x", "line 9: click 10x: bad number \"10x\""},
      {"click 1042 1043", "line 9: click 1042 1043: unexpected \"1043\" at the end"},
      {"select 1137", "line 9: select 1137: select needs an entry position"},
      {"select 1137 -1", "line 9: select 1137 -1: bad number \"-1\""},
      {"spin 1144", "line 9: spin 1144: spin needs up or down"},
      {"spin 1144 sideways", "line 9: spin 1144 sideways: spin needs up or down"},
      {"enter 1", "line 9: enter 1: enter takes nothing after it"},
      {"answer yes", "line 9: answer yes: answer needs ok or cancel"},
      {"file", "line 9: file: file needs a path or cancel"},
      {"cancel-at", "line 9: cancel-at: cancel-at needs a step number"},
      {"cancel-at 0", "line 9: cancel-at 0: bad step number \"0\" (steps count from 1)"},
      {"cancel-at x", "line 9: cancel-at x: bad step number \"x\" (steps count from 1)"},
      {"cancel-at 3 4", "line 9: cancel-at 3 4: unexpected \"4\" at the end"},
  };
  for (const Case& c : cases) {
    try {
      ParseScriptLine(c.line, 9);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const ScriptError& error) {
      EXPECT_STREQ(error.what(), c.error);
      EXPECT_EQ(error.line(), 9);
    }
  }
}

}  // namespace
}  // namespace norvane::ui
