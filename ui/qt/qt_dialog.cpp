#include "ui/qt/qt_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <stdexcept>

#include "ui/platform.h"
#include "ui/qt/drop_down_combo_box.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/spin_arrows.h"
#include "ui/qt/status_strip.h"
#include "ui/qt/text_limit.h"
#include "ui/window_rules.h"

namespace norvane::ui {
namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

bool IsEnterKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A message box, menu or another window that takes the focus for a while
// does not take it from the control: the focus is still there when the
// window is active again.
bool IsPassingFocusLoss(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
         reason == Qt::MenuBarFocusReason;
}

bool IsClickable(ControlKind kind) {
  return IsPushButton(kind) || IsCheckable(kind);
}

bool IsSpin(ControlKind kind) {
  return kind == ControlKind::Spin;
}

bool ReportsFocus(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit ||
         kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

// The program's texts end lines with "\r\n"; the edit shows line breaks.
QString ToEditText(const std::string& text) {
  QString qt = ToQt(text);
  qt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return qt;
}

std::string FromEditText(QString text) {
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text.toStdString();
}

}  // namespace

QtDialog::QtDialog(Window& window, Platform& platform, QWidget* parent)
    : QDialog(parent),
      window_(window),
      platform_(platform),
      base_(BaseUnitsOf(DialogFont())),
      defaultCommand_(DefaultCommand(window.Declaration())),
      client_(new QWidget(this)) {
  const WindowDecl& decl = window.Declaration();
  setFont(DialogFont());
  setWindowTitle(ToQt(decl.title));
  setWindowIcon(ProgramIcon());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  client_->setFixedSize(ClientPixelSize(decl, base_));
  layout->addWidget(client_);

  controls_ = BuildControls(decl, client_, base_);
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].decl.id != kNoId) indexById_.emplace(controls_[i].decl.id, i);
  }
  BuildMenus(decl);
  ConnectControls();
}

QtDialog::~QtDialog() {
  // Hiding a window moves the focus, and widgets report it; nothing of that
  // may reach this half-destroyed dialog or the logic.
  ended_ = true;
  for (const FormControl& control : controls_) {
    control.widget->removeEventFilter(this);
    control.widget->disconnect(this);
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
      combo->lineEdit()->removeEventFilter(this);
      combo->lineEdit()->disconnect(this);
      static_cast<DropDownComboBox*>(combo)->BeforeDropDown(nullptr);
    }
  }
}

int QtDialog::Run() {
  Initialize();
  if (!ended_) exec();
  if (failure_) std::rethrow_exception(failure_);
  return ended_ ? result_ : kIdCancel;
}

void QtDialog::Initialize() {
  window_.OnInit(*this);
}

QWidget* QtDialog::ControlWidget(int id) const {
  return At(id).widget;
}

const FormControl& QtDialog::At(int id) const {
  const auto found = indexById_.find(id);
  if (found == indexById_.end()) {
    throw std::logic_error("control " + std::to_string(id) + " is not declared in window \"" +
                           window_.Declaration().title + "\"");
  }
  return controls_[found->second];
}

const FormControl& QtDialog::AtKind(int id, bool (*hasKind)(ControlKind), const char* what) const {
  const FormControl& control = At(id);
  if (!hasKind(control.decl.kind)) {
    throw std::logic_error("control " + std::to_string(id) + " " + what);
  }
  return control;
}

int QtDialog::IndexOfWidget(const QWidget* widget) const {
  for (; widget != nullptr && widget != client_; widget = widget->parentWidget()) {
    for (size_t i = 0; i < controls_.size(); ++i) {
      if (controls_[i].widget == widget) return static_cast<int>(i);
    }
  }
  return -1;
}

