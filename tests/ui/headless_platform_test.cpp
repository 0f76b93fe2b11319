// Modal windows, message boxes, file dialogs and the transcript.
#include "ui/headless/headless_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/ui/test_window.h"

namespace norvane::ui {
namespace {

using testing::RecordingWindow;
using Lines = std::vector<std::string>;

WindowDecl InnerDecl() {
  WindowDecl decl;
  decl.title = "INNER";
  decl.controls = {
      PushButton(1, "OK", {}),
      PushButton(2, "CANCEL", {}),
      Edit(1024, {}),
  };
  return decl;
}

// Each control of the outer window has one job: 1042 runs INNER and writes
// its result into 1024; 1020 asks an OK/Cancel question and writes the answer
// into 1025; 1001 shows an OK message; 1000 asks for a file and writes the
// path (or "no file") into 1025.
class OuterWindow : public RecordingWindow {
 public:
  OuterWindow() {
    onCommand = [this](Dialog& d, int id) {
      if (id == 1042) {
        RecordingWindow inner(InnerDecl());
        const int result = d.platform().RunModal(inner);
        d.SetText(1024, std::to_string(result) + " " + innerText(inner));
      } else if (id == 1020) {
        const MessageResult answer =
            d.platform().ShowMessage("DO YOU WANT CONDITIONERS SET TO DEFAULT?",
                                     MessageButtons::OkCancel, MessageIcon::Question);
        d.SetText(1025, answer == MessageResult::Ok ? "OK" : "CANCEL");
      } else if (id == 1001) {
        d.platform().ShowMessage("ERR(cmdTcType)");
      } else if (id == 1000) {
        FileDialogOptions options;
        options.filter = "CONFIGURATION FILE(*.rzd)|*.rzd||";
        options.defaultExtension = "rzd";
        options.mustExist = true;
        const std::optional<std::string> path = d.platform().ChooseFile(options);
        d.SetText(1025, path ? *path : "no file");
      } else {
        Window::OnCommand(d, id);
      }
    };
  }
  std::function<std::string(RecordingWindow&)> innerText = [](RecordingWindow&) { return ""; };
};

class HeadlessPlatformTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (folder.empty()) return;
    std::filesystem::current_path(startFolder);
    std::filesystem::remove_all(folder);
  }
  // A fresh folder that becomes the current one for the rest of the test.
  std::string EnterTempFolder() {
    char name[] = "/tmp/norvane-ui-XXXXXX";
    folder = mkdtemp(name);
    startFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    return folder;
  }
  HeadlessPlatform platform;
  OuterWindow outer;
  std::string folder;
  std::filesystem::path startFolder;
};

TEST_F(HeadlessPlatformTest, NestedWindowTakesTheFollowingActionsThenTheOpenerGoesOn) {
  std::string shown;
  platform.QueueScript(
      "click 1042\n"
      "expect-window INNER\n"
      "set 1024 typed in inner\n"
      "click 1\n"
      "expect-window TEST WINDOW\n"
      "focus 1025\n");
  platform.QueueCall([&shown](HeadlessDialog& d) { shown = d.Text(1024); });
  outer.innerText = [](RecordingWindow& inner) { return inner.events.back(); };
  EXPECT_EQ(platform.RunModal(outer), kIdCancel);
  EXPECT_EQ(shown, "1 command 1");
  EXPECT_EQ(platform.Transcript(), (Lines{
                                       "window open: TEST WINDOW",
                                       "> click 1042",
                                       "window open: INNER",
                                       "> expect-window INNER",
                                       "> set 1024 typed in inner",
                                       "> click 1",
                                       "window closed: INNER (1)",
                                       "> expect-window TEST WINDOW",
                                       "> focus 1025",
                                       "window closed: TEST WINDOW (2)",
                                   }));
}

TEST_F(HeadlessPlatformTest, DryQueueClosesEveryOpenWindowWithEscape) {
  platform.Queue("click 1042");
  EXPECT_EQ(platform.RunModal(outer), kIdCancel);
  EXPECT_EQ(platform.Transcript(),
            (Lines{"window open: TEST WINDOW", "> click 1042", "window open: INNER",
                   "window closed: INNER (2)", "window closed: TEST WINDOW (2)"}));
}

