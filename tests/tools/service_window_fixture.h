#pragma once
// The service windows against a simulated conditioner: the configuration
// window bench of the model tests, and the configuration window as the
// program registers it (UPLOAD and LOG INFO open the report and the log).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window_registry.h"
#include "tests/model/config_window_fixture.h"

namespace norvane::tools::testing {

using model::testing::Bench;
using model::testing::FramesOf;

// Runs the connected unit's configuration window, made by the program's
// registry, with the queued actions.
inline int RunRegisteredConfigWindow(Bench& b) {
  const app::WindowRegistry windows = app::ProgramWindows();
  const app::WindowEntry* entry = windows.Find(b.run.StoredSettings.FamilyCode());
  EXPECT_NE(entry, nullptr) << b.run.StoredSettings.model;
  if (entry == nullptr) return -1;
  app::WindowContext context{b.link, b.run};
  const std::unique_ptr<ui::Window> window = entry->make(context);
  return b.platform.RunModal(*window);
}

// The text of control `id` of the window on top at this point of the queue.
inline void QueueTextOf(Bench& b, int id, std::string& text) {
  b.Inspect([id, &text](ui::HeadlessDialog& dialog) { text = dialog.Text(id); });
}

// What the user saw of a service window opened from the configuration window.
struct Opened {
  std::string text;  // of its text display 1135
  std::vector<std::string> frames;
  std::vector<std::string> messages;
};

// Clicks `button` (UPLOAD, LOG INFO) in the connected unit's configuration
// window with `faults` on the line and `answers` for the boxes on opening,
// takes the text of the window titled `title`, closes both.
inline Opened OpenServiceWindow(Bench& b, int button, const std::string& title,
                                const std::vector<std::string>& faults,
                                const std::string& answers) {
  Opened opened;
  for (const std::string& fault : faults) b.AddFault(fault);
  b.Queue("click " + std::to_string(button) + "\n" + answers + "expect-window " + title + "\n");
  QueueTextOf(b, 1135, opened.text);
  b.Queue("click 1\nclick 2\n");
  RunRegisteredConfigWindow(b);
  opened.frames = b.Frames();
  opened.messages = b.Messages();
  return opened;
}

// A text cut at its "\r\n" line ends; a rest without a line end is a line of
// its own, marked so that a missing line end shows.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace norvane::tools::testing