void QtDialog::BuildMenus(const WindowDecl& decl) {
  // Items and popups, the way a resource script nests them.
  auto addItems = [this](auto& self, QMenu* menu, const std::vector<MenuDecl>& items) -> void {
    for (const MenuDecl& item : items) {
      if (item.caption.empty()) {
        menu->addSeparator();
      } else if (!item.items.empty()) {
        self(self, menu->addMenu(ToQt(item.caption)), item.items);
      } else {
        const int id = item.id;
        menu->addAction(ToQt(item.caption), this, [this, id] { MenuCommand(id); });
      }
    }
  };

  if (!decl.menuBar.empty()) {
    menuBar_ = new QMenuBar(this);
    for (const MenuDecl& popup : decl.menuBar) {
      if (popup.items.empty()) {
        const int id = popup.id;
        menuBar_->addAction(ToQt(popup.caption), this, [this, id] { MenuCommand(id); });
      } else {
        addItems(addItems, menuBar_->addMenu(ToQt(popup.caption)), popup.items);
      }
    }
    layout()->setMenuBar(menuBar_);
  }

  // This desktop has no system menu to extend: the window's own items go to
  // the context menu of the dialog's background.
  if (!decl.systemMenu.empty()) {
    contextMenu_ = new QMenu(this);
    contextMenu_->setSeparatorsCollapsible(true);
    addItems(addItems, contextMenu_, decl.systemMenu);
    client_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(client_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { contextMenu_->popup(client_->mapToGlobal(at)); });
  }
}

void QtDialog::ConnectControls() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    const FormControl& control = controls_[i];
    const int id = control.decl.id;
    QWidget* widget = control.widget;
    widget->installEventFilter(this);
    switch (control.decl.kind) {
      case ControlKind::PushButton:
      case ControlKind::DefaultButton:
      case ControlKind::CheckBox:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                [this, id] { Command(id); });
        break;
      case ControlKind::RadioButton:
        connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                [this, i] { RadioClicked(i); });
        break;
      case ControlKind::ListBox:
        connect(static_cast<QListWidget*>(widget), &QListWidget::currentRowChanged, this,
                [this, id] {
                  if (!filling_) SelectionChanged(id);
                });
        break;
      case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget);
        combo->lineEdit()->installEventFilter(this);
        // Leaving the field would make Qt select an entry matching the typed
        // name and report it as picked; only a pick from the list is one.
        QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
        connect(combo, &QComboBox::activated, this, [this, id] { SelectionChanged(id); });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, id] { SelectionChanged(id); });
        static_cast<DropDownComboBox*>(combo)->BeforeDropDown([this, id] { DropDown(id); });
        break;
      }
      default:
        break;
    }
  }
}

// --- events for the logic ---------------------------------------------------

void QtDialog::Deliver(const std::function<void()>& handler) {
  // A wait on the line runs: the window's logic is in the middle of an
  // exchange and must not be entered again. What still reaches the window
  // (a release ending a press from before the wait) is dropped.
  if (platform_.InputHeld()) return;
  try {
    handler();
  } catch (...) {
    if (!failure_) failure_ = std::current_exception();
    End(kIdCancel);
  }
}

void QtDialog::ThrowIfFailedSince(bool failedBefore) const {
  if (!failedBefore && failure_) std::rethrow_exception(failure_);
}

void QtDialog::Command(int id) {
  if (!ended_) Deliver([this, id] { window_.OnCommand(*this, id); });
}

void QtDialog::MenuCommand(int id) {
  if (!ended_) Deliver([this, id] { window_.OnMenu(*this, id); });
}

void QtDialog::SelectionChanged(int id) {
  if (!ended_) Deliver([this, id] { window_.OnSelectionChanged(*this, id); });
}

void QtDialog::DropDown(int id) {
  if (!ended_) Deliver([this, id] { window_.OnDropDown(*this, id); });
}

void QtDialog::RadioClicked(size_t index) {
  const FormControl& clicked = controls_[index];
  for (int member : RadioGroup(window_.Declaration(), static_cast<int>(index))) {
    SetRadioChecked(controls_[member], static_cast<size_t>(member) == index);
  }
  Command(clicked.decl.id);
}

// Enter presses a focused push button; anywhere else it gives the default
// command, whether or not that button is visible, unless it is disabled.
void QtDialog::PressEnter() {
  const int focused = IndexOfWidget(focusWidget());
  if (focused >= 0 && IsPushButton(controls_[focused].decl.kind) &&
      controls_[focused].widget->isEnabled() && !controls_[focused].widget->isHidden()) {
    Command(controls_[focused].decl.id);
    return;
  }
  const auto declared = indexById_.find(defaultCommand_);
  if (declared != indexById_.end() && !controls_[declared->second].widget->isEnabled()) return;
  Command(defaultCommand_);
}

void QtDialog::accept() {
  PressEnter();
}

