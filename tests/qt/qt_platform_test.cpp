// Platform services on Qt: message boxes answered through the seam, file
// dialogs set up from the program's options, the wait cursor, modal runs.
#include "ui/qt/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/qt/shown_dialog.h"
#include "tests/qt/test_window.h"
#include "ui/qt/name_filters.h"
#include "ui/qt/qt_dialog.h"

namespace norvane::ui::testing {
namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
  bool visible = false;
};

SeenBox Look(const QMessageBox& box) {
  return SeenBox{box.windowTitle(),     box.text(),       box.icon(),
                 box.standardButtons(), box.textFormat(), box.isVisible()};
}

TEST(QtPlatformMessages, BoxShowsTheExactTextAndGivesTheClickedAnswer) {
  using B = QMessageBox;
  struct Case {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    QMessageBox::StandardButton click;  // NoButton: Escape
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButtons qtButtons;
    MessageResult expected;
  } cases[] = {
      {"FAILED IN OPENING COM PORT", MessageButtons::Ok, MessageIcon::None, B::Ok, B::NoIcon, B::Ok,
       MessageResult::Ok},
      {"ALREADY RUNNING", MessageButtons::Ok, MessageIcon::Stop, B::NoButton, B::Critical, B::Ok,
       MessageResult::Ok},
      {"DO YOU WANT CONDITIONERS SET TO DEFAULT?", MessageButtons::OkCancel, MessageIcon::Question,
       B::Ok, B::Question, B::Ok | B::Cancel, MessageResult::Ok},
      {"DO YOU WANT CONDITIONERS SET TO DEFAULT?", MessageButtons::OkCancel, MessageIcon::Warning,
       B::Cancel, B::Warning, B::Ok | B::Cancel, MessageResult::Cancel},
      {"OVERWRITE?", MessageButtons::OkCancel, MessageIcon::Information, B::NoButton,
       B::Information, B::Ok | B::Cancel, MessageResult::Cancel},
      {"<b>No Select</b>", MessageButtons::Ok, MessageIcon::None, B::Ok, B::NoIcon, B::Ok,
       MessageResult::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.click));
    QtPlatform platform;
    SeenBox seen;
    platform.SetMessageAnswerer([&](const QMessageBox& box) {
      seen = Look(box);
      return c.click;
    });
    EXPECT_EQ(platform.ShowMessage(c.text, c.buttons, c.icon), c.expected);
    EXPECT_EQ(seen.title, "Norvane");
    EXPECT_EQ(seen.text.toStdString(), c.text);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, c.qtIcon);
    EXPECT_EQ(seen.buttons, c.qtButtons);
    EXPECT_TRUE(seen.visible);
  }
}

TEST(QtPlatformMessages, LineEndsOfTheProgramBecomeLineBreaks) {
  QtPlatform platform;
  QString text;
  platform.SetMessageAnswerer([&](const QMessageBox& box) {
    text = box.text();
    return QMessageBox::Ok;
  });
  platform.ShowMessage("LINE ONE\r\nLINE TWO");
  EXPECT_EQ(text, "LINE ONE\nLINE TWO");
}

// The fixed text stays the box's text; the reason goes under it as plain
// text (what came from a line or a file may look like markup), or behind the
// details button when it is long.
TEST(QtPlatformMessages, ReasonGoesUnderTheTextOrBehindTheDetails) {
  const std::string longReason(400, 'x');
  const struct {
    std::string reason;
    std::string informative;  // as the user reads it
    std::string detailed;
  } cases[] = {
      {"COM3: command 61, 3 tries: the answer \"<b>61</b>\\r\" & more.",
       "COM3: command 61, 3 tries: the answer \"<b>61</b>\\r\" & more.", ""},
      {"", "", ""},
      {longReason, "", longReason},
  };
  for (const auto& c : cases) {
    QtPlatform platform;
    QString text, informative, detailed;
    platform.SetMessageAnswerer([&](const QMessageBox& box) {
      text = box.text();
      QTextDocument shown;
      shown.setHtml(box.informativeText());
      informative = box.informativeText().isEmpty() ? QString() : shown.toPlainText();
      detailed = box.detailedText();
      return QMessageBox::Ok;
    });
    EXPECT_EQ(platform.ShowMessageWithReason("IRREGULAR RESPONSE RECEIVED", c.reason,
                                             MessageButtons::Ok, MessageIcon::Warning),
              MessageResult::Ok);
    EXPECT_EQ(text.toStdString(), "IRREGULAR RESPONSE RECEIVED");
    EXPECT_EQ(informative.toStdString(), c.informative);
    EXPECT_EQ(detailed.toStdString(), c.detailed);
  }
}

