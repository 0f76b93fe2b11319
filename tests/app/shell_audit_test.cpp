// The shell's audit record, end to end: START and CONFIG on a simulated unit
// leave their row in the audit file the options name, and nothing at all when
// the audit is off.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/shell.h"
#include "app/window_registry.h"
#include "model/audit_trail.h"
#include "sim/pty_conditioner.h"
#include "tests/support/files.h"
#include "ui/headless/headless_platform.h"

namespace norvane::app {
namespace {

using norvane::testing::ReadBytes;
using norvane::testing::TempFolder;

TEST(ShellAudit, ConfigLeavesItsRowInTheAuditFileUnlessTheAuditIsOff) {
  for (const bool audit : {true, false}) {
    SCOPED_TRACE(audit ? "audit on" : "audit off");
    sim::PtyConditioner conditioner;
    ASSERT_EQ(conditioner.Start(), 0);
    const TempFolder folder;
    const std::string path = folder.Path("state/norvane/audit.csv");

    ui::HeadlessPlatform platform;
    const WindowRegistry windows = ProgramWindows();
    ShellOptions options;
    options.instanceName = "norvane-test-" + std::to_string(::getpid()) + "-shell-audit";
    options.probe = PortProbe{[](const std::string&) { return false; }, {}};
    options.extraPort = conditioner.DevicePath();
    options.auditFile = path;
    options.audit = audit;
    Shell shell(platform, windows, options);
    ASSERT_TRUE(shell.StartUp());
    platform.QueueScript(
        "click 1042\nexpect-window RZ6x21 CONFIGURATION DIALOG\nclick 1134\nescape\n");
    platform.RunModal(shell.Main());
    conditioner.Stop();

    if (!audit) {
      EXPECT_FALSE(std::filesystem::exists(folder.Path("state")));
      continue;
    }
    AuditRow row;
    row.port = conditioner.DevicePath();
    row.model = "6121-A01";
    row.serial = "124001";
    row.operation = "CONFIG";
    row.result = "ok";
    const std::string text = ReadBytes(path);
    const std::string header = AuditCsvHeader();
    ASSERT_EQ(text.rfind(header, 0), 0u) << text;
    // The time and host of the row are the file's own; the rest is the row.
    const std::string rest = AuditCsvLine("", "", row).substr(2);
    const std::string line = text.substr(header.size());
    ASSERT_GT(line.size(), rest.size()) << text;
    EXPECT_EQ(line.substr(line.size() - rest.size()), rest) << text;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one row only:\n" << text;
  }
}

}  // namespace
}  // namespace norvane::app
