#pragma once

namespace qor::ui {

// What a grid column lets the user do and how its cells look (see DataGrid).

// A read-only column refuses every edit and draws its cells on a silver background.
enum class ColumnAccess { Editable, ReadOnly };

// Link cells are drawn blue and underlined, and a click reports them instead of editing.
// Picture cells show the image they hold; attachment cells say whether a file is stored.
enum class CellKind { Text, Link, Picture, Attachment };

// Whether a pick list's editor also takes text that is not one of its items.
enum class PickListEntry { FreeText, ItemsOnly };

enum class GridLines { Both, Horizontal, Vertical, None };

// A column with a sorting title button sorts when its title is clicked.
enum class TitleButton { None, Sort };

// The marker in a column title: an up triangle after an ascending sort, a down triangle
// after a descending one.
enum class SortMarker { None, Ascending, Descending };

}  // namespace qor::ui
