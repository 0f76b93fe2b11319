// A declared window as a Qt dialog: controls at their places, and what the
// user does reaching the window's logic in the order the logic relies on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "tests/qt/shown_dialog.h"
#include "ui/qt/spin_arrows.h"
#include "ui/window_rules.h"

namespace norvane::ui::testing {
namespace {

using Events = std::vector<std::string>;

// Dialog units to pixels worked out by hand: a quarter of the average
// character width across, an eighth of the character height down.
QRect Expected(const Rect& r, BaseUnits base) {
  auto across = [&](int units) { return static_cast<int>(std::lround(units * base.width / 4.0)); };
  auto down = [&](int units) { return static_cast<int>(std::lround(units * base.height / 8.0)); };
  return QRect(across(r.x), down(r.y), across(r.width), down(r.height));
}

void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

TEST(QtDialogLayout, DialogFontGivesTheClassicSixByThirteenUnits) {
  TestWindow window;
  ShownDialog shown(window);
  EXPECT_EQ(shown.dialog.Base().width, 6) << "is fonts-dejavu-extra installed?";
  EXPECT_EQ(shown.dialog.Base().height, 13);
}

TEST(QtDialogLayout, EveryControlSitsAtItsPlaceWithItsCaption) {
  TestWindow window;
  ShownDialog shown(window);
  const BaseUnits base = shown.dialog.Base();
  const WindowDecl& decl = window.Declaration();

  EXPECT_EQ(shown.dialog.windowTitle(), "RZTEST CONFIGURATION DIALOG");
  EXPECT_EQ(shown.dialog.Client()->size(), Expected({0, 0, 262, 178}, base).size());
  EXPECT_EQ(shown.dialog.Client()->y(), shown.dialog.MenuBar()->height());
  EXPECT_EQ(shown.dialog.size(),
            shown.dialog.Client()->size() + QSize(0, shown.dialog.MenuBar()->height()));

  ASSERT_EQ(shown.dialog.Controls().size(), decl.controls.size());
  for (size_t i = 0; i < decl.controls.size(); ++i) {
    const ControlDecl& c = decl.controls[i];
    QWidget* widget = shown.dialog.Controls()[i].widget;
    SCOPED_TRACE("control " + std::to_string(i) + " \"" + c.caption + "\"");
    const QRect expected = Expected(c.rect, base);
    switch (c.kind) {
      case ControlKind::Icon:  // the icon's own size
        EXPECT_EQ(widget->geometry(), QRect(expected.topLeft(), QSize(32, 32)));
        break;
      case ControlKind::HorizontalRule:
        EXPECT_EQ(widget->geometry(), QRect(expected.topLeft(), QSize(expected.width(), 2)));
        break;
      case ControlKind::ComboBox:  // the rectangle includes the drop-down list
        EXPECT_EQ(widget->geometry().topLeft(), expected.topLeft());
        EXPECT_EQ(widget->width(), expected.width());
        EXPECT_LT(widget->height(), expected.height());
        break;
      default:
        EXPECT_EQ(widget->geometry(), expected);
    }
    EXPECT_EQ(widget->isVisible(), !(c.flags & kHidden));
    EXPECT_EQ(widget->isEnabled(), !(c.flags & kDisabled));
    if (!c.tooltip.empty()) {
      EXPECT_EQ(widget->toolTip().toStdString(), c.tooltip);
    }
    if (c.kind == ControlKind::GroupBox) {
      EXPECT_EQ(static_cast<QGroupBox*>(widget)->title().toStdString(), c.caption);
    } else if (c.kind == ControlKind::StaticText) {
      EXPECT_EQ(static_cast<QLabel*>(widget)->text().toStdString(), c.caption);
    } else if (IsPushButton(c.kind) || IsCheckable(c.kind)) {
      EXPECT_EQ(static_cast<QAbstractButton*>(widget)->text().toStdString(), c.caption);
    }
    if (c.id != kNoId && !c.caption.empty()) {
      EXPECT_EQ(shown.dialog.Text(c.id), c.caption);
    }
  }

  QStringList menus;
  for (QAction* action : shown.dialog.MenuBar()->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList({"FILE", "TOOL"}));
}

// The program's captions mark no mnemonics: an "&" is shown as written, on
// a button as much as on a label, whether declared or set later.
// The status line comes below the client area the first time the window
// sets one: the window grows by it, and nothing declared moves.
TEST(QtDialogLayout, StatusLineSitsBelowEveryDeclaredControl) {
  TestWindow window;
  ShownDialog shown(window);
  QtDialog& dialog = shown.dialog;
  EXPECT_EQ(dialog.StatusLineWidget(), nullptr);
  EXPECT_EQ(dialog.StatusLine(), "");
  const QSize before = dialog.size();
  const QRect client = dialog.Client()->geometry();
  std::vector<QRect> places;
  for (const FormControl& control : dialog.Controls()) places.push_back(control.widget->geometry());

  const std::string line = "6121-A01  on /dev/pts/3  \u2014  CONFIG written and read back 14:03:12";
  dialog.SetStatusLine(line);
  auto* strip = static_cast<QLabel*>(dialog.StatusLineWidget());
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return dialog.height() > before.height(); }));
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->text().toStdString(), line);
  EXPECT_EQ(dialog.StatusLine(), line);

  EXPECT_EQ(dialog.width(), before.width());
  EXPECT_EQ(dialog.height(), before.height() + strip->height());
  EXPECT_EQ(dialog.Client()->geometry(), client);
  for (size_t i = 0; i < places.size(); ++i) {
    const QWidget* widget = dialog.Controls()[i].widget;
    EXPECT_EQ(widget->geometry(), places[i]) << "control " << i;
    const QRect inDialog(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    EXPECT_LE(inDialog.bottom(), strip->geometry().top()) << "control " << i;
  }

  // A longer line is cut with "..." and shown whole in the tooltip; the
  // window keeps its width.
  const std::string longLine(400, 'W');
  dialog.SetStatusLine(longLine);
  QApplication::processEvents();
  EXPECT_EQ(dialog.width(), before.width());
  EXPECT_EQ(dialog.StatusLine(), longLine);
  EXPECT_EQ(strip->toolTip().toStdString(), longLine);
  EXPECT_TRUE(strip->text().endsWith(QChar(0x2026))) << strip->text().toStdString();
}

