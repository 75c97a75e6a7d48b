/*
 * Plans every control of a data form. planForm builds a Flow, which walks the fields in record set
 * order and skips those that isPlaced or controlKindFor reject. Each remaining field gets a
 * ControlPlan at the flow's current position: name, bounds, flags, hint, kind-specific items and
 * label. advance then moves the position along the row or down to the next. Bounds and labels
 * consult the stored layout, whose values replace the defaults. Page captions and user labels are
 * planned separately from the flow.
 */
#include "forms/FormControlPlan.h"

#include <QMap>

#include "forms/FieldLabel.h"
#include "forms/FormLayout.h"
#include "forms/FormPages.h"
#include "forms/TextMeasure.h"
#include "forms/UserLabels.h"

namespace qor::forms {
namespace {

using data::FieldKind;

const QString kPickListEntry = QStringLiteral("列表选择...");

QString captionOf(const FormField& field) {
  return field.facts.caption.isEmpty() ? field.field.name : field.facts.caption;
}

bool isPlaced(const QList<FormField>& fields, int index) {
  const data::Field& field = fields[index].field;
  // Only the record set's last index gets the Integer/ID test; an Integer or "ID" field elsewhere
  // is placed.
  if (field.kind == FieldKind::AutoInc) return false;
  const bool last = index == fields.size() - 1;
  return !(last && (field.kind == FieldKind::Integer ||
                    field.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0));
}

// The caption plus the remark that tells how the field is entered.
QString hintFor(const FormField& field, ControlKind kind) {
  const QString caption = captionOf(field);
  // An image's hint is the bare field name, never the dictionary caption.
  if (kind == ControlKind::Image) return field.field.name;
  if (kind == ControlKind::AttachmentEdit) return caption;
  // The tests run in order: document flag, then date kind, then memo, so a document memo gets the
  // document remark.
  if (field.facts.documentField)
    return caption +
           QStringLiteral(
               ":\"文件型\"字段，可对应文件、目录、Http、Email\n双击左键或单击右键菜单打开");
  if (field.field.kind == FieldKind::Date || field.field.kind == FieldKind::DateTime)
    return caption + QStringLiteral(":日期型字段，输入格式:年-月-日(YYYY-MM-DD)\n");
  if (kind == ControlKind::Memo) return caption + QStringLiteral(":右键快捷菜单");
  return caption;
}

// Memos, pictures, attachments and OLE objects take a row of their own.
bool keepsItsRow(ControlKind kind) {
  return kind != ControlKind::Memo && kind != ControlKind::Image &&
         kind != ControlKind::AttachmentEdit && kind != ControlKind::OleContainer;
}

// The running state of the flow layout across the fields of the form.
class Flow {
 public:
  Flow(const FormPlanInput& input, const FormLayout& layout, const TextMeasure& measure)
      : input_(input),
        layout_(layout),
        measure_(measure),
        digitWidth_(measure.textWidth(QStringLiteral("1"))) {
    // The longest caption is counted in characters; with ShortCut it gets 3 more for the "(&x)"
    // accelerator.
    for (const FormField& field : input.fields)
      longestCaption_ = qMax(longestCaption_, int(captionOf(field).size()));
    if (input.options.shortCut) longestCaption_ += 3;
    // A wizard start supplies the top and the label offset unchanged; only without one is the
    // offset widened to fit the captions.
    if (const auto& wizard = input.options.wizardStart) {
      startTop_ = wizard->top;
      labelOffset_ = wizard->labelOffset;
    } else {
      labelOffset_ = input.options.formStyle == 1 ? 100 : 160;
      // Example: digit width 7 and a longest caption of 25: 160 - 175 < 10, so the offset becomes
      // 185.
      if (labelOffset_ - digitWidth_ * longestCaption_ < 10)
        labelOffset_ = digitWidth_ * longestCaption_ + 10;
    }
    top_ = startTop_;
  }

