#pragma once

#include <QString>

#include "platform/settings/IniFile.h"

namespace qor::data {
class Connection;
}

namespace qor::forms {

// The layout of a data form: INI text (window bounds; position, size, font and colour of
// each control; added labels, frames, pictures...) kept in the form's usys_system row, in
// FormData and an identical copy in FormData1. While the form is open the text lives in
// memory, one copy per open form, and every read goes through the form's own section,
// table + "-" + application id.
class FormLayout {
 public:
  // The text of a form definition file (the new-application wizard's starting layout), or
  // else the stored layout of application `appId`: FormData, or FormData1 when FormData is
  // empty. The first line is replaced by this form's section header, so that a layout
  // copied from another form or library reads as this form's.
  static FormLayout load(data::Connection& connection, int appId, const QString& table,
                         const QString& definitionFile = {});
  // The same from a text in hand.
  FormLayout(const QString& text, int appId, const QString& table);

  const QString& section() const { return section_; }
  settings::IniFile& ini() { return ini_; }
  const settings::IniFile& ini() const { return ini_; }
  QString text() const { return ini_.text(); }

  // Writes `text` into FormData and FormData1 of application `appId` in one statement:
  // both or neither. Throws DataError.
  static void save(data::Connection& connection, int appId, const QString& text);

 private:
  QString section_;
  settings::IniFile ini_;
};

// "[" + table + "-" + application id + "]" without the brackets.
QString layoutSection(const QString& table, int appId);

}  // namespace qor::forms
