#pragma once

#include <map>
#include <pugixml.hpp>

namespace qor::office {

// Cell styles of a workbook (xl/styles.xml) with thin lines on all four sides: each style
// a bordered cell had gets one copy that differs only in its border.
class BorderedCellStyles {
 public:
  // Adds the thin border to the style sheet.
  explicit BorderedCellStyles(pugi::xml_node styleSheet);

  // The index of the bordered copy of the cell style with this index (a cell's "s").
  unsigned bordered(unsigned style);

 private:
  pugi::xml_node cellStyles_;
  unsigned borderId_ = 0;
  std::map<unsigned, unsigned> copies_;
};

}  // namespace qor::office
