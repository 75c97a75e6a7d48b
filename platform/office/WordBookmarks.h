#pragma once

#include <QString>
#include <pugixml.hpp>

namespace qor::office {

// Writing into the bookmarks and text form fields of a Word document's body
// (word/document.xml), as typing at a bookmark in Word would.

// Empties the bookmark when it spans any text and puts a new, empty run at it, carrying
// the character formatting (w:rPr) of the run the bookmark spans or stands beside. Null
// when the body has no such bookmark (names compared without case, as Word does).
pugi::xml_node newRunAtBookmark(pugi::xml_node body, const QString& bookmark);

// Sets the result of the text form field (FORMTEXT) the bookmark names. False when
// there is no such field.
bool setFormFieldResult(pugi::xml_node body, const QString& bookmark, const QString& text);

// Appends text to a run: lines separated by breaks, tabs as tabs.
void appendText(pugi::xml_node run, const QString& text);

// Removes every bookmark from the body, for a copy of the template whose names are
// already used earlier in the same document.
void removeBookmarks(pugi::xml_node body);

}  // namespace qor::office