TEST(QtDialogLayout, AmpersandInACaptionIsShownAsWritten) {
  const std::string caption = "SET VALUE & COEFFICIENT";
  for (int id : {kConfig, kSensorK, kLock, kVersionLabel}) {
    SCOPED_TRACE(id);
    WindowDecl decl = TestDeclaration();
    decl.controls[FindControl(decl, id)].caption = caption;
    decl.controls[0].caption = "R&D";  // a group box
    TestWindow window(decl);
    ShownDialog shown(window);
    for (const std::string& text : {caption, std::string("R&&D &Version")}) {
      if (text != caption) shown.dialog.SetText(id, text);
      EXPECT_EQ(shown.dialog.Text(id), text);
      if (id == kVersionLabel) {
        EXPECT_EQ(shown.Widget<QLabel>(id)->text().toStdString(), text);
      } else {
        const QString shownText = shown.Widget<QAbstractButton>(id)->text();
        EXPECT_TRUE(QKeySequence::mnemonic(shownText).isEmpty()) << shownText.toStdString();
        EXPECT_EQ(shownText.count(u'&'), 2 * std::count(text.begin(), text.end(), '&'));
      }
    }
    const auto* group = static_cast<QGroupBox*>(shown.dialog.Controls()[0].widget);
    EXPECT_TRUE(QKeySequence::mnemonic(group->title()).isEmpty());
  }
}

