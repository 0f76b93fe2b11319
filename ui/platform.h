#pragma once
// Everything a window asks of the platform beyond its own controls: message
// boxes, the busy indication and the waits on the line (Notifier), the
// progress of long operations (ProgressSink), file dialogs, and running
// another window modally. One implementation per front end.

#include <optional>
#include <string>

#include "ui/notifier.h"
#include "ui/progress.h"
#include "ui/window.h"

namespace norvane::ui {

struct FileDialogOptions {
  bool save = false;             // save dialog, else open dialog
  std::string filter;            // "CONFIGURATION FILE(*.rzd)|*.rzd||" form
  std::string defaultExtension;  // "rzd": added to a name typed without one
  std::string initialName;       // "*.rzd"
  bool hideReadOnly = false;
  bool mustExist = false;        // open: only existing files
  bool overwritePrompt = false;  // save: ask before replacing a file
};

class Platform : public Notifier, public ProgressSink {
 public:
  // The chosen full path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogOptions& options) = 0;

  // Runs `window` modally on top of the current one; returns the result the
  // window ended with.
  virtual int RunModal(Window& window) = 0;

  // True while the front end holds the user's input off because a wait on
  // the line runs in the background (see RunBlocking): windows then get no
  // events, so no handler runs inside another one's exchange.
  virtual bool InputHeld() const { return false; }
};

}  // namespace norvane::ui
