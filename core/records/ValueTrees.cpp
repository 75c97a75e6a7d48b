#include "core/records/ValueTrees.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTreeWidget>

#include "core/dictionary/ChoiceList.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "core/records/RecordQueries.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// The records under a node: the application filter narrowed by the values of the node and
// its parents, bound as parameters.
struct NodeCondition {
  QString text;  // "where ..." or empty
  data::Params params;

  NodeCondition narrowed(const QString& quotedField, const QVariant& value) const {
    const QString name = QStringLiteral("HostNode") + QString::number(params.size() + 1);
    NodeCondition next = with(quotedField + QStringLiteral("=:") + name);
    next.params.append({name, value});
    return next;
  }
  NodeCondition narrowedToNull(const QString& quotedField) const {
    return with(quotedField + QStringLiteral(" is null"));
  }

 private:
  NodeCondition with(const QString& clause) const {
    NodeCondition next = *this;
    next.text += (text.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" and ")) + clause;
    return next;
  }
};

// Builds the nodes of one tree from the context's filter, root caption and count flag. Every
// level lists its values in order, as the library engines' distinct values always came sorted.
class TreeBuilder {
 public:
  TreeBuilder(const AppContext& context, QTreeWidget* tree, const QString& table)
      : context_(context), tree_(tree), table_(table), showCounts_(context.app.groupShowsCounts) {
    const QString filter = context.app.baseFilter.trimmed();
    if (!filter.isEmpty()) filter_.text = QStringLiteral("where ") + filter;
  }

  const NodeCondition& filter() const { return filter_; }
  QString quoted(const QString& field) const { return quotedName(context_, field); }

  QTreeWidgetItem* addRoot(const QString& countField) {
    tree_->clear();
    QString caption = context_.app.groupHint.trimmed();
    if (caption.isEmpty()) caption = QStringLiteral("全部");
    auto* root = new QTreeWidgetItem(tree_, {counted(caption, countField, filter_)});
    setImages(root, kRootImage, kRootImage);
    return root;
  }

  QTreeWidgetItem* addValue(QTreeWidgetItem* parent, const QString& text, const QString& field,
                            const NodeCondition& condition) {
    auto* node = new QTreeWidgetItem(parent, {counted(text, field, condition)});
    setImages(node, kValueImage, kValueSelectedImage);
    return node;
  }

  // A value of a choice list, shown without looking for its records.
  void addListValue(QTreeWidgetItem* parent, const QString& text) {
    auto* node = new QTreeWidgetItem(parent, {showCounts_ ? text + QStringLiteral("(0)") : text});
    setImages(node, kListValueImage, kListValueSelectedImage);
  }

  QVariantList distinctValues(const QString& sql, const data::Params& params = {}) const {
    QVariantList values;
    forEachRow(context_, sql, params, [&](const data::Recordset& row) { values.append(row.value(0)); });
    return values;
  }

 private:
  QString counted(const QString& text, const QString& field, const NodeCondition& condition) const {
    if (!showCounts_) return text;
    const int count = CountRows(context_, table_, field, condition.text, condition.params);
    return text + u'(' + QString::number(count) + u')';
  }
  static void setImages(QTreeWidgetItem* node, int image, int selectedImage) {
    node->setData(0, kNodeImageRole, image);
    node->setData(0, kNodeSelectedImageRole, selectedImage);
  }

  const AppContext& context_;
  QTreeWidget* tree_;
  QString table_;
  bool showCounts_;
  NodeCondition filter_;
};

// Holds the tree's painting and shows the hourglass until the tree is built or has failed.
class BusyTree {
 public:
  explicit BusyTree(QTreeWidget* tree) : tree_(tree) {
    QCoreApplication::processEvents();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    tree_->setUpdatesEnabled(false);
  }
  ~BusyTree() {
    tree_->setUpdatesEnabled(true);
    QGuiApplication::restoreOverrideCursor();
  }
  BusyTree(const BusyTree&) = delete;
  BusyTree& operator=(const BusyTree&) = delete;

 private:
  QTreeWidget* tree_;
};

