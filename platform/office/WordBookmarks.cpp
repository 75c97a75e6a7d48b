/*
 * Edits a Word document's body XML in place through pugixml nodes. Lookups walk the tree in
 * document order with nextInOrder and nextAfter, which never leave the given root.
 * newRunAtBookmark and setFormFieldResult remove the old content and leave one run for the caller
 * or appendText to fill. removeBookmarks strips every bookmark marker.
 */
#include "platform/office/WordBookmarks.h"

#include <QStringList>
#include <cstring>
#include <vector>

namespace qor::office {

namespace {

bool is(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

bool sameName(const char* value, const QString& name) {
  return QString::fromUtf8(value).compare(name, Qt::CaseInsensitive) == 0;
}

// The node after this one's subtree, in document order, staying inside root.
pugi::xml_node nextAfter(pugi::xml_node node, pugi::xml_node root) {
  // Climbs until an ancestor has a next sibling. Stopping at root keeps the walk inside the body,
  // and the null result ends the loops that use it.
  for (; node && node != root; node = node.parent())
    if (node.next_sibling()) return node.next_sibling();
  return {};
}

pugi::xml_node nextInOrder(pugi::xml_node node, pugi::xml_node root) {
  return node.first_child() ? node.first_child() : nextAfter(node, root);
}

// A node counts as its own ancestor here.
bool contains(pugi::xml_node ancestor, pugi::xml_node node) {
  for (; node; node = node.parent())
    if (node == ancestor) return true;
  return false;
}

// Elements that hold runs directly, where a run can stand beside a bookmark.
bool holdsRuns(pugi::xml_node node) {
  return is(node, "w:p") || is(node, "w:hyperlink") || is(node, "w:smartTag") || is(node, "w:ins");
}

// The runs, paragraphs and tables lying wholly between a bookmark's start and end.
std::vector<pugi::xml_node> spannedContent(pugi::xml_node body, pugi::xml_node start,
                                           pugi::xml_node end) {
  std::vector<pugi::xml_node> content;
  pugi::xml_node node = nextInOrder(start, body);
  while (node && node != end) {
    // Runs are taken whole. A paragraph or table is taken whole only when the end marker is not
    // inside it; otherwise the walk descends into it, so its leading runs are still taken. Taken
    // nodes skip their subtree, so nothing is listed twice.
    const bool whole =
        is(node, "w:r") || ((is(node, "w:p") || is(node, "w:tbl")) && !contains(node, end));
    if (whole) content.push_back(node);
    node = whole ? nextAfter(node, body) : nextInOrder(node, body);
  }
  return content;
}

// The formatting a text typed at the bookmark takes: that of the first run it spans, else
// of the run before it, else of the run after it, else of the paragraph mark.
pugi::xml_node formattingAt(pugi::xml_node start, const std::vector<pugi::xml_node>& spanned) {
  for (pugi::xml_node node : spanned)
    if (is(node, "w:r")) return node.child("w:rPr");
  for (pugi::xml_node n = start.previous_sibling(); n; n = n.previous_sibling())
    if (is(n, "w:r")) return n.child("w:rPr");
  for (pugi::xml_node n = start.next_sibling(); n; n = n.next_sibling())
    if (is(n, "w:r")) return n.child("w:rPr");
  // When the paragraph has no mark formatting this gives a null node, which the caller treats as
  // no formatting.
  return start.parent().child("w:pPr").child("w:rPr");
}

pugi::xml_node fldCharOf(pugi::xml_node run, const char* type) {
  const pugi::xml_node fldChar = run.child("w:fldChar");
  // A run without w:fldChar gives an empty attribute value that matches no type, so null comes
  // back.
  return std::strcmp(fldChar.attribute("w:fldCharType").value(), type) == 0 ? fldChar
                                                                            : pugi::xml_node();
}

void clearText(pugi::xml_node run) {
  // The next sibling is read before the removal, because a removed node can no longer be followed.
  for (pugi::xml_node child = run.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (!is(child, "w:rPr")) run.remove_child(child);
    child = next;
  }
}

}  // namespace

pugi::xml_node newRunAtBookmark(pugi::xml_node body, const QString& bookmark) {
  const pugi::xml_node start = body.find_node([&](pugi::xml_node n) {
    return is(n, "w:bookmarkStart") && sameName(n.attribute("w:name").value(), bookmark);
  });
  if (!start) return {};
  // The end is matched by the start's w:id, not by its name. Without an end nothing is spanned,
  // and the run is still inserted.
  const pugi::xml_node end = body.find_node([&](pugi::xml_node n) {
    return is(n, "w:bookmarkEnd") &&
           std::strcmp(n.attribute("w:id").value(), start.attribute("w:id").value()) == 0;
  });
  const std::vector<pugi::xml_node> spanned =
      end ? spannedContent(body, start, end) : std::vector<pugi::xml_node>();
  pugi::xml_node run;
  if (holdsRuns(start.parent())) {
    // Placed right after the start marker, so the new run sits inside the bookmark.
    run = start.parent().insert_child_after("w:r", start);
  } else {
    // A bookmark between paragraphs (around whole ones) gets a paragraph of its own.
    pugi::xml_node paragraph = start.parent().insert_child_after("w:p", start);
    for (pugi::xml_node node : spanned)
      if (is(node, "w:p")) {
        if (node.child("w:pPr")) paragraph.append_copy(node.child("w:pPr"));
        break;
      }
    run = paragraph.append_child("w:r");
  }
  // Formatting is copied before the spanned nodes are removed, because it may come from one of
  // them.
  if (const pugi::xml_node format = formattingAt(start, spanned)) run.append_copy(format);
  for (pugi::xml_node node : spanned) node.parent().remove_child(node);
  return run;
}

bool setFormFieldResult(pugi::xml_node body, const QString& bookmark, const QString& text) {
  const pugi::xml_node begin = body.find_node([&](pugi::xml_node n) {
    const pugi::xml_node data = n.child("w:ffData");
    return is(n, "w:fldChar") && data.child("w:textInput") &&
           sameName(data.child("w:name").attribute("w:val").value(), bookmark);
  });
  if (!begin) return false;
  pugi::xml_node separate, end;
  std::vector<pugi::xml_node> result;
  // Begins after the run holding the begin fldChar. A separate run marks where the result starts,
  // runs after it are the result, and the first end run stops the scan.
  for (pugi::xml_node node = nextAfter(begin.parent(), body); node && !end;) {
    if (!is(node, "w:r")) {
      node = nextInOrder(node, body);
      continue;
    }
    if (fldCharOf(node, "end"))
      end = node;
    else if (fldCharOf(node, "separate"))
      separate = node;
    else if (separate)
      result.push_back(node);
    node = nextAfter(node, body);
  }
  if (!end) return false;
  // A field without a separate run gets one just before its end, so the result has a place to go.
  if (!separate) {
    separate = end.parent().insert_child_before("w:r", end);
    separate.append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
  }
  pugi::xml_node run;
  if (result.empty()) {
    run = separate.parent().insert_child_after("w:r", separate);
    if (separate.child("w:rPr")) run.append_copy(separate.child("w:rPr"));
  } else {
    // The first result run is reused so its formatting stays; the other result runs are removed.
    run = result.front();
    clearText(run);
    for (size_t i = 1; i < result.size(); ++i) result[i].parent().remove_child(result[i]);
  }
  appendText(run, text);
  return true;
}

void appendText(pugi::xml_node run, const QString& text) {
  // CR is dropped, so CR LF and a lone LF both end a line. "a\tb\nc" gives t(a), tab, t(b), br,
  // t(c). Empty pieces add no w:t.
  const QStringList lines = QString(text).remove(u'\r').split(u'\n');
  for (qsizetype line = 0; line < lines.size(); ++line) {
    if (line > 0) run.append_child("w:br");
    const QStringList pieces = lines.at(line).split(u'\t');
    for (qsizetype piece = 0; piece < pieces.size(); ++piece) {
      if (piece > 0) run.append_child("w:tab");
      if (pieces.at(piece).isEmpty()) continue;
      pugi::xml_node t = run.append_child("w:t");
      t.append_attribute("xml:space") = "preserve";
      t.text().set(pieces.at(piece).toUtf8().constData());
    }
  }
}

void removeBookmarks(pugi::xml_node body) {
  std::vector<pugi::xml_node> marks;
  // Markers are gathered first and removed afterwards, because removing them during the walk would
  // break nextInOrder.
  for (pugi::xml_node n = body.first_child(); n; n = nextInOrder(n, body))
    if (is(n, "w:bookmarkStart") || is(n, "w:bookmarkEnd")) marks.push_back(n);
  for (pugi::xml_node n : marks) n.parent().remove_child(n);
}

}  // namespace qor::office
