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

namespace {

// The trimmed texts of a row's first `levels` columns, joined as one key per level: "a",
// "a\x1fb", "a\x1fb\x1fc". A level whose text is empty ends the path.
QStringList pathKeys(const data::Recordset& row, int levels) {
  QStringList keys;
  QString key;
  for (int level = 0; level < levels; ++level) {
    const QString text = row.value(level).toString().trimmed();
    if (text.isEmpty()) break;
    key = level == 0 ? text : key + QChar(0x1f) + text;
    keys << key;
  }
  return keys;
}

// The values of every level of a group tree and their record counts, read with one grouped
// statement under the tree's filter; the levels below the first list what the whole table
// holds (a second statement when the filter narrows the first).
class GroupLevels {
 public:
  GroupLevels(data::Connection& connection, const TreeBuilder& builder, const QString& table,
              const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << builder.quoted(field);
    const QString columns = quoted.join(QStringLiteral(", "));
    const QString from = QStringLiteral(" from ") + builder.quoted(table);
    const QString order = QStringLiteral(" order by ") + columns;
    const int levels = int(fields.size());
    const bool filtered = !builder.filter().text.isEmpty();
    forEachRow(connection,
               QStringLiteral("select ") + columns + QStringLiteral(", count(*)") + from + QStringLiteral("  ") +
                   builder.filter().text + QStringLiteral(" group by ") + columns + order,
               builder.filter().params, [&](const data::Recordset& row) {
                 const int count = row.value(levels).toInt();
                 total_ += count;
                 const QStringList keys = pathKeys(row, levels);
                 for (const QString& key : keys) counts_[key] += count;
                 if (!keys.isEmpty()) addChild(QString(), keys.first());
                 if (!filtered) addBelow(keys);
               });
    if (filtered && levels > 1)
      forEachRow(connection, QStringLiteral("select distinct ") + columns + from + order, {},
                 [&](const data::Recordset& row) { addBelow(pathKeys(row, levels)); });
  }

  int total() const { return total_; }
  int count(const QString& key) const { return counts_.value(key); }
  // The values under the path key, in order ("" for the first level).
  QStringList children(const QString& key) const { return children_.value(key); }

 private:
  void addBelow(const QStringList& keys) {
    for (qsizetype level = 1; level < keys.size(); ++level)
      addChild(keys[level - 1], keys[level].mid(keys[level - 1].size() + 1));
  }
  void addChild(const QString& parent, const QString& value) {
    QStringList& values = children_[parent];
    if (values.isEmpty() || values.last() != value) values << value;
  }

  int total_ = 0;
  QHash<QString, int> counts_;
  QHash<QString, QStringList> children_;
};

}  // namespace

ValueTreeNode BuildGroupTree(data::Connection& connection, const ValueTreeSource& source,
                             const QString& table, const QString& firstField,
                             const QString& thirdField, const QString& secondField) {
  const TreeBuilder builder(connection, source, table);
  QStringList fields{firstField};
  if (!secondField.isEmpty()) fields << secondField;
  if (!secondField.isEmpty() && !thirdField.isEmpty()) fields << thirdField;
  const GroupLevels levels(connection, builder, table, fields);
  const auto caption = [&](const QString& text, int count) {
    return source.showCounts ? text + u'(' + QString::number(count) + u')' : text;
  };
  const auto add = [&](ValueTreeNode& parent, const QString& text, const QString& key) -> ValueTreeNode& {
    parent.children.append({caption(text, levels.count(key)), kValueImage, kValueSelectedImage, {}});
    return parent.children.last();
  };

  QString rootCaption = source.rootCaption.trimmed();
  if (rootCaption.isEmpty()) rootCaption = QStringLiteral("全部");
  ValueTreeNode root{caption(rootCaption, levels.total()), kRootImage, kRootImage, {}};
  QStringList listValues = builder.choicesOf(firstField);
  for (const QString& first : levels.children(QString())) {
    listValues.removeAll(first);
    ValueTreeNode& firstNode = add(root, first, first);
    for (const QString& second : levels.children(first)) {
      const QString secondKey = first + QChar(0x1f) + second;
      ValueTreeNode& secondNode = add(firstNode, second, secondKey);
      for (const QString& third : levels.children(secondKey))
        add(secondNode, third, secondKey + QChar(0x1f) + third);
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
