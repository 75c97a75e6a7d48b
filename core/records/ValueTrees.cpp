#include "core/records/ValueTrees.h"

#include <QStringList>

#include "core/dictionary/ChoiceList.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/sql/LibrarySql.h"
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

// Builds the nodes of one tree from the source's filter, root caption and count flag. Every
// level lists its values in order, as the library engines' distinct values always came sorted.
class TreeBuilder {
 public:
  TreeBuilder(data::Connection& connection, const ValueTreeSource& source, const QString& table)
      : connection_(connection), source_(source), table_(table) {
    const QString filter = source.baseFilter.trimmed();
    if (!filter.isEmpty()) filter_.text = QStringLiteral("where ") + filter;
    filter_.params = source.filterParams;
  }

  const NodeCondition& filter() const { return filter_; }
  QString quoted(const QString& field) const { return quotedName(connection_, field); }

  ValueTreeNode root(const QString& countField) const {
    QString caption = source_.rootCaption.trimmed();
    if (caption.isEmpty()) caption = QStringLiteral("全部");
    return {counted(caption, countField, filter_), kRootImage, kRootImage, {}};
  }

  ValueTreeNode& addValue(ValueTreeNode& parent, const QString& text, const QString& field,
                          const NodeCondition& condition) const {
    parent.children.append({counted(text, field, condition), kValueImage, kValueSelectedImage, {}});
    return parent.children.last();
  }

  // A value of a choice list, shown without looking for its records.
  void addListValue(ValueTreeNode& parent, const QString& text) const {
    parent.children.append({source_.showCounts ? text + QStringLiteral("(0)") : text, kListValueImage,
                            kListValueSelectedImage, {}});
  }

  QVariantList distinctValues(const QString& sql, const data::Params& params = {}) const {
    QVariantList values;
    forEachRow(connection_, sql, params, [&](const data::Recordset& row) { values.append(row.value(0)); });
    return values;
  }

  QStringList choicesOf(const QString& field) const {
    return choiceLines(GetFieldInputRule(connection_, source_.appTitle, field).choiceList);
  }

 private:
  QString counted(const QString& text, const QString& field, const NodeCondition& condition) const {
    if (!source_.showCounts) return text;
    const int count = CountRows(connection_, table_, field, condition.text, condition.params);
    return text + u'(' + QString::number(count) + u')';
  }

  data::Connection& connection_;
  const ValueTreeSource& source_;
  QString table_;
  NodeCondition filter_;
};

}  // namespace

ValueTreeNode BuildGroupTree(data::Connection& connection, const ValueTreeSource& source,
                             const QString& table, const QString& firstField,
                             const QString& thirdField, const QString& secondField) {
  const TreeBuilder builder(connection, source, table);
  const QString first = builder.quoted(firstField);
  const QString from = QStringLiteral(" from ") + builder.quoted(table);
  QStringList listValues = builder.choicesOf(firstField);
  const QVariantList values = builder.distinctValues(QStringLiteral("select distinct ") + first + from +
                                                     QStringLiteral("  ") + builder.filter().text +
                                                     QStringLiteral(" order by ") + first,
                                                     builder.filter().params);
  ValueTreeNode root = builder.root(firstField);
  for (const QVariant& v : values) {
    listValues.removeAll(v.toString());
    listValues.removeAll(v.toString().trimmed());  // char columns hand back padded values
  }

  for (const QVariant& v : values) {
    const QString firstText = v.toString().trimmed();
    if (firstText.isEmpty()) continue;
    const NodeCondition firstCondition = builder.filter().narrowed(first, v);
    ValueTreeNode& firstNode = builder.addValue(root, firstText, firstField, firstCondition);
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
      ValueTreeNode& secondNode = builder.addValue(firstNode, secondText, secondField, secondCondition);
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
  return root;
}

ValueTreeNode BuildValueTree(data::Connection& connection, const ValueTreeSource& source,
                             const QString& table, const QString& field) {
  const TreeBuilder builder(connection, source, table);
  ValueTreeNode root = builder.root(field);
  const QStringList listValues = builder.choicesOf(field);
  for (const QString& listValue : listValues) builder.addListValue(root, listValue);
  if (!listValues.isEmpty()) return root;
  const QString quotedField = builder.quoted(field);
  const QVariantList values = builder.distinctValues(QStringLiteral("select distinct ") + quotedField +
                                                     QStringLiteral(" from ") + builder.quoted(table) +
                                                     QStringLiteral("  ") + builder.filter().text +
                                                     QStringLiteral(" order by ") + quotedField,
                                                     builder.filter().params);
  for (const QVariant& v : values) {
    const QString text = v.toString();
    const NodeCondition condition = text.isEmpty() ? builder.filter().narrowedToNull(quotedField)
                                                   : builder.filter().narrowed(quotedField, v);
    builder.addValue(root, text, field, condition);
  }
  return root;
}

QString StripCount(const QString& caption, bool showCounts) {
  const int open = caption.indexOf(u'(');
  if (!showCounts || open < 0) return caption;
  return QString(caption).remove(open, 10);
}

}  // namespace qor::core