void QtDialog::reject() {
  Command(kIdCancel);
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    PressEnter();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    Command(kIdCancel);
    return;
  }
  QDialog::keyPressEvent(event);
}

// The close box is the cancel button's: while that is disabled, it does nothing.
void QtDialog::closeEvent(QCloseEvent* event) {
  if (ended_ || !isVisible()) {
    event->accept();
    return;
  }
  event->ignore();
  const auto cancel = indexById_.find(kIdCancel);
  if (cancel != indexById_.end() && !controls_[cancel->second].widget->isEnabled()) return;
  Command(kIdCancel);
}

bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
  const int index = watched->isWidgetType() ? IndexOfWidget(static_cast<QWidget*>(watched)) : -1;
  if (index < 0 || ended_) return QDialog::eventFilter(watched, event);
  const bool own = watched == controls_[index].widget;

  switch (event->type()) {
    case QEvent::KeyPress:
      if (IsEnterKey(static_cast<QKeyEvent*>(event))) {
        PressEnter();
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The press has moved the focus to the button; a focus handler that
      // took it back has cancelled the click.
      if (own && FocusTakenBackOnPress(index)) return true;
      break;
    case QEvent::FocusIn:
      if (own) Deliver([this, index] { FocusArrived(index); });
      break;
    case QEvent::FocusOut:
      if (own && !IsPassingFocusLoss(event)) Deliver([this, index] { FocusLeft(index); });
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

bool QtDialog::FocusTakenBackOnPress(int index) const {
  const FormControl& control = controls_[index];
  return IsClickable(control.decl.kind) && (control.widget->focusPolicy() & Qt::ClickFocus) &&
         focusWidget() != control.widget;
}

void QtDialog::FocusArrived(int index) {
  if (index == reportedFocus_ || ended_) return;
  if (reportedFocus_ >= 0) {
    const int lost = reportedFocus_;
    reportedFocus_ = -1;
    window_.OnFocusLost(*this, controls_[lost].decl.id);
    // The handler moved the focus itself (validation keeps it where it was).
    if (reportedFocus_ >= 0 || focusWidget() != controls_[index].widget || ended_) return;
  }
  if (ReportsFocus(controls_[index].decl.kind)) {
    reportedFocus_ = index;
    window_.OnFocusGained(*this, controls_[index].decl.id);
  }
}

void QtDialog::FocusLeft(int index) {
  if (index != reportedFocus_ || ended_) return;
  reportedFocus_ = -1;
  window_.OnFocusLost(*this, controls_[index].decl.id);
}

// --- Dialog -------------------------------------------------------------------

std::string QtDialog::Text(int id) const {
  const FormControl& c = At(id);
  switch (c.decl.kind) {
    case ControlKind::Edit:
      return static_cast<QLineEdit*>(c.widget)->text().toStdString();
    case ControlKind::MultiLineEdit:
      return FromEditText(static_cast<QPlainTextEdit*>(c.widget)->toPlainText());
    case ControlKind::ComboBox:
      return static_cast<QComboBox*>(c.widget)->currentText().toStdString();
    case ControlKind::ListBox: {
      const QListWidgetItem* item = static_cast<QListWidget*>(c.widget)->currentItem();
      return item != nullptr && item->isSelected() ? item->text().toStdString() : std::string();
    }
    case ControlKind::Spin:
      throw std::logic_error("control " + std::to_string(id) + " is a spin; read its buddy edit");
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      return UnmarkedCaption(static_cast<QAbstractButton*>(c.widget)->text());
    case ControlKind::GroupBox:
      return UnmarkedCaption(static_cast<QGroupBox*>(c.widget)->title());
    case ControlKind::StaticText:
      return static_cast<QLabel*>(c.widget)->text().toStdString();
    case ControlKind::Icon:
    case ControlKind::HorizontalRule:
      break;
  }
  // Icons and rules show no text; one the program set is kept all the same.
  const QVariant caption = c.widget->property("caption");
  return caption.isValid() ? caption.toString().toStdString() : c.decl.caption;
}

void QtDialog::SetText(int id, const std::string& text) {
  const FormControl& c = At(id);
  switch (c.decl.kind) {
    case ControlKind::Edit:
      SetProgramText(static_cast<QLineEdit*>(c.widget), ToQt(text));
      return;
    case ControlKind::MultiLineEdit:
      static_cast<QPlainTextEdit*>(c.widget)->setPlainText(ToEditText(text));
      return;
    case ControlKind::ComboBox:
      SetProgramText(static_cast<QComboBox*>(c.widget)->lineEdit(), ToQt(text));
      return;
    case ControlKind::ListBox:
    case ControlKind::Spin:
      throw std::logic_error("control " + std::to_string(id) + " has no text to set");
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      static_cast<QAbstractButton*>(c.widget)->setText(MarkedCaption(text));
      return;
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(c.widget)->setTitle(MarkedCaption(text));
      return;
    case ControlKind::StaticText:
      static_cast<QLabel*>(c.widget)->setText(ToQt(text));
      return;
    case ControlKind::Icon:
    case ControlKind::HorizontalRule:
      c.widget->setProperty("caption", ToQt(text));
      return;
  }
}

bool QtDialog::IsChecked(int id) const {
  const FormControl& c = AtKind(id, IsCheckable, "cannot be checked");
  return static_cast<QAbstractButton*>(c.widget)->isChecked();
}

void QtDialog::SetRadioChecked(const FormControl& radio, bool checked) {
  // An exclusive group refuses to clear its checked button and clears the
  // others by itself; the program sets each button on its own.
  auto* button = static_cast<QAbstractButton*>(radio.widget);
  if (radio.radioGroup != nullptr) radio.radioGroup->setExclusive(false);
  button->setChecked(checked);
  if (radio.radioGroup != nullptr) radio.radioGroup->setExclusive(true);
}

void QtDialog::SetChecked(int id, bool checked) {
  const FormControl& c = AtKind(id, IsCheckable, "cannot be checked");
  if (c.decl.kind == ControlKind::RadioButton) {
    SetRadioChecked(c, checked);
  } else {
    static_cast<QAbstractButton*>(c.widget)->setChecked(checked);
  }
}

int QtDialog::CheckedRadio(int first, int last) const {
  for (auto it = indexById_.lower_bound(first); it != indexById_.end() && it->first <= last; ++it) {
    const FormControl& c = controls_[it->second];
    if (c.decl.kind == ControlKind::RadioButton &&
        static_cast<QAbstractButton*>(c.widget)->isChecked()) {
      return it->first;
    }
  }
  return 0;
}

void QtDialog::CheckRadio(int first, int last, int id) {
  if (id != 0 && (id < first || id > last || At(id).decl.kind != ControlKind::RadioButton)) {
    throw std::logic_error("control " + std::to_string(id) + " is not a radio button in " +
                           std::to_string(first) + ".." + std::to_string(last));
  }
  for (auto it = indexById_.lower_bound(first); it != indexById_.end() && it->first <= last; ++it) {
    const FormControl& c = controls_[it->second];
    if (c.decl.kind == ControlKind::RadioButton) SetRadioChecked(c, it->first == id);
  }
}

void QtDialog::Show(int id, bool visible) {
  QWidget* widget = At(id).widget;
  const bool failedBefore = failure_ != nullptr;
  widget->setVisible(visible);  // hiding the focused control moves the focus
  ThrowIfFailedSince(failedBefore);
}

bool QtDialog::IsVisible(int id) const {
  return !At(id).widget->isHidden();
}

void QtDialog::Enable(int id, bool enabled) {
  QWidget* widget = At(id).widget;
  const bool failedBefore = failure_ != nullptr;
  widget->setEnabled(enabled);  // disabling the focused control moves the focus
  ThrowIfFailedSince(failedBefore);
}

bool QtDialog::IsEnabled(int id) const {
  return At(id).widget->isEnabled();
}

void QtDialog::SetFocus(int id) {
  const FormControl& c = At(id);
  QWidget* target = c.widget;
  if (c.decl.kind == ControlKind::Spin) {
    if (QLineEdit* buddy = static_cast<SpinArrows*>(c.widget)->Buddy()) target = buddy;
  }
  const bool failedBefore = failure_ != nullptr;
  target->setFocus(Qt::OtherFocusReason);
  ThrowIfFailedSince(failedBefore);
  // A window that is not active (not shown yet, or behind a message box)
  // gets no focus events now; the logic hears of the move all the same.
  if (!isActiveWindow() && focusWidget() == target) FocusArrived(IndexOfWidget(target));
}

int QtDialog::Focus() const {
  const int index = IndexOfWidget(focusWidget());
  return index < 0 || controls_[index].decl.id == kNoId ? 0 : controls_[index].decl.id;
}

void QtDialog::SetListItems(int id, const std::vector<std::string>& items) {
  const FormControl& c = AtKind(id, HasList, "has no list");
  std::vector<std::string> ordered = items;
  if (c.decl.flags & kSorted) SortListItems(ordered);
  QStringList texts;
  for (const std::string& item : ordered) texts.append(ToQt(item));

  filling_ = true;
  if (c.decl.kind == ControlKind::ListBox) {
    auto* list = static_cast<QListWidget*>(c.widget);
    list->clear();
    list->addItems(texts);
    list->setCurrentRow(-1);
  } else {
    // Refilling a combo box empties its edit field and selects nothing.
    auto* combo = static_cast<QComboBox*>(c.widget);
    combo->clear();
    combo->addItems(texts);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
  }
  filling_ = false;
}

std::vector<std::string> QtDialog::ListItems(int id) const {
  const FormControl& c = AtKind(id, HasList, "has no list");
  std::vector<std::string> items;
  if (c.decl.kind == ControlKind::ListBox) {
    auto* list = static_cast<QListWidget*>(c.widget);
    for (int row = 0; row < list->count(); ++row)
      items.push_back(list->item(row)->text().toStdString());
  } else {
    auto* combo = static_cast<QComboBox*>(c.widget);
    for (int row = 0; row < combo->count(); ++row)
      items.push_back(combo->itemText(row).toStdString());
  }
  return items;
}

int QtDialog::Selection(int id) const {
  const FormControl& c = AtKind(id, HasList, "has no list");
  if (c.decl.kind == ControlKind::ListBox) {
    auto* list = static_cast<QListWidget*>(c.widget);
    const QListWidgetItem* item = list->currentItem();
    return item != nullptr && item->isSelected() ? list->currentRow() : -1;
  }
  // A combo box's selection is the entry its edit field names, typed or picked.
  return FindListItem(ListItems(id), Text(id));
}

void QtDialog::Select(int id, int index) {
  const FormControl& c = AtKind(id, HasList, "has no list");
  filling_ = true;
  if (c.decl.kind == ControlKind::ListBox) {
    auto* list = static_cast<QListWidget*>(c.widget);
    if (index >= 0 && index < list->count()) {
      list->setCurrentRow(index);
    } else {
      list->setCurrentRow(-1);
      list->clearSelection();
    }
  } else {
    auto* combo = static_cast<QComboBox*>(c.widget);
    const bool inList = index >= 0 && index < combo->count();
    if (inList) SetProgramText(combo->lineEdit(), combo->itemText(index));
    combo->setCurrentIndex(inList ? index : -1);
    if (!inList) combo->setEditText(QString());
  }
  filling_ = false;
}

void QtDialog::SetSpinRange(int id, int low, int high) {
  const FormControl& c = AtKind(id, IsSpin, "is no spin");
  static_cast<SpinArrows*>(c.widget)->SetRange(low, high);
}

void QtDialog::SetTextLimit(int id, int maxChars) {
  const FormControl& c = AtKind(id, IsTextEntry, "takes no typing");
  if (c.decl.kind == ControlKind::Edit) {
    SetTypingLimit(static_cast<QLineEdit*>(c.widget), maxChars);
  } else if (c.decl.kind == ControlKind::ComboBox) {
    SetTypingLimit(static_cast<QComboBox*>(c.widget)->lineEdit(), maxChars);
  }
  // A multi-line edit shows what the program writes; the user's typing there
  // is not limited.
}

QWidget* QtDialog::StatusLineWidget() const {
  return statusStrip_;
}

// Below the client area, in the dialog's own layout: the window grows by the
// strip and every declared control stays where it was.
void QtDialog::SetStatusLine(const std::string& text) {
  if (statusStrip_ == nullptr) {
    statusStrip_ = new StatusStrip(client_->width(), this);
    layout()->addWidget(statusStrip_);
  }
  statusStrip_->SetLine(text);
}

std::string QtDialog::StatusLine() const {
  return statusStrip_ != nullptr ? statusStrip_->Line() : std::string();
}

void QtDialog::End(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  done(result);
}

}  // namespace norvane::ui
