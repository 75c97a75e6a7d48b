#pragma once

#include <QString>

namespace qor::core {

// The caption of a field: its dictionary caption (Cfield) unless that is blank, else the
// field's own name. Cfield is returned as stored.
QString fieldCaption(const QString& cfield, const QString& fieldName);

// The column title in grids: GridTitleCaption, else Cfield, else the field name, each trimmed.
// A "|" in GridTitleCaption separates the levels of a multi-level title.
QString gridTitle(const QString& gridTitleCaption, const QString& cfield, const QString& fieldName);

}  // namespace qor::core
