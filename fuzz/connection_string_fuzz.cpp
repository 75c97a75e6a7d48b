// Connection strings as stored in the settings and typed into the data-link dialog; and
// any text as the path and password of a library string, which must read back whole.
#include "fuzz/FuzzInput.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"

using qor::data::ConnectionString;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = qor::fuzz::textOf(data, size);
  try {
    const auto parsed = ConnectionString::parse(text);
    parsed.path();
    parsed.server();
    parsed.database();
    parsed.user();
    parsed.password();
    parsed.port();
  } catch (const qor::data::DataError&) {
    // An unknown provider is refused; that is a correct outcome.
  }
  const auto library = ConnectionString::parse(ConnectionString::libraryFile(text, text));
  if (library.path() != text || library.password() != text)
    qFatal("library string does not read back: path \"%s\", password \"%s\"",
           qPrintable(library.path()), qPrintable(library.password()));
  return 0;
}