TEST(QtDialogEvents, ClicksReachTheLogicAfterTheStateChanged) {
  struct Case {
    int id;
    bool checkedAfter;
  } cases[] = {{kConfig, false}, {kLock, true}, {kSensorPt100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TestWindow window;
    ShownDialog shown(window);
    bool checkedWhenTold = false;
    window.onCommand = [&](Dialog& dialog, int id) {
      if (IsCheckable(window.Declaration().controls[FindControl(window.Declaration(), id)].kind))
        checkedWhenTold = dialog.IsChecked(id);
    };
    shown.Widget<QAbstractButton>(c.id)->click();
    EXPECT_EQ(window.events, Events({"command " + std::to_string(c.id)}));
    EXPECT_EQ(checkedWhenTold, c.checkedAfter);
  }
}

TEST(QtDialogEvents, CheckBoxClickTogglesBothWays) {
  TestWindow window;
  ShownDialog shown(window);
  shown.Widget<QAbstractButton>(kLock)->click();
  EXPECT_TRUE(shown.dialog.IsChecked(kLock));
  shown.Widget<QAbstractButton>(kLock)->click();
  EXPECT_FALSE(shown.dialog.IsChecked(kLock));
}

TEST(QtDialogRadio, ClickChecksWithinItsGroupOnly) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.CheckRadio(kOutput15, kOutput010, kOutput15);
  shown.Widget<QAbstractButton>(kSensorK)->click();
  shown.Widget<QAbstractButton>(kSensorW3Re)->click();
  EXPECT_EQ(shown.dialog.CheckedRadio(kSensorK, kSensorW3Re), kSensorW3Re);
  EXPECT_FALSE(shown.dialog.IsChecked(kSensorK));
  EXPECT_TRUE(shown.dialog.IsChecked(kOutput15)) << "another group is left alone";
  shown.Widget<QAbstractButton>(kOutput010)->click();
  EXPECT_EQ(shown.dialog.CheckedRadio(kOutput15, kOutput010), kOutput010);
  EXPECT_TRUE(shown.dialog.IsChecked(kSensorW3Re));
}

TEST(QtDialogRadio, ProgramSetsButtonsOneByOneAndCanClearAGroup) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetChecked(kSensorK, true);
  shown.dialog.SetChecked(kSensorPt100, true);
  EXPECT_TRUE(shown.dialog.IsChecked(kSensorK)) << "setting one button leaves the others";
  // A user click still leaves exactly one checked.
  shown.Widget<QAbstractButton>(kSensorW3Re)->click();
  EXPECT_FALSE(shown.dialog.IsChecked(kSensorK));
  EXPECT_FALSE(shown.dialog.IsChecked(kSensorPt100));
  // Clearing the whole group is allowed, though an exclusive group resists it.
  shown.dialog.CheckRadio(kSensorK, kSensorW3Re, 0);
  EXPECT_EQ(shown.dialog.CheckedRadio(kSensorK, kSensorW3Re), 0);
  shown.dialog.SetChecked(kSensorW3Re, true);
  shown.dialog.SetChecked(kSensorW3Re, false);
  EXPECT_EQ(shown.dialog.CheckedRadio(kSensorK, kSensorW3Re), 0);
}

TEST(QtDialogFocus, MovingBetweenEditsTellsLossBeforeGain) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetFocus(kZeroEdit);
  QApplication::processEvents();
  shown.Widget(kSpanEdit)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(window.events, Events({"gained 1024", "lost 1024", "gained 1025"}));
  EXPECT_EQ(shown.dialog.Focus(), kSpanEdit);
}

TEST(QtDialogFocus, HandlerThatKeepsTheFocusEndsTheMove) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetFocus(kTimeEdit);
  window.events.clear();
  window.onFocusLost = [](Dialog& dialog, int id) {
    if (id == kTimeEdit) dialog.SetFocus(kTimeEdit);  // the value is out of range
  };
  shown.Widget(kSpanEdit)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(window.events, Events({"lost 1035", "gained 1035"}));
  EXPECT_EQ(shown.dialog.Focus(), kTimeEdit);
}

TEST(QtDialogFocus, ClickIsLostWhenTheHandlerKeepsTheFocus) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetFocus(kTimeEdit);
  window.onFocusLost = [](Dialog& dialog, int id) {
    if (id == kTimeEdit) dialog.SetFocus(kTimeEdit);
  };
  window.events.clear();
  QTest::mouseClick(shown.Widget(kConfig), Qt::LeftButton);
  EXPECT_EQ(window.events, Events({"lost 1035", "gained 1035"}));

  window.onFocusLost = nullptr;
  window.events.clear();
  QTest::mouseClick(shown.Widget(kConfig), Qt::LeftButton);
  EXPECT_EQ(window.events, Events({"lost 1035", "command 1177"}));
}

