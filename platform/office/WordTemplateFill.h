#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace qor::office {

// One mapped field of a record for a Word template.
struct BookmarkValue {
  enum class Kind { Text, Memo, Picture };
  QString bookmark;  // the mapping's bookmark text ("编号", "日期,日期大写", "日期,1,4")
  QString text;      // the field's text (Text and Memo)
  QByteArray picture;  // the picture's bytes (Picture): PNG, JPEG, BMP or any Qt reads
  Kind kind = Kind::Text;
};
using WordRecord = std::vector<BookmarkValue>;

// Where the texts go: at the bookmarks, or (the option "模板文件") into the text form
// fields the bookmarks name; memo texts and pictures always go to the bookmarks.
enum class WordFillMode { Bookmarks, FormFields };

// Fills a Word template (.docx or .dotx) once per record and writes the result as one
// Word document (.docx) at outputPath: the records one after another, each starting on a
// new page with the template's page setup, headers and footers, so that one print
// command prints them all. A bookmark that is missing, a bookmark text that is unusable
// and a picture that cannot be read are passed over; the rest is filled.
// Throws TemplateError when the template is missing, is an Office 97-2003 file (.doc) or
// no Word document, or when the output cannot be written.
void fillWordTemplate(const QString& templatePath, const std::vector<WordRecord>& records,
                      WordFillMode mode, const QString& outputPath);

}  // namespace qor::office
