#include "platform/data/engines/sqlite/SqliteFunctions.h"

#include <sqlite3.h>
#include <QDateTime>
#include <QString>

namespace qor::data {

namespace {

// Jet's message for an out-of-range argument.
constexpr const char* kInvalidArgument = "Invalid procedure call or argument";

QString textOf(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Functions of Null are Null, as in Jet.
bool anyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// Reads the digits at `at` (at least `least`, at most `most`) as a number; -1 when fewer.
int digitsAt(const unsigned char*& at, const unsigned char* end, int least, int most) {
  int number = 0;
  int count = 0;
  while (at < end && count < most && *at >= '0' && *at <= '9') {
    number = number * 10 + (*at++ - '0');
    ++count;
  }
  return count >= least ? number : -1;
}

// year/month/day: the user data says which part of "yyyy-MM-dd..." (1, 2 or 3), after any
// leading blanks. Read from the stored bytes: a statistic calls it for every row.
void datePart(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  const unsigned char* at = sqlite3_value_text(argv[0]);
  const unsigned char* end = at + sqlite3_value_bytes(argv[0]);
  while (at < end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
  int parts[3] = {digitsAt(at, end, 4, 4), -1, -1};
  for (int part = 1; part < 3 && parts[part - 1] >= 0; ++part) {
    if (at == end || *at++ != '-') break;
    parts[part] = digitsAt(at, end, 1, 2);
  }
  if (parts[2] < 0) return sqlite3_result_null(context);
  const auto part = static_cast<int>(reinterpret_cast<quintptr>(sqlite3_user_data(context)));
  sqlite3_result_int(context, parts[part - 1]);
}

void currentDateTime(sqlite3_context* context, int, sqlite3_value**) {
  resultText(context, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Jet's Str keeps a leading blank for the sign of a positive number.
void str(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  QString number;
  switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_INTEGER:
      number = QString::number(sqlite3_value_int64(argv[0]));
      break;
    case SQLITE_FLOAT:
      number = QString::number(sqlite3_value_double(argv[0]), 'g', 15);
      break;
    default:
      return resultText(context, textOf(argv[0]));
  }
  resultText(context, number.startsWith(QLatin1Char('-')) ? number : QLatin1Char(' ') + number);
}

void len(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  sqlite3_result_int64(context, textOf(argv[0]).size());
}

void left(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  const sqlite3_int64 count = sqlite3_value_int64(argv[1]);
  if (count < 0) return sqlite3_result_error(context, kInvalidArgument, -1);
  resultText(context, textOf(argv[0]).left(count));
}

void right(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  const sqlite3_int64 count = sqlite3_value_int64(argv[1]);
  if (count < 0) return sqlite3_result_error(context, kInvalidArgument, -1);
  resultText(context, textOf(argv[0]).right(count));
}

// mid(text, start[, length]); start counts from 1.
void mid(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
  const sqlite3_int64 length = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
  if (start < 1 || (argc > 2 && length < 0))
    return sqlite3_result_error(context, kInvalidArgument, -1);
  resultText(context, textOf(argv[0]).mid(start - 1, length));
}

void ucase(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  resultText(context, textOf(argv[0]).toUpper());
}

void lcase(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(context);
  resultText(context, textOf(argv[0]).toLower());
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Registration {
  const char* name;
  int argumentCount;
  Function function;
  quintptr userData = 0;
  bool deterministic = true;
};

}  // namespace

bool registerSqliteFunctions(sqlite3* db) {
  static const Registration registrations[] = {
      {"year", 1, datePart, 1},
      {"month", 1, datePart, 2},
      {"day", 1, datePart, 3},
      {"now", 0, currentDateTime, 0, false},
      {"getdate", 0, currentDateTime, 0, false},
      {"str", 1, str},
      {"len", 1, len},
      {"left", 2, left},
      {"right", 2, right},
      {"mid", 2, mid},
      {"mid", 3, mid},
      {"ucase", 1, ucase},
      {"lcase", 1, lcase},
  };
  for (const Registration& r : registrations) {
    const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(db, r.name, r.argumentCount, flags,
                                   reinterpret_cast<void*>(r.userData), r.function, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
      return false;
  }
  return true;
}

}  // namespace qor::data
