#include "coef/scale_selection_window.h"

#include <utility>

#include "ui/declare.h"

namespace norvane {

using namespace norvane::ui;

ScaleSelectionWindow::ScaleSelectionWindow(ScaleSelectionRequest request)
    : request_(std::move(request)),
      section_(ScalePresetSectionFor(request_.family, request_.sensorCode, request_.rangeNumber)) {}

const WindowDecl& ScaleSelectionWindow::Declaration() const {
  static const WindowDecl decl = [] {
    WindowDecl d;
    d.resourceId = kScaleSelectionResource;
    d.title = "SCALE SELECTION";
    d.width = 186;
    d.height = 161;
    d.controls = {
        // Unsorted: list position n is preset n.
        ListBox(kIdScalePresetList, {0, 0, 123, 161}, kGroup | kVScroll),
        DefaultButton(kIdOk, "OK", {129, 7, 50, 14}, kGroup),
        PushButton(kIdCancel, "CANCEL", {129, 26, 50, 14}),
    };
    return d;
  }();
  return decl;
}

void ScaleSelectionWindow::OnInit(Dialog& dialog) {
  result_ = {};
  dialog.SetListItems(kIdScalePresetList, ReadScalePresetNames(request_.settingsFile, section_));
}

void ScaleSelectionWindow::OnCommand(Dialog& dialog, int id) {
  if (id == kIdOk) {
    TakeSelection(dialog);
    dialog.End(kIdOk);
  } else if (id == kIdCancel) {
    dialog.End(kIdCancel);
  }
}

void ScaleSelectionWindow::TakeSelection(Dialog& dialog) {
  const int index = dialog.Selection(kIdScalePresetList);
  if (index < 0) return;  // OK with nothing selected is no selection
  result_.selected = true;
  // The file is read again: what it holds now is what the user gets.
  result_.value = ReadScalePresetValue(request_.settingsFile, section_, index);
}

}  // namespace norvane