TEST(QtPlatformBusy, WaitCursorNestsAndGivesWayToABox) {
  QtPlatform platform;
  auto shape = [] {
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                          : Qt::BitmapCursor;  // none
  };
  Qt::CursorShape overBox = Qt::BitmapCursor;
  platform.SetMessageAnswerer([&](const QMessageBox&) {
    overBox = shape();
    return QMessageBox::Ok;
  });
  platform.BeginBusy();
  platform.BeginBusy();
  EXPECT_EQ(shape(), Qt::WaitCursor);
  platform.ShowMessage("COMMUNICATION TIME OUT. CHECK CONNECTION");
  EXPECT_EQ(overBox, Qt::ArrowCursor);
  EXPECT_EQ(shape(), Qt::WaitCursor);
  platform.EndBusy();
  EXPECT_EQ(shape(), Qt::WaitCursor) << "the outer exchange is still running";
  platform.EndBusy();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  platform.EndBusy();  // one too many does not pop someone else's cursor
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A wait runs on the port thread; what it throws reaches the caller on this
// thread, and the user's input is let go again either way.
TEST(QtPlatformWaits, WaitRunsOnThePortThreadAndHandsBackWhatItThrows) {
  QtPlatform platform;
  std::thread::id waitedOn;
  bool heldDuringTheWait = false;
  platform.RunBlocking([&] { waitedOn = std::this_thread::get_id(); });
  EXPECT_NE(waitedOn, std::this_thread::get_id());
  EXPECT_FALSE(platform.InputHeld());

  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] { heldDuringTheWait |= platform.InputHeld(); });
  look.start(1);
  EXPECT_THROW(platform.RunBlocking([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    throw std::runtime_error("port library gone");
  }),
               std::runtime_error);
  EXPECT_TRUE(heldDuringTheWait);
  EXPECT_FALSE(platform.InputHeld());
}

