/*
 * Appends one thin border to a workbook's style sheet and hands out, for each cell style index, a
 * copy of that style that points at the border. The constructor runs first, so borderId_ is the
 * index of the border it appended. bordered appends each copy after the existing cell styles and
 * caches it, so asking twice for one style returns the same index.
 */
#include "platform/office/BorderedCellStyles.h"

#include <iterator>

namespace qor::office {

namespace {

unsigned childCount(pugi::xml_node node, const char* name) {
  const auto children = node.children(name);
  return unsigned(std::distance(children.begin(), children.end()));
}

void setCount(pugi::xml_node list, unsigned count) {
  // pugixml ignores assignment to a missing attribute, so it is created first; the xf attributes
  // below need the same.
  if (!list.attribute("count")) list.append_attribute("count");
  list.attribute("count") = count;
}

}  // namespace

BorderedCellStyles::BorderedCellStyles(pugi::xml_node styleSheet)
    : cellStyles_(styleSheet.child("cellXfs")) {
  pugi::xml_node borders = styleSheet.child("borders");
  borderId_ = childCount(borders, "border");
  pugi::xml_node border = borders.append_child("border");
  for (const char* side : {"left", "right", "top", "bottom"}) {
    pugi::xml_node line = border.append_child(side);
    line.append_attribute("style") = "thin";
    line.append_child("color").append_attribute("indexed") = 64;
  }
  border.append_child("diagonal");
  setCount(borders, borderId_ + 1);
}

unsigned BorderedCellStyles::bordered(unsigned style) {
  if (const auto copy = copies_.find(style); copy != copies_.end()) return copy->second;
  pugi::xml_node original;
  unsigned index = 0;
  for (pugi::xml_node xf : cellStyles_.children("xf"))
    if (index++ == style) original = xf;
  pugi::xml_node xf = original ? cellStyles_.append_copy(original) : cellStyles_.append_child("xf");
  for (const char* name : {"borderId", "applyBorder"})
    if (!xf.attribute(name)) xf.append_attribute(name);
  xf.attribute("borderId") = borderId_;
  xf.attribute("applyBorder") = 1;
  const unsigned copy = childCount(cellStyles_, "xf") - 1;
  setCount(cellStyles_, copy + 1);
  copies_[style] = copy;
  return copy;
}

}  // namespace qor::office