TEST(QtDialogFocus, MessageBoxOrMenuDoesNotTakeTheFocusFromTheEdit) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetFocus(kZeroEdit);
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); }));
  shown.dialog.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return shown.dialog.isActiveWindow(); }));
  EXPECT_EQ(shown.dialog.Focus(), kZeroEdit);
  EXPECT_EQ(window.events, Events({"gained 1024"}));
}

TEST(QtDialogKeys, EnterGivesTheDefaultCommandOrTheFocusedButton) {
  struct Case {
    int focus;
    bool disableDefault;
    Events expected;
  } cases[] = {
      {kZeroEdit, false, {"command 1300"}},  // the hidden default button
      {kPortCombo, false, {"command 1300"}}, {kReplyEdit, false, {"command 1300"}},
      {kConfig, false, {"command 1177"}},    {kZeroEdit, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    TestWindow window;
    ShownDialog shown(window);
    shown.dialog.Enable(kHiddenOk, !c.disableDefault);
    shown.Widget(c.focus)->setFocus(Qt::OtherFocusReason);
    window.events.clear();
    PressKey(QApplication::focusWidget(), Qt::Key_Return);
    PressKey(&shown.dialog, Qt::Key_Enter);  // and once past the controls
    Events twice = c.expected;
    twice.insert(twice.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(window.events, twice);
    EXPECT_TRUE(shown.dialog.isVisible()) << "Enter never closes the window by itself";
  }
}

TEST(QtDialogKeys, EscapeAndCloseBoxAskTheLogicToCancel) {
  enum class Way { Escape, CloseBox, Reject };
  for (Way way : {Way::Escape, Way::CloseBox, Way::Reject}) {
    for (bool logicEnds : {false, true}) {
      SCOPED_TRACE(static_cast<int>(way) * 10 + logicEnds);
      TestWindow window;
      ShownDialog shown(window);
      window.onCommand = [&](Dialog& dialog, int id) {
        if (logicEnds && id == kIdCancel) dialog.End(7);
      };
      if (way == Way::Escape) PressKey(shown.Widget(kZeroEdit), Qt::Key_Escape);
      if (way == Way::CloseBox) shown.dialog.close();
      if (way == Way::Reject) shown.dialog.reject();
      EXPECT_EQ(window.events, Events({"command 2"}));
      EXPECT_EQ(shown.dialog.isVisible(), !logicEnds);
      EXPECT_EQ(shown.dialog.Ended(), logicEnds);
      if (logicEnds) {
        EXPECT_EQ(shown.dialog.EndResult(), 7);
      }
    }
  }
}

TEST(QtDialogKeys, CloseBoxDoesNothingWhileTheCancelButtonIsDisabled) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.Enable(kIdCancel, false);
  shown.dialog.close();
  EXPECT_TRUE(window.events.empty());
  EXPECT_TRUE(shown.dialog.isVisible());
}

TEST(QtDialogMenus, MenuBarAndSystemItemsReachTheLogic) {
  TestWindow window;
  ShownDialog shown(window);
  QMenu* file = shown.dialog.MenuBar()->actions().at(0)->menu();
  file->actions().at(1)->trigger();  // SAVE
  QMenu* tool = shown.dialog.MenuBar()->actions().at(1)->menu();
  tool->actions().at(0)->trigger();

  // The system menu items live in the dialog's context menu.
  ASSERT_NE(shown.dialog.ContextMenu(), nullptr);
  QAction* about = nullptr;
  for (QAction* action : shown.dialog.ContextMenu()->actions()) {
    if (!action->isSeparator()) about = action;
  }
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->text(), "Norvane VERSION INFO(&A)...");
  about->trigger();
  EXPECT_EQ(window.events, Events({"menu 32772", "menu 32773", "menu 16"}));
}

