/*
 * Turns a form plan into widgets. It makes one scrolling page per caption, then for each control
 * plan a widget of its kind with its helpers for dates, ranges, type-ahead, memos and pictures,
 * bound through the binder when the plan marks it bound. Labels go beside their control or stand
 * alone, Tab order is set per page by position, and each page's minimum size is fitted to its
 * children so its scroll area reaches them all.
 */
#include "forms/windows/FormControlFactory.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>

#include "forms/windows/AttachmentField.h"
#include "forms/windows/DateEntry.h"
#include "forms/windows/MemoFieldMenu.h"
#include "forms/windows/OleContainer.h"
#include "forms/windows/PictureLabel.h"
#include "forms/windows/RadioGroupBox.h"
#include "forms/windows/RangeCheck.h"
#include "forms/windows/TypeAheadList.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/WindowsColors.h"

namespace qor::forms {
namespace {

// Read-only controls are painted in this colour.
constexpr settings::WindowsColor kReadOnlyColor(0xF0FBFF);

// Creates the bare widget for one control plan's kind and wires its helpers. The caller then sets
// name, font, geometry and hint. Null is returned only for a kind the switch does not list.
QWidget* createControl(const ControlPlan& plan, QWidget* page, ui::RecordBinder& binder,
                       data::Recordset& records, ui::Prompter& prompter) {
  const bool bound = plan.bound;
  switch (plan.kind) {
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(page);
      // A length of zero or less keeps Qt's default maximum.
      if (plan.maxLength > 0) edit->setMaxLength(plan.maxLength);
      if (plan.range) checkRangeOnExit(*edit, plan.range->first, plan.range->second, prompter);
      if (plan.dateEntry) new DateEntry(*edit);
      if (bound) binder.bind(edit, plan.fieldName);
      return edit;
    }
    case ControlKind::ComboBox: {
      auto* box = new QComboBox(page);
      // A drop-down list is not editable, so it gets no type-ahead. Every box starts with nothing
      // selected.
      box->setEditable(!plan.dropDownList);
      box->addItems(plan.items);
      box->setCurrentIndex(-1);
      if (box->isEditable()) new TypeAheadList(*box);
      // A pick list stores codes of its own (PickListBox), not the text it shows.
      if (bound && !plan.pickList) binder.bind(box, plan.fieldName);
      return box;
    }
    case ControlKind::RadioGroup: {
      auto* group = new RadioGroupBox(plan.items, plan.columns, page);
      // The field's value lives in the group's value box, not in the group itself.
      if (bound) binder.bind(group->valueBox(), plan.fieldName);
      return group;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(plan.text, page);
      if (bound) binder.bind(box, plan.fieldName);
      return box;
    }
    case ControlKind::Memo: {
      auto* memo = new QPlainTextEdit(page);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      // The memo menu is added only when binding succeeds.
      if (bound && binder.bind(memo, plan.fieldName))
        new MemoFieldMenu(*memo, plan.fieldName, binder, prompter);
      return memo;
    }
    case ControlKind::AttachmentEdit: {
      // A readable one is kept from being typed into by its AttachmentField.
      auto* edit = new QLineEdit(plan.text, page);
      // An unbound attachment edit is simply read-only.
      edit->setReadOnly(!bound);
      return edit;
    }
    case ControlKind::Image:
      // Only a bound image reads its picture from the record. Otherwise the control is a plain
      // empty label.
      if (bound) return new PictureLabel(records, plan.fieldName, page);
      return new QLabel(page);
    case ControlKind::OleContainer:
      return new OleContainer(page);
  }
  return nullptr;
}

// Title labels use 24 points. A label planned with no width sizes itself to its wrapped text and
// keeps only its planned top-left corner.
QLabel* createLabel(const LabelPlan& plan, QWidget* page, const QFont& font) {
  auto* label = new QLabel(plan.caption, page);
  label->setObjectName(plan.name);
  QFont labelFont = font;
  if (plan.title) labelFont.setPointSize(24);
  label->setFont(labelFont);
  label->setWordWrap(true);
  if (plan.bounds.width() > 0) {
    label->setGeometry(plan.bounds);
  } else {
    label->adjustSize();
    label->move(plan.bounds.topLeft());
  }
  return label;
}

// Tab moves through a page's controls in screen order: by top, then by left.
void orderTabsByPosition(QList<QWidget*> controls) {
  // The stable sort keeps plan order among controls at the same position. For example, (y10,x50),
  // (y10,x20), (y5,x90) become (5,90), (10,20), (10,50).
  std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  // Linking each neighbouring pair orders the whole sequence. A page with a single control sets
  // nothing.
  for (qsizetype i = 1; i < controls.size(); ++i)
    QWidget::setTabOrder(controls[i - 1], controls[i]);
}

// The page's area grows to hold every control, so that the page scrolls to all of them.
void fitPage(QWidget* page) {
  const QRect used = page->childrenRect();
  // The 10-pixel margin matches the one calculated fields add to their pages.
  page->setMinimumSize(used.right() + 10, used.bottom() + 10);
}

}  // namespace