TEST_F(HeadlessPlatformTest, WindowThatIgnoresEscapeIsForcedClosed) {
  RecordingWindow stubborn;
  stubborn.onCommand = [](Dialog&, int) {};
  EXPECT_EQ(platform.RunModal(stubborn), kIdCancel);
  EXPECT_EQ(stubborn.events, (Lines{"init", "command 2"}));
  EXPECT_EQ(platform.Transcript(), (Lines{"window open: TEST WINDOW", "forced close: TEST WINDOW",
                                          "window closed: TEST WINDOW (2)"}));
}

TEST_F(HeadlessPlatformTest, AnswersComeBeforeOrAfterTheActionThatShowsTheBox) {
  platform.QueueScript(
      "answer cancel\n"
      "click 1020\n"  // takes the answer queued before it
      "click 1020\n"
      "expect-message DO YOU WANT CONDITIONERS SET TO DEFAULT?\n"
      "answer ok\n"  // taken by the box that is open
      "click 1001\n"
      "answer ok\n");
  std::string last;
  platform.QueueCall([&last](HeadlessDialog& d) { last = d.Text(1025); });
  platform.RunModal(outer);
  EXPECT_EQ(last, "OK");
  EXPECT_EQ(platform.Messages(),
            (Lines{"DO YOU WANT CONDITIONERS SET TO DEFAULT?",
                   "DO YOU WANT CONDITIONERS SET TO DEFAULT?", "ERR(cmdTcType)"}));
  const Lines& t = platform.Transcript();
  EXPECT_EQ(Lines(t.begin() + 1, t.begin() + 8),
            (Lines{"> answer cancel", "> click 1020",
                   "message: DO YOU WANT CONDITIONERS SET TO DEFAULT? [OK CANCEL] icon=question -> "
                   "CANCEL",
                   "> click 1020",
                   "message: DO YOU WANT CONDITIONERS SET TO DEFAULT? [OK CANCEL] icon=question -> "
                   "OK",
                   "> expect-message DO YOU WANT CONDITIONERS SET TO DEFAULT?", "> click 1001"}));
  EXPECT_EQ(t[8], "message: ERR(cmdTcType) [OK] -> OK");
}