  QList<ControlPlan> place() {
    QList<ControlPlan> controls;
    for (int index = 0; index < input_.fields.size(); ++index) {
      // A skipped field takes no ordinal and no counter number, so the names and stored bound keys
      // of later controls depend on which fields are skipped.
      if (!isPlaced(input_.fields, index)) continue;
      const FormField& field = input_.fields[index];
      const std::optional<ControlKind> kind = controlKindFor(field.field.kind, field.facts);
      if (!kind) continue;
      // A page break counts only while pages remain; on the last page further breaks are ignored
      // and the fields stay there.
      if (beginsNextPage(input_.options, field.field.name) && page_ < input_.options.pages()) {
        ++page_;
        top_ = startTop_;
        rowHeight_ = 0;
        sideOffset_ = 0;
      }
      // A tall control after short ones kept on one row starts below that row.
      if (!keepsItsRow(*kind) && sideOffset_ != 0) endRow();
      controls << control(field, index, *kind);
      // The last field does not advance the flow, since nothing follows it.
      if (index < input_.fields.size() - 1) advance(controls.last(), captionOf(field));
    }
    return controls;
  }

 private:
  ControlPlan control(const FormField& field, int index, ControlKind kind) {
    ControlPlan plan;
    plan.fieldIndex = index;
    // The ordinal counts placed controls, not fields; it keys the stored bounds "DBEdit" + ordinal
    // of every kind except Image.
    plan.ordinal = ordinal_++;
    plan.fieldName = field.field.name;
    plan.kind = kind;
    // A check box is named by its field index; the other kinds count from 0 per kind, a missing
    // QMap entry reading as 0.
    plan.name = kind == ControlKind::CheckBox
                    ? kindCounterName(kind) + QString::number(index)
                    : kindCounterName(kind) + QString::number(counters_[kind]++);
    plan.page = page_;
    plan.bounds = bounds(plan, field);
    // The control is read-only when the rights forbid writing or the dictionary marks the field
    // readonly.
    plan.readOnly = !field.facts.writable || field.facts.readOnly;
    plan.bound = field.facts.readable;
    plan.hint = hintFor(field, kind);
    describe(plan, field);
    // ShareMemo gets no label; label stays empty.
    if (field.field.name.compare(QLatin1String("ShareMemo"), Qt::CaseInsensitive) != 0)
      plan.label = label(plan, field);
    return plan;
  }

  void describe(ControlPlan& plan, const FormField& field) const {
    const FieldFacts& facts = field.facts;
    const FieldKind kind = field.field.kind;
    switch (plan.kind) {
      case ControlKind::RadioGroup:
        plan.items = facts.valueList;
        // One column per value, at most 5.
        plan.columns = qMin(int(facts.valueList.size()), 5);
        break;
      case ControlKind::ComboBox:
        plan.items = facts.valueList;
        plan.dropDownList = facts.chooseInput;
        // The entry must match one list item exactly for the combo box to be a pick list.
        plan.pickList = facts.valueList.contains(kPickListEntry);
        break;
      case ControlKind::Edit:
        if (kind == FieldKind::String || kind == FieldKind::WideString)
          plan.maxLength = field.field.size;
        plan.dateEntry = kind == FieldKind::Date || kind == FieldKind::DateTime;
        if (facts.hasRange) plan.range = qMakePair(facts.minValue, facts.maxValue);
        break;
      case ControlKind::CheckBox:
        // The check box's caption is read from the layout under its name, with the field name as
        // the default.
        plan.text = layout_.ini().readString(layout_.section(), plan.name, field.field.name);
        break;
      case ControlKind::AttachmentEdit:
        plan.text = QStringLiteral("包含附件双击打开,右键编辑附件!");
        break;
      default:
        break;
    }
    plan.documentField = facts.documentField;
  }