QStringList choicesOf(const AppContext& context, const QString& field) {
  return choiceLines(GetFieldInputRule(context, context.app.title, field).choiceList);
}

}  // namespace

void BuildGroupTree(const AppContext& context, QTreeWidget* tree, const QString& table,
                    const QString& firstField, const QString& thirdField, const QString& secondField) {
  BusyTree busy(tree);
  TreeBuilder builder(context, tree, table);
  const QString first = builder.quoted(firstField);
  const QString from = QStringLiteral(" from ") + builder.quoted(table);
  QStringList listValues = choicesOf(context, firstField);
  const QVariantList values = builder.distinctValues(QStringLiteral("select distinct ") + first + from +
                                                     QStringLiteral("  ") + builder.filter().text +
                                                     QStringLiteral(" order by ") + first);
  QTreeWidgetItem* root = builder.addRoot(firstField);
  for (const QVariant& v : values) {
    listValues.removeAll(v.toString());
    listValues.removeAll(v.toString().trimmed());  // char columns hand back padded values
  }

  for (const QVariant& v : values) {
    const QString firstText = v.toString().trimmed();
    if (firstText.isEmpty()) continue;
    const NodeCondition firstCondition = builder.filter().narrowed(first, v);
    QTreeWidgetItem* firstNode = builder.addValue(root, firstText, firstField, firstCondition);
    if (secondField.isEmpty()) continue;
    const QString second = builder.quoted(secondField);
    const data::Params firstParam{{QStringLiteral("HostFieldName"), firstText}};
    const QVariantList secondValues = builder.distinctValues(
        QStringLiteral("select distinct t.") + second + from + QStringLiteral(" t \nwhere ") + first +
            QStringLiteral("=:HostFieldName order by 1"),
        firstParam);
    for (const QVariant& w : secondValues) {
      const QString secondText = w.toString().trimmed();
      if (secondText.isEmpty()) continue;
      const NodeCondition secondCondition = firstCondition.narrowed(second, w);
      QTreeWidgetItem* secondNode = builder.addValue(firstNode, secondText, secondField, secondCondition);
      if (thirdField.isEmpty()) continue;
      const QString third = builder.quoted(thirdField);
      const QVariantList thirdValues = builder.distinctValues(
          QStringLiteral("select distinct t.") + third + from + QStringLiteral(" t \nwhere ") + first +
              QStringLiteral("=:HostFieldName and ") + second + QStringLiteral("=:HostSecond order by 1"),
          firstParam + data::Params{{QStringLiteral("HostSecond"), w}});
      for (const QVariant& x : thirdValues) {
        const QString thirdText = x.toString().trimmed();
        if (thirdText.isEmpty()) continue;
        builder.addValue(secondNode, thirdText, thirdField, secondCondition.narrowed(third, x));
      }
    }
  }
  for (const QString& listValue : listValues) {
    if (listValue != kPickGridEntry) builder.addListValue(root, listValue);
  }
}

void BuildValueTree(const AppContext& context, QTreeWidget* tree, const QString& table, const QString& field) {
  TreeBuilder builder(context, tree, table);
  QTreeWidgetItem* root = builder.addRoot(field);
  const QStringList listValues = choicesOf(context, field);
  for (const QString& listValue : listValues) builder.addListValue(root, listValue);
  if (!listValues.isEmpty()) return;
  const QString quotedField = builder.quoted(field);
  const QVariantList values = builder.distinctValues(QStringLiteral("select distinct ") + quotedField +
                                                     QStringLiteral(" from ") + builder.quoted(table) +
                                                     QStringLiteral("  ") + builder.filter().text +
                                                     QStringLiteral(" order by ") + quotedField);
  for (const QVariant& v : values) {
    const QString text = v.toString();
    const NodeCondition condition = text.isEmpty() ? builder.filter().narrowedToNull(quotedField)
                                                   : builder.filter().narrowed(quotedField, v);
    builder.addValue(root, text, field, condition);
  }
}

QString StripCount(const AppContext& context, const QString& caption) {
  const int open = caption.indexOf(u'(');
  if (!context.app.groupShowsCounts || open < 0) return caption;
  return QString(caption).remove(open, 10);
}

}  // namespace qor::core