TEST_F(HeadlessPlatformTest, StrictModeFailsOnUnexpectedBoxesAndWrongAnswers) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"click 1001", "line 1: click 1001: unexpected message box: ERR(cmdTcType)"},
      {"click 1000",
       "line 1: click 1000: unexpected file open dialog: CONFIGURATION FILE(*.rzd)|*.rzd||"},
      {"click 1001\nanswer cancel",
       "line 2: answer cancel: the message box \"ERR(cmdTcType)\" has no Cancel button"},
      {"click 1020\nexpect-message ERR(zero)\nanswer ok",
       "line 2: expect-message ERR(zero): the message is \"DO YOU WANT CONDITIONERS SET TO "
       "DEFAULT?\""},
      {"expect-message ERR(zero)", "line 1: expect-message ERR(zero): no message has been shown"},
      {"expect-window INNER", "line 1: expect-window INNER: the window on top is \"TEST WINDOW\""},
      {"answer ok\nfocus 1024", "line 1: answer ok: no message box came for this answer"},
      {"file cancel", "line 1: file cancel: no file dialog came for this answer"},
      {"file /nonexistent/unit\nclick 1000",
       "line 1: file /nonexistent/unit: the file /nonexistent/unit.rzd does not exist"},
      {"escape\nclick 1042", "line 2: click 1042: no window open"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform p;
    OuterWindow w;
    p.QueueScript(c.script);
    try {
      p.RunModal(w);
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

TEST_F(HeadlessPlatformTest, LenientModeAnswersOkAndCancelsFileDialogs) {
  HeadlessPlatform lenient(HeadlessPlatform::Mode::Lenient);
  lenient.QueueScript("click 1020\nclick 1000");
  std::string answer;
  lenient.QueueCall([&answer](HeadlessDialog& d) { answer = d.Text(1025); });
  lenient.RunModal(outer);
  EXPECT_EQ(answer, "no file");
  const Lines& t = lenient.Transcript();
  EXPECT_EQ(t[2],
            "message: DO YOU WANT CONDITIONERS SET TO DEFAULT? [OK CANCEL] icon=question -> OK "
            "(unqueued)");
  EXPECT_EQ(t[4], "file open: CONFIGURATION FILE(*.rzd)|*.rzd|| -> cancel (unqueued)");
}

TEST_F(HeadlessPlatformTest, FileAnswersGetTheDefaultExtensionAndAFullPath) {
  const std::string dir = EnterTempFolder();
  std::ofstream(dir + "/unit7.rzd") << "[Set632x]\n";
  platform.QueueScript("click 1000\nfile unit7");
  std::string chosen;
  platform.QueueCall([&chosen](HeadlessDialog& d) { chosen = d.Text(1025); });
  platform.QueueScript("file cancel\nclick 1000");
  std::string cancelled;
  platform.QueueCall([&cancelled](HeadlessDialog& d) { cancelled = d.Text(1025); });
  platform.RunModal(outer);
  EXPECT_EQ(chosen, dir + "/unit7.rzd");
  EXPECT_EQ(cancelled, "no file");
  EXPECT_EQ(platform.Transcript()[2],
            "file open: CONFIGURATION FILE(*.rzd)|*.rzd|| -> " + dir + "/unit7.rzd");
  EXPECT_EQ(platform.Transcript()[5], "file open: CONFIGURATION FILE(*.rzd)|*.rzd|| -> cancel");
}

TEST_F(HeadlessPlatformTest, MessagesOutsideAnyWindowTakeTheQueuedAnswer) {
  platform.Queue("answer cancel");
  EXPECT_EQ(platform.ShowMessage("Save it in the memory as factory configuration. OK?",
                                 MessageButtons::OkCancel),
            MessageResult::Cancel);
  EXPECT_THROW(platform.ShowMessage("ALREADY RUNNING", MessageButtons::Ok, MessageIcon::Stop),
               ScriptError);
  EXPECT_EQ(platform.Transcript().back(), "message: ALREADY RUNNING [OK] icon=stop -> unanswered");
}

// The reason comes last on the message's line, one line even when it has
// line breaks; checks and Messages() see the fixed text alone.
TEST_F(HeadlessPlatformTest, ReasonFollowsTheAnsweredMessageOnItsLine) {
  platform.QueueScript("expect-message FAILED IN OPENING COM PORT\nanswer ok\nanswer ok");
  EXPECT_EQ(platform.ShowMessageWithReason("FAILED IN OPENING COM PORT",
                                           "/dev/ttyUSB0: permission denied.\nJoin the group",
                                           MessageButtons::Ok, MessageIcon::Warning),
            MessageResult::Ok);
  platform.ShowMessage("ERR(cmdTcType)");
  EXPECT_EQ(
      platform.Transcript(),
      (Lines{"message: FAILED IN OPENING COM PORT [OK] icon=warning -> OK | reason: "
             "/dev/ttyUSB0: permission denied.\\nJoin the group",
             "> expect-message FAILED IN OPENING COM PORT", "message: ERR(cmdTcType) [OK] -> OK"}));
  EXPECT_EQ(platform.Messages(), (Lines{"FAILED IN OPENING COM PORT", "ERR(cmdTcType)"}));
  EXPECT_EQ(platform.Reasons(), (Lines{"/dev/ttyUSB0: permission denied.\nJoin the group", ""}));
}

TEST_F(HeadlessPlatformTest, BusyDepthIsRecordedAndNests) {
  {
    BusyScope outerBusy(platform);
    BusyScope innerBusy(platform);
    EXPECT_EQ(platform.BusyDepth(), 2);
  }
  platform.EndBusy();
  EXPECT_EQ(platform.BusyDepth(), 0);
  EXPECT_EQ(platform.Transcript(),
            (Lines{"busy: 1", "busy: 2", "busy: 1", "busy: 0", "busy: end without begin"}));
}

TEST_F(HeadlessPlatformTest, ScriptLinesAreNumberedAcrossQueueCalls) {
  platform.QueueScript("# first\nfocus 1024\n");
  platform.Queue("");
  try {
    platform.QueueScript("focus 1025\nclick START");
    FAIL() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_STREQ(error.what(), "line 5: click START: bad number \"START\"");
  }
  EXPECT_EQ(platform.PendingActions(), 1u);  // the faulty script queued nothing
}

TEST_F(HeadlessPlatformTest, TranscriptIsEchoedAsItHappensWithoutTheBusyDepth) {
  std::ostringstream echo;
  platform.EchoTo(&echo);
  platform.BeginBusy();
  platform.EndBusy();
  platform.Queue("click 1001");
  platform.Queue("answer ok");
  platform.RunModal(outer);
  EXPECT_EQ(echo.str(),
            "window open: TEST WINDOW\n"
            "> click 1001\n"
            "message: ERR(cmdTcType) [OK] -> OK\n"
            "window closed: TEST WINDOW (2)\n");
  EXPECT_EQ(platform.Transcript().front(), "busy: 1");
}

}  // namespace
}  // namespace norvane::ui
