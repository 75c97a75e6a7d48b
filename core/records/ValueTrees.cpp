#include "core/records/ValueTrees.h"

#include <QSet>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

#include "core/dictionary/ChoiceList.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/records/RecordQueries.h"
#include "core/sql/LibrarySql.h"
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
    parent.children.append({source_.showCounts ? text + QStringLiteral("(0)") : text,
                            kListValueImage,
                            kListValueSelectedImage,
                            {}});
  }

  QVariantList distinctValues(const QString& sql, const data::Params& params = {}) const {
    QVariantList values;
    forEachRow(connection_, sql, params,
               [&](const data::Recordset& row) { values.append(row.value(0)); });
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

// The trimmed texts of a row's first `levels` values, joined as one key per level: "a",
// "a\x1fb", "a\x1fb\x1fc". A level whose text is empty ends the path.
QStringList pathKeys(const LevelValues& valueOf, int levels) {
  QStringList keys;
  QString key;
  for (int level = 0; level < levels; ++level) {
    const QString text = valueOf(level).toString().trimmed();
    if (text.isEmpty()) break;
    key = level == 0 ? text : key + QChar(0x1f) + text;
    keys << key;
  }
  return keys;
}

// Rows handed over one by one, gathered into their groups of equal values: each value of a
// level gets a number, so that a row costs one look-up per level and none of its texts is
// copied.
class RowGroups {
 public:
  explicit RowGroups(int levels) : levels_(levels), numbers_(levels), values_(levels) {}

  void add(const LevelValues& valueOf) {
    std::array<int, 3> key{-1, -1, -1};
    for (int level = 0; level < levels_; ++level) {
      const QVariant value = valueOf(level);
      const QString text = value.toString();
      auto found = numbers_[level].constFind(text);
      if (found == numbers_[level].constEnd()) {
        found = numbers_[level].insert(text, int(values_[level].size()));
        values_[level].append(value);
      }
      key[level] = found.value();
    }
    ++counts_[key];
  }

  // Each group's values by level, with its number of rows.
  void forEachGroup(const std::function<void(const LevelValues&, int count)>& visit) const {
    for (const auto& group : counts_) {
      const std::array<int, 3>& key = group.first;
      visit([this, &key](int level) { return values_[level][key[level]]; }, group.second);
    }
  }

 private:
  int levels_;
  std::vector<QHash<QString, int>> numbers_;
  std::vector<QVariantList> values_;
  std::map<std::array<int, 3>, int> counts_;
};

// The values of every level of a group tree and their record counts under the tree's
// filter; the levels below the first list what the whole table holds (read apart when the
// filter narrows the first). Read with one grouped statement, or from rows the caller holds.
class GroupLevels {
 public:
  GroupLevels(data::Connection& connection, const TreeBuilder& builder, const QString& table,
              const QStringList& fields, const GroupTreeRows& rows)
      : levels_(int(fields.size())) {
    QStringList quoted;
    for (const QString& field : fields) quoted << builder.quoted(field);
    const QString columns = quoted.join(QStringLiteral(", "));
    const QString from = QStringLiteral(" from ") + builder.quoted(table);
    const QString order = QStringLiteral(" order by ") + columns;
    const bool filtered = !builder.filter().text.isEmpty();
    const auto rowValues = [](const data::Recordset& row) {
      return [&row](int level) { return row.value(level); };
    };
    if (rows.filtered) {
      RowGroups groups(levels_);
      rows.filtered([&](const LevelValues& valueOf) { groups.add(valueOf); });
      groups.forEachGroup(
          [&](const LevelValues& valueOf, int count) { addCounted(valueOf, count, filtered); });
    } else {
      forEachRow(connection,
                 QStringLiteral("select ") + columns + QStringLiteral(", count(*)") + from +
                     QStringLiteral("  ") + builder.filter().text + QStringLiteral(" group by ") +
                     columns + order,
                 builder.filter().params, [&](const data::Recordset& row) {
                   addCounted(rowValues(row), row.value(levels_).toInt(), filtered);
                 });
    }
    if (filtered && levels_ > 1) {
      if (rows.all) {
        RowGroups groups(levels_);
        rows.all([&](const LevelValues& valueOf) { groups.add(valueOf); });
        groups.forEachGroup(
            [&](const LevelValues& valueOf, int) { addBelow(pathKeys(valueOf, levels_)); });
      } else {
        forEachRow(
            connection, QStringLiteral("select distinct ") + columns + from + order, {},
            [&](const data::Recordset& row) { addBelow(pathKeys(rowValues(row), levels_)); });
      }
    }
    // Rows the caller held come in no particular order; a statement's come sorted.
    if (rows.filtered)
      for (QStringList& values : children_) values.sort();
  }

  int total() const { return total_; }
  int count(const QString& key) const { return counts_.value(key); }
  // The values under the path key, in order ("" for the first level).
  QStringList children(const QString& key) const { return children_.value(key); }

 private:
  void addCounted(const LevelValues& valueOf, int count, bool filtered) {
    total_ += count;
    const QStringList keys = pathKeys(valueOf, levels_);
    for (const QString& key : keys) counts_[key] += count;
    if (!keys.isEmpty()) addChild(QString(), keys.first());
    if (!filtered) addBelow(keys);
  }
  void addBelow(const QStringList& keys) {
    for (qsizetype level = 1; level < keys.size(); ++level)
      addChild(keys[level - 1], keys[level].mid(keys[level - 1].size() + 1));
  }
  void addChild(const QString& parent, const QString& value) {
    if (!listed_.contains(parent + QChar(0x1e) + value)) {
      listed_.insert(parent + QChar(0x1e) + value);
      children_[parent] << value;
    }
  }

  int levels_;
  int total_ = 0;
  QHash<QString, int> counts_;
  QHash<QString, QStringList> children_;
  QSet<QString> listed_;  // parent and value of every child listed
};

}  // namespace

ValueTreeNode BuildGroupTree(data::Connection& connection, const ValueTreeSource& source,
                             const QString& table, const QString& firstField,
                             const QString& thirdField, const QString& secondField,
                             const GroupTreeRows& rows) {
  const TreeBuilder builder(connection, source, table);
  const GroupLevels levels(connection, builder, table,
                           groupTreeFields(firstField, thirdField, secondField), rows);
  const auto caption = [&](const QString& text, int count) {
    return source.showCounts ? text + u'(' + QString::number(count) + u')' : text;
  };
  const auto add = [&](ValueTreeNode& parent, const QString& text,
                       const QString& key) -> ValueTreeNode& {
    parent.children.append(
        {caption(text, levels.count(key)), kValueImage, kValueSelectedImage, {}});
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
  const QVariantList values = builder.distinctValues(
      QStringLiteral("select distinct ") + quotedField + QStringLiteral(" from ") +
          builder.quoted(table) + QStringLiteral("  ") + builder.filter().text +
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

QStringList groupTreeFields(const QString& firstField, const QString& thirdField,
                            const QString& secondField) {
  QStringList fields{firstField};
  if (!secondField.isEmpty()) fields << secondField;
  if (!secondField.isEmpty() && !thirdField.isEmpty()) fields << thirdField;
  return fields;
}

QString StripCount(const QString& caption, bool showCounts) {
  const int open = caption.indexOf(u'(');
  if (!showCounts || open < 0) return caption;
  return QString(caption).remove(open, 10);
}

}  // namespace qor::core