  // The flow position and default size, each replaced by the layout's value when stored.
  QRect bounds(const ControlPlan& plan, const FormField& field) const {
    const QSize size =
        defaultControlSize(plan.kind, field.field, field.facts, measure_.fontHeight());
    QPoint at(labelOffset_ + sideOffset_, top_);
    // Example: a 13-pixel font gives height 21, so the check box moves down by 0/2 + 5 = 5.
    if (plan.kind == ControlKind::CheckBox) at.ry() += (size.height() - 21) / 2 + 5;
    const QString prefix =
        plan.kind == ControlKind::Image ? plan.name : QStringLiteral("DBEdit%1").arg(plan.ordinal);
    auto stored = [&](const char* key, int fallback) {
      return layout_.ini().readInteger(layout_.section(), prefix + QLatin1String(key), fallback);
    };
    return QRect(stored("_Left", at.x()), stored("_Top", at.y()), stored("_Width", size.width()),
                 stored("_Height", size.height()));
  }

  LabelPlan label(const ControlPlan& plan, const FormField& field) const {
    const QString caption = captionOf(field);
    const FormOptions& options = input_.options;
    // Labels share a column only when LabelAlign is set and FormStyle is 0.
    const LabelColumn column{input_.look.labelAlign && options.formStyle == 0, longestCaption_,
                             input_.look.labelLeft};
    LabelPlan label{
        QStringLiteral("DynaLabel%1").arg(plan.fieldIndex),
        fieldLabelCaption(caption, plan.fieldIndex, options.shortCut, input_.look.colon), plan.page,
        fieldLabelBounds(plan.bounds, plan.kind, column, caption, measure_), false};
    // finishLabel may replace the caption and bounds from the layout and turn a caption equal to
    // the window caption into the title.
    finishLabel(label, layout_, input_.windowCaption);
    return label;
  }

  int rowHeight(const ControlPlan& plan) const {
    switch (plan.kind) {
      case ControlKind::RadioGroup:
        return plan.bounds.height() + 2;
      case ControlKind::Edit:
      case ControlKind::ComboBox:
      case ControlKind::AttachmentEdit:
        return measure_.fontHeight() + 10;
      case ControlKind::CheckBox:
        return 18;
      case ControlKind::Memo:
      case ControlKind::Image:
        return 120;
      case ControlKind::OleContainer:
        return plan.bounds.height();
    }
    return 0;
  }

  // With FormStyle 1 a short control leaves room on its row for the next one, beyond the
  // next label; otherwise the next field goes below the row, below its tallest control.
  void advance(const ControlPlan& plan, const QString& caption) {
    // The row keeps the height of its tallest control so far.
    rowHeight_ = qMax(rowHeight_, rowHeight(plan));
    const QRect& bounds = plan.bounds;
    // Example: FormStyle 1 with an edit at left 160 and width 180: 340 + 10 < 550, so the next
    // control stays on the row at side offset 7*longest + 340 - 160 + 10.
    if (input_.options.formStyle == 1 && keepsItsRow(plan.kind) &&
        bounds.left() + bounds.width() + 10 < 550) {
      const int longest = qMax(int(plan.fieldName.size()), int(caption.size()));
      sideOffset_ = digitWidth_ * longest + bounds.left() + bounds.width() - labelOffset_ + 10;
    } else {
      endRow();
    }
  }

  void endRow() {
    // Moves down by the row's tallest control and starts a fresh row at the label offset.
    top_ += rowHeight_;
    rowHeight_ = 0;
    sideOffset_ = 0;
  }

  const FormPlanInput& input_;
  const FormLayout& layout_;
  const TextMeasure& measure_;
  const int digitWidth_;
  int longestCaption_ = 0;
  int startTop_ = 90;
  int labelOffset_ = 160;
  int top_ = 90;
  int sideOffset_ = 0;
  int rowHeight_ = 0;  // the tallest row height of the controls on the row in progress
  int page_ = 1;
  int ordinal_ = 0;
  QMap<ControlKind, int> counters_;
};

}  // namespace

FormPlan planForm(const FormPlanInput& input, const FormLayout& layout,
                  const TextMeasure& measure) {
  FormPlan plan;
  plan.pageCaptions = pageCaptions(input.options);
  // A fresh Flow is built for each call, so no flow state carries over between forms.
  plan.controls = Flow(input, layout, measure).place();
  plan.userLabels = planUserLabels(layout, input.options, input.windowCaption);
  return plan;
}

}  // namespace qor::forms
