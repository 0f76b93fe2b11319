// The norvane program as a user runs it: options, a scripted run against a
// simulated conditioner, pictures of the windows.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/instance_guard.h"
#include "app/program_options.h"
#include "app/screenshots.h"
#include "tests/app/shell_fixture.h"
#include "ui/headless/headless_platform.h"
#include "ui/headless/script.h"

namespace norvane::app {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of the test's own, removed afterwards.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("norvane-app-" + std::to_string(::getpid()) + "-" + test->name());
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs norvane with `arguments` (already quoted for the shell); returns the
  // exit status and keeps standard output and error.
  int Norvane(const std::string& arguments) {
    const std::string command = "cd '" + folder.string() + "' && XDG_STATE_HOME='" + folder.string() + "' '" NORVANE_PROGRAM "' " +
                                arguments + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    out = ReadFile(folder / "out.txt");
    err = ReadFile(folder / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Script(const std::string& text) {
    std::ofstream(folder / "script.txt") << text;
    return (folder / "script.txt").string();
  }

  std::string Instance() const { return " --instance-name '" + folder.filename().string() + "'"; }

  fs::path folder;
  std::string out;
  std::string err;
};

// Whether `lines` appear in `text` in this order.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = text.find(line, at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure() << "\"" << line << "\" missing (or out of order) in:\n"
                                           << text;
    }
    at = found + line.size();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ProgramRun, ScriptRunsStartOnTheSimulatedConditioner) {
  ASSERT_EQ(Norvane("--script '" + Script("# identify the unit\nclick 1042\n") +
                    "' --simulate 6121" + Instance()),
            0)
      << err;
  EXPECT_TRUE(InOrder(
      out, {"window open: Norvane_V110\n", "> click 1042\n", "window closed: Norvane_V110 (2)\n"}));
  EXPECT_TRUE(
      InOrder(err, {"sim: simulated 6121 conditioner on /dev/", "recv 9158205820", "send 9100",
                    "recv 616BB1", "send 61006121-A01", "recv 99FA87", "send 9900"}));
}

TEST_F(ProgramRun, ScriptStopsAtTheLineItCannotApply) {
  EXPECT_EQ(Norvane("--script '" + Script("dump\nclick 1163\nclick 1042\n") + "'" + Instance()), 1);
  EXPECT_TRUE(InOrder(err, {"script.txt: line 2: click 1163", "disabled"})) << err;
  EXPECT_EQ(out.find("> click 1042"), std::string::npos) << out;
}

TEST_F(ProgramRun, UnansweredMessagesAreAnsweredOkAndSaidSo) {
  EXPECT_EQ(Norvane("--script '" + Script("set 1137 /dev/norvane-no-such-port\nclick 1042\n") +
                    "'" + Instance()),
            0)
      << err;
  EXPECT_TRUE(InOrder(out, {"message: FAILED IN OPENING COM PORT [OK] icon=warning -> OK "
                            "(unqueued) | reason: /dev/norvane-no-such-port: no such device"}));
}

TEST_F(ProgramRun, SecondCopyIsRefused) {
  InstanceGuard running(folder.filename().string());
  ASSERT_TRUE(running.Acquired());
  EXPECT_EQ(Norvane("--script '" + Script("click 1042\n") + "'" + Instance()), 1);
  EXPECT_TRUE(InOrder(out, {"message: ALREADY RUNNING [OK] icon=stop -> OK (unqueued)"}));
  EXPECT_TRUE(InOrder(err, {"another copy is running"}));
}

TEST_F(ProgramRun, CommandLineMistakesAndHelp) {
  struct Case {
    std::string arguments;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"--help", 0, "Usage: norvane"},
      {"--bogus", 2, "norvane: unknown option --bogus"},
      {"--script", 2, "norvane: --script needs a value"},
      {"--script a --screenshot b", 2, "cannot be used together"},
      {"--simulate 6199 --script a", 2, "no simulated conditioner of model \"6199\""},
      {"--script no-such-script.txt", 1, "cannot read the script no-such-script.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Norvane(c.arguments), c.status) << c.arguments;
    EXPECT_NE((out + err).find(c.said), std::string::npos) << c.arguments << "\n" << out << err;
  }
}

