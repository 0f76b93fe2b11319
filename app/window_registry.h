#pragma once
// The windows the main window opens, by key: a family code ("50", "21", "22",
// "23", "24") for the configuration window START opens, or the name of an
// action ("DEBUG", "FACTORY", "TRANSFER"). An action whose window is not
// registered runs every step around it and opens nothing.
//
// The program's windows are listed in one place, ProgramWindows() in
// app/window_registry.cpp; adding a window is one line there.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_context.h"
#include "ui/window.h"

namespace norvane::app {

inline constexpr char kDebugWindow[] = "DEBUG";
inline constexpr char kFactoryWindow[] = "FACTORY";
inline constexpr char kTransferWindow[] = "TRANSFER";

// Makes the window for one run of its action. The context outlives the window.
using WindowFactory = std::function<std::unique_ptr<ui::Window>(WindowContext&)>;

struct WindowEntry {
  std::string key;
  WindowFactory make;
  // A model number ("6121") whose factory settings record, put into
  // StoredSettings, lets the window open without a conditioner (pictures of
  // the program). Empty: the window needs a conditioner on an open port.
  std::string sampleModel;
};

class WindowRegistry {
 public:
  // A key registered twice is a programming error (std::logic_error).
  void Add(std::string key, WindowFactory make, std::string sampleModel = {});
  // nullptr when no window is registered for the key.
  const WindowEntry* Find(std::string_view key) const;
  const std::vector<WindowEntry>& Entries() const { return entries_; }

 private:
  std::vector<WindowEntry> entries_;
};

// Every window of the program.
WindowRegistry ProgramWindows();

}  // namespace norvane::app
