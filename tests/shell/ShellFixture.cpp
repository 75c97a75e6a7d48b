#include "ShellFixture.h"

#include "platform/data/ConnectionString.h"

namespace qor::test {

ShellFixture::ShellFixture(LibraryFixture::Kind kind)
    : library(kind),
      context(library.context()),
      connection(library.connection()),
      ini(library.settings()),
      prompter(library.prompter()) {}

ShellFixture::~ShellFixture() = default;

QString ShellFixture::libraryPath() const {
  return data::ConnectionString::parse(library.connectionString()).path();
}

std::unique_ptr<core::AppContext> ShellFixture::another(ui::Prompter& otherPrompter) {
  auto& otherConnection = *others_.emplace_back(std::make_unique<data::Connection>());
  otherConnection.open(library.connectionString());
  auto other = std::make_unique<core::AppContext>();
  other->connection = &otherConnection;
  other->settings = &ini;
  other->prompter = &otherPrompter;
  other->user.programFolder = library.folder();
  return other;
}

int ShellFixture::count(const QString& sql, const data::Params& params) {
  return connection.scalar(sql, params).toInt();
}

}  // namespace qor::test