// Every action a script can use is in --help, so none goes unmentioned.
TEST(ProgramOptions, HelpNamesEveryScriptAction) {
  const std::string help = HelpText();
  for (const std::string& verb : ui::ScriptVerbNames()) {
    const bool named = help.find(" " + verb + " ") != std::string::npos ||
                       help.find(" " + verb + ",") != std::string::npos ||
                       help.find("\n" + verb + " ") != std::string::npos ||
                       help.find("\n" + verb + ",") != std::string::npos;
    EXPECT_TRUE(named) << verb;
  }
}

TEST(ProgramOptions, ModesAndValues) {
  ProgramOptions options;
  std::string error;
  ASSERT_TRUE(
      ParseProgramOptions({"norvane", "--simulate", "6150", "--script", "s.txt"}, options, error));
  EXPECT_EQ(options.mode, ProgramMode::kScript);
  EXPECT_EQ(options.scriptFile, "s.txt");
  EXPECT_EQ(options.simulateModel, "6150");
  EXPECT_EQ(options.instanceName, "test_quenzal");
  ASSERT_TRUE(ParseProgramOptions({"norvane", "--screenshot", "pictures"}, options, error));
  EXPECT_EQ(options.mode, ProgramMode::kScreenshot);
  EXPECT_EQ(options.screenshotFolder, "pictures");
  ASSERT_TRUE(ParseProgramOptions({"norvane"}, options, error));
  EXPECT_EQ(options.mode, ProgramMode::kDesktop);
}

// The choice of windows and names, whatever draws them.
TEST(Screenshots, MainWindowAboutBoxAndRegisteredWindowsWithASampleModel) {
  WindowRegistry windows;
  std::string sampleModel;
  windows.Add(
      "21",
      [&](WindowContext& context) {
        sampleModel = context.state.StoredSettings.model;
        return std::make_unique<testing::StepWindow>(context, "RZ6x21 CONFIGURATION DIALOG",
                                                     nullptr);
      },
      "6121");
  windows.Add(kDebugWindow, [](WindowContext& context) {
    ADD_FAILURE() << "a window that needs a conditioner was drawn";
    return std::make_unique<testing::StepWindow>(context, "DEBUG", nullptr);
  });
  ProgramOptions options;
  options.screenshotFolder =
      (fs::temp_directory_path() / ("norvane-pictures-" + std::to_string(::getpid()))).string();
  std::vector<std::string> drawn;
  const WindowPainter paint = [&](ui::Window& window, const std::string& path) {
    drawn.push_back(fs::path(path).filename().string());
    return window.Declaration().title != "Norvane_V110";  // one picture fails
  };
  ui::HeadlessPlatform platform;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(WriteScreenshots(options, windows, platform, paint, out, err), 1);
  EXPECT_EQ(drawn, (std::vector<std::string>{"Norvane_V110.png", "Norvane_V240_VERSION_INFO.png",
                                             "RZ6x21_CONFIGURATION_DIALOG.png"}));
  EXPECT_EQ(sampleModel, "6121-A01");
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(options.screenshotFolder));
  fs::remove_all(options.screenshotFolder);
}

#ifdef NORVANE_HAS_QT
TEST_F(ProgramRun, ScreenshotDrawsEveryWindowThatOpensWithoutAConditioner) {
  const fs::path pictures = fs::path(NORVANE_SCREENSHOTS);
  fs::remove_all(pictures);
  ASSERT_EQ(Norvane("--screenshot '" + pictures.string() + "'"), 0) << err;
  for (const char* name : {"Norvane_V110.png", "Norvane_V240_VERSION_INFO.png"}) {
    ASSERT_TRUE(fs::exists(pictures / name)) << name << "\n" << out << err;
    EXPECT_GT(fs::file_size(pictures / name), 1000u) << name;
    EXPECT_NE(out.find(name), std::string::npos) << out;
  }
}

// What `make run` meets on a machine without a desktop.
TEST_F(ProgramRun, WithoutADisplayTheDesktopModeSaysSoInOneLineAndFails) {
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<SavedVariable> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    ::unsetenv(name);
  }
  const int status = Norvane("--simulate 6121" + Instance());
  for (const SavedVariable& variable : saved) {
    if (variable.value) ::setenv(variable.name, variable.value->c_str(), 1);
  }
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(InOrder(err, {"norvane: no display"})) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}
#else
TEST_F(ProgramRun, WithoutQtTheDesktopModesSaySoAndFail) {
  for (const char* arguments : {"", "--screenshot pictures"}) {
    EXPECT_EQ(Norvane(arguments), 1) << arguments;
    EXPECT_NE(err.find("needs the Qt front end"), std::string::npos) << err;
  }
}
#endif

}  // namespace
}  // namespace norvane::app
