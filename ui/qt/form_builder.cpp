#include "ui/qt/form_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <map>

#include "ui/dialog_units.h"
#include "ui/qt/drop_down_combo_box.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/spin_arrows.h"
#include "ui/window_rules.h"

namespace norvane::ui {
namespace {

QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

// The fixed-width companion of the dialog font, at its size.
QFont FixedWidthFont(const QFont& dialogFont) {
  QFont font;
  font.setFamilies(QStringList{"DejaVu Sans Mono", "Liberation Mono", "Monospace"});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(dialogFont.pointSizeF());
  return font;
}

QWidget* CreateButton(const ControlDecl& c, QWidget* client) {
  switch (c.kind) {
    case ControlKind::RadioButton:
      return new QRadioButton(MarkedCaption(c.caption), client);
    case ControlKind::CheckBox:
      return new QCheckBox(MarkedCaption(c.caption), client);
    default: {
      auto* button = new QPushButton(MarkedCaption(c.caption), client);
      // Enter is the dialog's business, never the button's own.
      button->setAutoDefault(false);
      button->setDefault(c.kind == ControlKind::DefaultButton);
      return button;
    }
  }
}

QWidget* CreateLabel(const ControlDecl& c, QWidget* client) {
  auto* label = new QLabel(ToQt(c.caption), client);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (c.flags & kAlignRight) horizontal = Qt::AlignRight;
  if (c.flags & kAlignCenter) horizontal = Qt::AlignHCenter;
  label->setAlignment(horizontal | Qt::AlignTop);
  return label;
}

QWidget* CreateMultiLineEdit(const ControlDecl& c, QWidget* client) {
  auto* edit = new QPlainTextEdit(client);
  edit->setReadOnly(c.flags & kReadOnly);
  // A report shown read-only is still there to be selected and copied.
  if (c.flags & kReadOnly) {
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  edit->setTabChangesFocus(true);
  edit->setVerticalScrollBarPolicy((c.flags & kVScroll) ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
  if (c.flags & kHScroll) {
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else {
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  return edit;
}

QWidget* CreateComboBox(const ControlDecl&, QWidget* client) {
  auto* combo = new DropDownComboBox(client);
  combo->setEditable(true);
  // A typed name stays a typed name; the list holds only what the program put there.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  return combo;
}

QWidget* CreateWidget(const ControlDecl& c, QWidget* client) {
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      return CreateButton(c, client);
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(client);
      edit->setReadOnly(c.flags & kReadOnly);
      return edit;
    }
    case ControlKind::MultiLineEdit:
      return CreateMultiLineEdit(c, client);
    case ControlKind::StaticText:
      return CreateLabel(c, client);
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(MarkedCaption(c.caption), client);
      box->setFocusPolicy(Qt::NoFocus);
      return box;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(client);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setHorizontalScrollBarPolicy((c.flags & kHScroll) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
      return list;
    }
    case ControlKind::ComboBox:
      return CreateComboBox(c, client);
    case ControlKind::Spin:
      return new SpinArrows(client);
    case ControlKind::Icon: {
      auto* icon = new QLabel(client);
      icon->setPixmap(ProgramIconPixmap(32));
      return icon;
    }
    case ControlKind::HorizontalRule: {
      auto* rule = new QFrame(client);
      rule->setFrameShape(QFrame::HLine);
      rule->setFrameShadow(QFrame::Sunken);
      return rule;
    }
  }
  return new QWidget(client);
}

// The place of a control in pixels. Icons and rules have the size of what they
// show; a combo box's rectangle includes its drop-down list, so the box itself
// is only as tall as its edit field.
QRect PlaceOf(const ControlDecl& c, QWidget* widget, BaseUnits base) {
  QRect rect = ToPixelRect(c.rect, base);
  switch (c.kind) {
    case ControlKind::Icon:
      rect.setSize(QSize(32, 32));
      break;
    case ControlKind::HorizontalRule:
      rect.setHeight(2);
      break;
    case ControlKind::ComboBox: {
      const int field = widget->sizeHint().height();
      if (rect.height() > field) {
        const int rows = (rect.height() - field) / qMax(1, base.height + 2);
        static_cast<QComboBox*>(widget)->setMaxVisibleItems(qMax(rows, 4));
        rect.setHeight(field);
      }
      break;
    }
    default:
      break;
  }
  return rect;
}

void GroupRadioButtons(const WindowDecl& decl, std::vector<FormControl>& controls,
                       QWidget* client) {
  std::map<int, QButtonGroup*> groupByFirstMember;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].decl.kind != ControlKind::RadioButton) continue;
    const std::vector<int> members = RadioGroup(decl, static_cast<int>(i));
    if (members.empty()) continue;
    QButtonGroup*& group = groupByFirstMember[members.front()];
    if (group == nullptr) {
      group = new QButtonGroup(client);
      group->setExclusive(true);
    }
    group->addButton(static_cast<QAbstractButton*>(controls[i].widget));
    controls[i].radioGroup = group;
  }
}

// Spins step their buddy edit. One declared without a size sits at the right
// edge of its buddy.
void AttachSpins(const WindowDecl& decl, std::vector<FormControl>& controls, BaseUnits base) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].decl.kind != ControlKind::Spin) continue;
    auto* spin = static_cast<SpinArrows*>(controls[i].widget);
    const int buddyId = SpinBuddy(decl, static_cast<int>(i));
    const int buddyIndex = buddyId == kNoId ? -1 : FindControl(decl, buddyId);
    if (buddyIndex < 0 || controls[buddyIndex].decl.kind != ControlKind::Edit) continue;
    auto* buddy = static_cast<QLineEdit*>(controls[buddyIndex].widget);
    spin->SetBuddy(buddy);
    if (controls[i].decl.rect.width == 0 || controls[i].decl.rect.height == 0) {
      const QRect edit = buddy->geometry();
      const int width = HorizontalUnitsToPixels(10, base.width);
      spin->setGeometry(edit.right() + 1, edit.top(), width, edit.height());
    }
  }
}

}  // namespace

QString MarkedCaption(const std::string& caption) {
  return ToQt(caption).replace(u'&', QStringLiteral("&&"));
}

std::string UnmarkedCaption(const QString& marked) {
  return QString(marked).replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
}

std::vector<FormControl> BuildControls(const WindowDecl& decl, QWidget* client, BaseUnits base) {
  std::vector<FormControl> controls;
  controls.reserve(decl.controls.size());
  for (const ControlDecl& c : decl.controls) {
    QWidget* widget = CreateWidget(c, client);
    widget->setGeometry(PlaceOf(c, widget, base));
    if (!c.tooltip.empty()) widget->setToolTip(ToQt(c.tooltip));
    if (c.flags & kFixedFont) widget->setFont(FixedWidthFont(widget->font()));
    if (c.flags & kDisabled) widget->setEnabled(false);
    if (c.flags & kHidden) widget->setHidden(true);
    controls.push_back(FormControl{c, widget, nullptr});
  }
  // Frames go behind everything, so they never swallow a click meant for a
  // control inside them.
  for (FormControl& control : controls) {
    if (control.decl.kind == ControlKind::GroupBox) control.widget->lower();
  }
  GroupRadioButtons(decl, controls, client);
  AttachSpins(decl, controls, base);
  return controls;
}

}  // namespace norvane::ui