TEST(QtDialogLists, ProgramFillsSortedListsQuietlyAndUserPicksAreReported) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetText(kPortCombo, "typed before");
  shown.dialog.SetListItems(kPortCombo, {"COM3", "com1", "COM2"});
  EXPECT_EQ(shown.dialog.ListItems(kPortCombo), (std::vector<std::string>{"com1", "COM2", "COM3"}));
  EXPECT_EQ(shown.dialog.Text(kPortCombo), "") << "refilling empties the edit field";
  EXPECT_EQ(shown.dialog.Selection(kPortCombo), -1);
  shown.dialog.Select(kPortCombo, 1);
  EXPECT_EQ(shown.dialog.Text(kPortCombo), "COM2");
  EXPECT_EQ(shown.dialog.Selection(kPortCombo), 1);

  shown.dialog.SetListItems(kFileList, {"b.rzd", "A.rzd"});
  shown.dialog.Select(kFileList, 0);
  EXPECT_EQ(shown.dialog.Text(kFileList), "A.rzd");
  EXPECT_TRUE(window.events.empty()) << "the program's own changes are not reported";

  // The user types a port name over the selected one.
  auto* combo = shown.Widget<QComboBox>(kPortCombo);
  combo->setFocus(Qt::OtherFocusReason);
  combo->lineEdit()->selectAll();
  window.events.clear();
  QTest::keyClicks(combo->lineEdit(), "COM9");
  EXPECT_EQ(window.events, Events(4, "selection 1137"));
  EXPECT_EQ(shown.dialog.Text(kPortCombo), "COM9");
  EXPECT_EQ(shown.dialog.Selection(kPortCombo), -1);
  EXPECT_EQ(shown.dialog.ListItems(kPortCombo).size(), 3u) << "a typed name is not added";
  QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(combo->lineEdit(), Qt::Key_3);
  EXPECT_EQ(shown.dialog.Selection(kPortCombo), 2);

  // Leaving the field keeps a typed name as typed, even one that matches an
  // entry but for case, and tells nothing more than the focus move.
  struct Typed {
    const char* text;
    int selection;
  } typed[] = {{"com2", 1}, {"COM3", 2}};
  for (const Typed& t : typed) {
    shown.dialog.SetFocus(kPortCombo);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), t.text);
    window.events.clear();
    shown.dialog.SetFocus(kZeroEdit);
    EXPECT_EQ(shown.dialog.Text(kPortCombo), t.text);
    EXPECT_EQ(shown.dialog.Selection(kPortCombo), t.selection);
    EXPECT_EQ(window.events, Events({"lost 1137", "gained 1024"}));
  }
}

// A press on the arrow lets the logic fill the list again before it shows.
TEST(QtDialogLists, DroppingTheComboDownLetsTheLogicRefillItFirst) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetListItems(kPortCombo, {"COM1"});
  shown.dialog.Select(kPortCombo, 0);
  const std::string longest = "/dev/ttyUSB0 \u2014 FTDI FT232R USB UART A5069RR4";
  window.onDropDown = [&](Dialog& d, int id) {
    d.SetListItems(id, {"COM4", longest, "COM1"});
    d.Select(id, 2);
  };
  auto* combo = shown.Widget<QComboBox>(kPortCombo);
  const QRect box = combo->geometry();
  QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
  ASSERT_TRUE(WaitUntil([&] { return combo->view()->isVisible(); }));
  EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "drop 1137"), 1);
  EXPECT_EQ(combo->view()->model()->rowCount(), 3) << "the list shows what the logic put there";
  EXPECT_EQ(shown.dialog.Text(kPortCombo), "COM4");
  // The list is wide enough to read its longest entry; the box keeps its place.
  EXPECT_GE(combo->view()->width(),
            combo->view()->fontMetrics().horizontalAdvance(QString::fromStdString(longest)));
  EXPECT_EQ(combo->geometry(), box);
  combo->hidePopup();
  // A long entry picked shows from its start.
  shown.dialog.Select(kPortCombo, 0);
  EXPECT_EQ(shown.dialog.Text(kPortCombo), longest);
  EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
}