TEST(QtPlatformFiles, FilterStringsBecomeQtNameFilters) {
  struct Case {
    std::string filter;
    QStringList expected;
  } cases[] = {
      {"CONFIGURATION FILE(*.rzd)|*.rzd||", {"CONFIGURATION FILE(*.rzd)"}},
      {"Coefficient file|*.coef||", {"Coefficient file (*.coef)"}},
      {"A(*.a)|*.a|;B(*.b)|*.b||", {"A(*.a)", ";B(*.b)"}},
      {"Both(*.a;*.b)|*.a;*.b||", {"Both(*.a;*.b) (*.a *.b)"}},
      {"Old (x)|*.x||", {"Old (x) (*.x)"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(ToNameFilters(c.filter), c.expected);
  }
}

TEST(QtPlatformFiles, DialogIsSetUpFromTheOptions) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string dir = folder.path().toStdString();
  {
    QFile existing(folder.filePath("README"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  }
  struct Case {
    FileDialogOptions options;
    std::optional<std::string> answer;
    QFileDialog::AcceptMode mode;
    QFileDialog::FileMode fileMode;
    bool confirmOverwrite;
    QString selectedFilter;
    std::optional<std::string> expected;
  } cases[] = {
      {{true, "CONFIGURATION FILE(*.rzd)|*.rzd||", "rzd", "*.rzd", true, false, true},
       dir + "/unit7",
       QFileDialog::AcceptSave,
       QFileDialog::AnyFile,
       true,
       "CONFIGURATION FILE(*.rzd)",
       dir + "/unit7.rzd"},
      {{true, "A(*.a)|*.a|;B(*.b)|*.b||", "b", "*.b", false, false, false},
       dir + "/x.b",
       QFileDialog::AcceptSave,
       QFileDialog::AnyFile,
       false,
       ";B(*.b)",
       dir + "/x.b"},
      {{false, "Coefficient file|*.coef||", "coef", "", false, true, false},
       dir + "/README",
       QFileDialog::AcceptOpen,
       QFileDialog::ExistingFile,
       false,
       "Coefficient file (*.coef)",
       dir + "/README"},  // an existing file is opened as named
      {{false, "Coefficient file|*.coef||", "coef", "", false, true, false},
       std::nullopt,
       QFileDialog::AcceptOpen,
       QFileDialog::ExistingFile,
       false,
       "Coefficient file (*.coef)",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.filter);
    QtPlatform platform;
    bool asked = false;
    platform.SetFileAnswerer([&](const QFileDialog& dialog) {
      asked = true;
      EXPECT_EQ(dialog.acceptMode(), c.mode);
      EXPECT_EQ(dialog.fileMode(), c.fileMode);
      EXPECT_EQ(!dialog.testOption(QFileDialog::DontConfirmOverwrite), c.confirmOverwrite);
      EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog))
          << "the extension must be added before the overwrite and existence checks";
      EXPECT_EQ(dialog.nameFilters(), ToNameFilters(c.options.filter));
      EXPECT_EQ(dialog.selectedNameFilter(), c.selectedFilter);
      EXPECT_EQ(dialog.defaultSuffix().toStdString(), c.options.defaultExtension);
      return c.answer;
    });
    EXPECT_EQ(platform.ChooseFile(c.options), c.expected);
    EXPECT_TRUE(asked);
  }
}

TEST(QtPlatformModal, RunModalReturnsWhatTheWindowEndedWith) {
  QtPlatform platform;
  TestWindow ended;
  ended.onInit = [](Dialog& dialog) { dialog.End(5); };
  EXPECT_EQ(platform.RunModal(ended), 5) << "ended during OnInit: no modal loop";

  TestWindow exited;
  exited.onInit = [](Dialog& dialog) {
    auto& qt = static_cast<QtDialog&>(dialog);
    QTimer::singleShot(
        0, &qt, [&qt] { static_cast<QAbstractButton*>(qt.ControlWidget(kIdCancel))->click(); });
  };
  EXPECT_EQ(platform.RunModal(exited), kIdCancel);
  EXPECT_EQ(exited.events, std::vector<std::string>({"command 2"}));
}

TEST(QtPlatformModal, BoxesAndInnerWindowsSitOnTopOfTheRunningWindow) {
  QtPlatform platform;
  QWidget* boxOwner = nullptr;
  QWidget* innerOwner = nullptr;
  platform.SetMessageAnswerer([&](const QMessageBox& box) {
    boxOwner = box.parentWidget();
    return QMessageBox::Ok;
  });
  TestWindow inner;
  inner.onInit = [&](Dialog& dialog) {
    innerOwner = static_cast<QtDialog&>(dialog).parentWidget();
    dialog.End(kIdOk);
  };
  TestWindow outer;
  QWidget* outerWidget = nullptr;
  outer.onInit = [&](Dialog& dialog) {
    auto& qt = static_cast<QtDialog&>(dialog);
    outerWidget = &qt;
    QTimer::singleShot(
        0, &qt, [&qt] { static_cast<QAbstractButton*>(qt.ControlWidget(kConfig))->click(); });
  };
  outer.onCommand = [&](Dialog& dialog, int id) {
    if (id != kConfig) return;
    dialog.platform().ShowMessage("ERR(TEST)");
    EXPECT_EQ(dialog.platform().RunModal(inner), kIdOk);
    dialog.End(kIdCancel);
  };
  EXPECT_EQ(platform.RunModal(outer), kIdCancel);
  EXPECT_EQ(boxOwner, outerWidget);
  EXPECT_EQ(innerOwner, outerWidget);
  EXPECT_EQ(platform.Owner(), nullptr);
}

// Clicks a button of a running window once its modal loop runs.
void ClickSoon(Dialog& dialog, int id) {
  auto& qt = static_cast<QtDialog&>(dialog);
  QTimer::singleShot(0, &qt,
                     [&qt, id] { static_cast<QAbstractButton*>(qt.ControlWidget(id))->click(); });
}

TEST(QtPlatformModal, HandlerThatThrowsEndsItsWindowsAndReachesTheCaller) {
  enum class Where { Command, FocusLost, FocusLostWhileHiding, InnerWindow };
  for (Where where :
       {Where::Command, Where::FocusLost, Where::FocusLostWhileHiding, Where::InnerWindow}) {
    SCOPED_TRACE(static_cast<int>(where));
    QtPlatform platform;
    TestWindow inner;
    inner.onInit = [](Dialog& dialog) { ClickSoon(dialog, kConfig); };
    inner.onCommand = [](Dialog&, int id) {
      if (id == kConfig) throw std::logic_error("control 4242 is not declared");
    };
    TestWindow outer;
    outer.onFocusLost = [&](Dialog&, int id) {
      if (where != Where::Command && id == kTimeEdit)
        throw std::logic_error("control 4242 is not declared");
    };
    outer.onCommand = [&](Dialog& dialog, int id) {
      if (id != kConfig) return;
      if (where == Where::Command) throw std::logic_error("control 4242 is not declared");
      if (where == Where::FocusLostWhileHiding) dialog.Show(kTimeEdit, false);
      if (where == Where::InnerWindow) dialog.platform().RunModal(inner);
      outer.events.push_back("handler went on");
    };
    outer.onInit = [&](Dialog& dialog) {
      auto& qt = static_cast<QtDialog&>(dialog);
      QTimer::singleShot(0, &qt, [&qt, where] {
        ASSERT_TRUE(WaitUntil([&qt] { return qt.isActiveWindow(); }));
        qt.ControlWidget(kTimeEdit)->setFocus(Qt::TabFocusReason);
        if (where == Where::FocusLost) {
          qt.ControlWidget(kZeroEdit)->setFocus(Qt::TabFocusReason);
        } else {
          static_cast<QAbstractButton*>(qt.ControlWidget(kConfig))->click();
        }
      });
    };
    try {
      platform.RunModal(outer);
      ADD_FAILURE() << "RunModal returned";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "control 4242 is not declared");
    }
    EXPECT_EQ(std::count(outer.events.begin(), outer.events.end(), "handler went on"), 0);
    EXPECT_EQ(platform.Owner(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    TestWindow next;  // the program can go on with another window
    next.onInit = [](Dialog& dialog) { ClickSoon(dialog, kIdCancel); };
    EXPECT_EQ(platform.RunModal(next), kIdCancel);
  }
}

}  // namespace
}  // namespace norvane::ui::testing
