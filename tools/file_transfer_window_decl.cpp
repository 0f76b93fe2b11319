// The declaration of the file transfer window (dialog 145).

#include "tools/file_transfer_window.h"
#include "ui/declare.h"

namespace norvane::tools {

using namespace norvane::ui;

const WindowDecl& FileTransferWindowDeclaration() {
  static const WindowDecl decl = [] {
    WindowDecl d;
    d.resourceId = kFileTransferResource;
    d.title = "FILE TRANSFER";
    d.width = 380;
    d.height = 312;
    d.controls = {
        // Room for the ten settings lines and a table of 21 rows.
        Label(kIdTransferSummary, kTextNoFileChosen, {7, 7, 300, 268}),
        PushButton(kIdTransferFile, "FILE", {314, 7, 59, 14}),
        PushButton(kIdTransferCoefFile, "COEF FILE", {314, 25, 59, 14}, kHidden),
        PushButton(kIdTransferDownload, "DOWNLOAD", {314, 43, 59, 14}),
        CheckBox(kIdTransferUserTrim, "TRANSFER ZERO SPAN SETTING ADJUST", {7, 279, 170, 10},
                 kHidden),
        Edit(kIdTransferCoefPath, {7, 293, 300, 12}, kHidden | kHScroll),
        PushButton(kIdTransferExit, "EXIT", {314, 291, 59, 14}),
        DefaultButton(kIdOk, "OK", {314, 61, 59, 14}, kHidden),
        Edit(kIdTransferHiddenEdit, {314, 79, 59, 12}, kHidden),
    };
    return d;
  }();
  return decl;
}

}  // namespace norvane::tools
