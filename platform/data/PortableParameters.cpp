#include "platform/data/PortableParameters.h"

namespace qor::data {

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The character that closes a quoted run opened by c, or a null QChar when c opens none.
QChar closingQuote(QChar c) {
  switch (c.unicode()) {
    case u'\'':
      return u'\'';
    case u'"':
      return u'"';
    case u'`':
      return u'`';
    case u'[':
      return u']';
    default:
      return QChar();
  }
}

qsizetype indexOfParam(const Params& params, const QString& name) {
  for (qsizetype i = 0; i < params.size(); ++i)
    if (params[i].first == name) return i;
  for (qsizetype i = 0; i < params.size(); ++i)
    if (params[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

PortableStatement withPortableParameterNames(const QString& sql, const Params& params,
                                             ParameterStyle style) {
  PortableStatement result;
  QList<qsizetype> used;  // indexes into params, in stand-in order
  result.sql.reserve(sql.size());
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (const QChar close = closingQuote(c); !close.isNull()) {
      const qsizetype end = sql.indexOf(close, i + 1);
      const qsizetype stop = end < 0 ? sql.size() : end + 1;
      result.sql += QStringView(sql).mid(i, stop - i);
      i = stop - 1;
      continue;
    }
    if (c != u':' || i + 1 >= sql.size() || !isNameChar(sql[i + 1])) {
      result.sql += c;
      if (c == u':' && i + 1 < sql.size() && sql[i + 1] == u':') result.sql += sql[++i];
      continue;
    }
    qsizetype end = i + 1;
    while (end < sql.size() && isNameChar(sql[end])) ++end;
    const qsizetype param = indexOfParam(params, sql.mid(i + 1, end - i - 1));
    if (param < 0) {
      result.sql += QStringView(sql).mid(i, end - i);
    } else {
      qsizetype slot = used.indexOf(param);
      if (slot < 0) {
        slot = used.size();
        used.append(param);
      }
      result.sql += style == ParameterStyle::Named ? QStringLiteral(":qp%1").arg(slot)
                                                   : QStringLiteral("$%1").arg(slot + 1);
    }
    i = end - 1;
  }
  for (qsizetype slot = 0; slot < used.size(); ++slot)
    result.params.append({QStringLiteral("qp%1").arg(slot), params[used[slot]].second});
  return result;
}

}  // namespace qor::data