// Pages are numbered from one in their object names. Controls are created in plan order, and that
// order is returned so callers can pair each control with its plan entry by index.
QList<QWidget*> buildFormPages(QTabWidget& pageControl, const FormPlan& plan, const QFont& font,
                               ui::RecordBinder& binder, data::Recordset& records,
                               ui::Prompter& prompter) {
  QList<QWidget*> pages;
  for (int p = 0; p < plan.pageCaptions.size(); ++p) {
    auto* scroll = new QScrollArea(&pageControl);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page is created without a parent; setWidget hands it to the scroll area.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SizerPanel") + QString::number(p + 1));
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    pageControl.addTab(scroll, plan.pageCaptions[p]);
    pages.append(page);
  }
  // A page number out of range goes to the nearest page. With three pages, 0 maps to the first and
  // 5 to the third.
  const auto pageOf = [&pages](int page) {
    return pages[std::clamp(page, 1, int(pages.size())) - 1];
  };

  QList<QWidget*> controls;
  QHash<QWidget*, QList<QWidget*>> controlsOfPage;
  for (const ControlPlan& control : plan.controls) {
    QWidget* page = pageOf(control.page);
    QWidget* widget = createControl(control, page, binder, records, prompter);
    widget->setObjectName(control.name);
    widget->setFont(font);
    widget->setGeometry(control.bounds);
    widget->setToolTip(control.hint);
    if (control.readOnly) makeReadOnly(*widget);
    // A label may stand on a different page than its control, and it becomes that control's buddy.
    if (control.label)
      createLabel(*control.label, pageOf(control.label->page), font)->setBuddy(widget);
    controls.append(widget);
    controlsOfPage[page].append(widget);
  }
  // Tab order is set within each page and never links one page to another.
  for (const QList<QWidget*>& pageControls : std::as_const(controlsOfPage))
    orderTabsByPosition(pageControls);
  // User labels are added after Tab ordering, so they are not part of it.
  for (const LabelPlan& label : plan.userLabels) createLabel(label, pageOf(label.page), font);
  // Pages are fitted last so that every control and label counts toward their size.
  for (QWidget* page : pages) fitPage(page);
  return controls;
}

// A directly attached AttachmentField is locked first. Edits, memos, radio groups and OLE
// containers then use their own read-only mode, and any other widget is disabled. Every control is
// painted in the read-only colour for both Base and Window.
void makeReadOnly(QWidget& control) {
  if (auto* attachment = control.findChild<AttachmentField*>(QString(), Qt::FindDirectChildrenOnly))
    attachment->lock();
  if (auto* edit = qobject_cast<QLineEdit*>(&control))
    edit->setReadOnly(true);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(&control))
    memo->setReadOnly(true);
  else if (auto* group = qobject_cast<RadioGroupBox*>(&control))
    group->setReadOnly(true);
  else if (auto* container = qobject_cast<OleContainer*>(&control))
    container->setReadOnly(true);
  else
    control.setEnabled(false);
  QPalette palette = control.palette();
  palette.setColor(QPalette::Base, ui::toQColor(kReadOnlyColor));
  palette.setColor(QPalette::Window, ui::toQColor(kReadOnlyColor));
  control.setPalette(palette);
}

}  // namespace qor::forms