TEST(QtDialogSpin, ArrowsStepTheBuddyWithinTheRange) {
  struct Case {
    std::string before;
    bool up;
    int clicks;
    std::string after;
  } cases[] = {
      {"10", true, 1, "11"}, {"59", true, 3, "60"},
      {"1", false, 5, "0"},  {"75", false, 1, "60"},  // out of range: brought back in
      {"", true, 1, "1"},                             // no number: from the last position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TestWindow window;
    ShownDialog shown(window);
    shown.dialog.SetSpinRange(kTimeSpin, 0, 60);
    shown.dialog.SetText(kTimeEdit, c.before);
    auto* spin = shown.Widget<SpinArrows>(kTimeSpin);
    for (int i = 0; i < c.clicks; ++i) (c.up ? spin->UpButton() : spin->DownButton())->click();
    EXPECT_EQ(shown.dialog.Text(kTimeEdit), c.after);
    EXPECT_TRUE(window.events.empty());
  }
}

TEST(QtDialogSpin, ArrowKeysInTheBuddyStepAndArrowsNeverTakeTheFocus) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetSpinRange(kTimeSpin, 0, 60);
  shown.dialog.SetText(kTimeEdit, "30");
  shown.dialog.SetFocus(kTimeEdit);
  QTest::keyClick(shown.Widget(kTimeEdit), Qt::Key_Up);
  QTest::keyClick(shown.Widget(kTimeEdit), Qt::Key_Up);
  QTest::keyClick(shown.Widget(kTimeEdit), Qt::Key_Down);
  EXPECT_EQ(shown.dialog.Text(kTimeEdit), "31");
  QTest::mouseClick(shown.Widget<SpinArrows>(kTimeSpin)->UpButton(), Qt::LeftButton);
  EXPECT_EQ(shown.dialog.Text(kTimeEdit), "32");
  EXPECT_EQ(shown.dialog.Focus(), kTimeEdit);
  EXPECT_EQ(window.events, Events({"gained 1035"}));
}

TEST(QtDialogText, MultiLineEditShowsLineBreaksAndGivesThemBack) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetText(kReplyEdit, "6121 REV 01\r\nSERIAL 000123\r\n");
  EXPECT_EQ(shown.Widget<QPlainTextEdit>(kReplyEdit)->document()->blockCount(), 3);
  EXPECT_EQ(shown.dialog.Text(kReplyEdit), "6121 REV 01\r\nSERIAL 000123\r\n");
}

TEST(QtDialogText, TypingLimitCutsTypingButNotTheProgramsText) {
  TestWindow window;
  ShownDialog shown(window);
  shown.dialog.SetTextLimit(kZeroEdit, 4);
  shown.dialog.SetFocus(kZeroEdit);
  QTest::keyClicks(shown.Widget(kZeroEdit), "123456");
  EXPECT_EQ(shown.dialog.Text(kZeroEdit), "1234");

  shown.dialog.SetText(kZeroEdit, "-1234567");
  EXPECT_EQ(shown.dialog.Text(kZeroEdit), "-1234567");
  QTest::keyClick(shown.Widget(kZeroEdit), Qt::Key_9);
  EXPECT_EQ(shown.dialog.Text(kZeroEdit), "-1234567");
  QTest::keyClick(shown.Widget(kZeroEdit), Qt::Key_Backspace);
  EXPECT_EQ(shown.dialog.Text(kZeroEdit), "-123456");

  shown.dialog.SetText(kZeroEdit, "");
  shown.Widget<QLineEdit>(kZeroEdit)->insert("98765");  // a paste
  EXPECT_EQ(shown.dialog.Text(kZeroEdit), "9876");
}

TEST(QtDialogContract, UndeclaredIdentifiersAndWrongKindsAreProgrammingErrors) {
  TestWindow window;
  ShownDialog shown(window);
  EXPECT_THROW(shown.dialog.Text(4242), std::logic_error);
  EXPECT_THROW(shown.dialog.SetChecked(kConfig, true), std::logic_error);
  EXPECT_THROW(shown.dialog.Select(kZeroEdit, 0), std::logic_error);
  EXPECT_THROW(shown.dialog.SetSpinRange(kTimeEdit, 0, 1), std::logic_error);
  EXPECT_THROW(shown.dialog.CheckRadio(kSensorK, kSensorW3Re, kOutput15), std::logic_error);
}

}  // namespace
}  // namespace norvane::ui::testing
