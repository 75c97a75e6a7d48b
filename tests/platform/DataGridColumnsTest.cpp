#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTest>
#include <algorithm>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridCellDelegate.h"
#include "support/SqliteLibrary.h"

using qor::ui::CellKind;
using qor::ui::ColumnAccess;
using qor::ui::DataGrid;
using qor::ui::PickListEntry;
using qor::ui::SortMarker;
using qor::ui::TitleButton;

namespace {

// A double click as the window system delivers it: a click, then a press that is a double
// click.
void doubleClick(const DataGrid& grid, QPoint position) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, position);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, position);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, position);
}

bool isEditing(const DataGrid& grid) {
  const auto children = grid.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  return std::any_of(children.begin(), children.end(),
                     [](const QWidget* child) { return child->isVisible(); });
}

// Three rows of equipment: name, model, price.
class DataGridColumnsTest : public ::testing::Test {
 protected:
  static constexpr int kName = 0, kModel = 1, kPrice = 2;

  void SetUp() override {
    model.setHorizontalHeaderLabels(
        {QStringLiteral("设备|名称"), QStringLiteral("设备|型号"), QStringLiteral("单价")});
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        model.setItem(row, column, new QStandardItem(QStringLiteral("值%1").arg(row)));
    grid.setModel(&model);
    grid.resize(400, 200);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  QPoint cellCentre(int row, int column) {
    return grid.visualRect(model.index(row, column)).center();
  }

  // The colour drawn in the cell's top right corner, clear of its text.
  QColor cellBackground(int row, int column) {
    const QRect cell = grid.visualRect(model.index(row, column));
    return grid.viewport()->grab().toImage().pixelColor(cell.topRight() + QPoint(-3, 3));
  }

  // A cell editor is open: editors are the viewport's own children.
  bool editing() const { return isEditing(grid); }

  void clickTitle(int column, Qt::KeyboardModifiers modifiers = {}) {
    QHeaderView* titles = grid.horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, modifiers,
                      QPoint(titles->sectionViewportPosition(column) + 10, titles->height() - 5));
  }

  QStandardItemModel model;
  DataGrid grid;
};

TEST_F(DataGridColumnsTest, TitlesStartingAlikeShareTheirTopBand) {
  const int band = grid.titleBandRect(kName, 1).top();
  ASSERT_GT(band, 0);
  EXPECT_EQ(grid.horizontalHeader()->height(), 2 * band) << "two bands high";
  EXPECT_EQ(grid.titleParts(kModel), QStringList({QStringLiteral("设备"), QStringLiteral("型号")}));

  const QRect shared = grid.titleBandRect(kName, 0);
  EXPECT_EQ(grid.titleBandRect(kModel, 0), shared);
  EXPECT_EQ(shared.left(), grid.columnViewportPosition(kName));
  EXPECT_EQ(shared.width(), grid.columnWidth(kName) + grid.columnWidth(kModel));
  EXPECT_EQ(shared.height(), band);
  EXPECT_EQ(grid.titleBandRect(kModel, 1),
            QRect(grid.columnViewportPosition(kModel), band, grid.columnWidth(kModel), band));
  EXPECT_EQ(grid.titleBandRect(kPrice, 0),
            QRect(grid.columnViewportPosition(kPrice), 0, grid.columnWidth(kPrice), 2 * band))
      << "a plain title fills the height";

  EXPECT_EQ(grid.horizontalHeader()->sectionSizeHint(kName),
            grid.horizontalHeader()->sectionSizeHint(kPrice))
      << "a column is as wide as its own part of the title needs";

  // Moved apart, the two columns no longer share the band.
  grid.horizontalHeader()->moveSection(kPrice, kModel);
  EXPECT_EQ(grid.titleBandRect(kName, 0).width(), grid.columnWidth(kName));

  // Plain titles give the header back its single band.
  model.setHorizontalHeaderLabels(
      {QStringLiteral("名称"), QStringLiteral("型号"), QStringLiteral("单价")});
  EXPECT_EQ(grid.horizontalHeader()->height(), band);
}

// A column sized to its contents is as wide as its widest cell measured on its own, though
// cells of one text are measured once: the same text in a bold font, with a check mark or
// with a size of its own counts as it is.
TEST_F(DataGridColumnsTest, SizingAColumnToItsContentsMeasuresEveryKindOfCell) {
  QStandardItemModel cells(4, 1);
  const QString text = QStringLiteral("设备管理 W");
  for (int row = 0; row < 4; ++row) cells.setItem(row, 0, new QStandardItem(text));
  QFont bold = grid.font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 6);
  cells.item(1, 0)->setFont(bold);
  cells.item(2, 0)->setCheckable(true);
  cells.item(2, 0)->setCheckState(Qt::Checked);
  cells.item(3, 0)->setSizeHint(QSize(500, 20));
  grid.setModel(&cells);
  struct MeasuringTable : QTableView {
    using QTableView::sizeHintForColumn;
  } alone;  // Qt's own measure, cell by cell
  alone.setFont(grid.font());
  alone.setShowGrid(grid.showGrid());
  alone.setModel(&cells);
  for (const int shown : {1, 2, 3}) {
    for (int row = 0; row < 4; ++row) grid.setRowHidden(row, row != shown && row != 0);
    for (int row = 0; row < 4; ++row) alone.setRowHidden(row, row != shown && row != 0);
    EXPECT_EQ(grid.sizeHintForColumn(0), alone.sizeHintForColumn(0)) << "row " << shown;
  }
}

TEST_F(DataGridColumnsTest, PickListEditorOffersTheItems) {
  const QStringList items = {QStringLiteral("台式机"), QStringLiteral("笔记本")};
  struct Case {
    PickListEntry entry;
    QString typed;
    QString stored;
  };
  for (const Case& c :
       {Case{PickListEntry::FreeText, QStringLiteral("服务器"), QStringLiteral("服务器")},
        Case{PickListEntry::ItemsOnly, QStringLiteral("笔记本"), QStringLiteral("笔记本")}}) {
    grid.setPickList(kModel, items, c.entry);
    grid.setCurrentIndex(model.index(0, kModel));
    grid.edit(model.index(0, kModel));
    auto* editor = grid.viewport()->findChild<QComboBox*>(QStringLiteral("pickList"));
    ASSERT_NE(editor, nullptr);
    QStringList offered;
    for (int i = 0; i < editor->count(); ++i) offered << editor->itemText(i);
    EXPECT_EQ(offered, items);
    EXPECT_EQ(editor->isEditable(), c.entry == PickListEntry::FreeText);
    editor->setCurrentText(c.typed);
    grid.setCurrentIndex(model.index(1, kModel));  // leaving the cell stores the choice
    EXPECT_EQ(model.index(0, kModel).data().toString(), c.stored);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
  }
}

TEST_F(DataGridColumnsTest, ReadOnlyColumnRefusesEditsAndIsDrawnSilver) {
  grid.setColumnAccess(kPrice, ColumnAccess::ReadOnly);
  grid.setCurrentIndex(model.index(0, kPrice));
  QTest::keyClick(grid.viewport(), Qt::Key_F2);
  EXPECT_FALSE(editing());
  grid.edit(model.index(0, kPrice));
  EXPECT_FALSE(editing());
  doubleClick(grid, cellCentre(1, kPrice));
  EXPECT_FALSE(editing());

  grid.setCurrentIndex(model.index(0, kName));
  grid.edit(model.index(0, kName));
  EXPECT_TRUE(editing()) << "other columns still edit";
  grid.setCurrentIndex(model.index(0, kModel));

  EXPECT_EQ(cellBackground(2, kPrice), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_NE(cellBackground(2, kName), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(DataGridColumnsTest, AlternateRowsTakeTheirColourUnderReadOnlySilver) {
  const QColor alternate(0xC4, 0xC4, 0xFF);
  const QColor plain = cellBackground(1, kName);
  grid.setAlternateRowColor(alternate);
  grid.setColumnAccess(kPrice, ColumnAccess::ReadOnly);
  EXPECT_EQ(cellBackground(2, kName), alternate) << "the third record";
  EXPECT_EQ(cellBackground(1, kName), plain);
  EXPECT_EQ(cellBackground(2, kPrice), DataGrid::readOnlyColor());
  grid.setAlternateRowColor(QColor());
  EXPECT_EQ(cellBackground(2, kName), plain);
}

TEST_F(DataGridColumnsTest, GridLinesAreDrawnAsChosen) {
  QStyleOption styleOption;
  styleOption.initFrom(&grid);
  const QColor lineColor = QColor::fromRgba(static_cast<QRgb>(
      grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &styleOption, &grid)));
  // The last pixel row and column of a cell, where the lines run.
  const int right = grid.columnViewportPosition(kName) + grid.columnWidth(kName) - 1;
  const int bottom = grid.rowViewportPosition(2) + grid.rowHeight(2) - 1;
  struct Case {
    qor::ui::GridLines lines;
    bool horizontal;
    bool vertical;
  };
  for (const Case& c : {Case{qor::ui::GridLines::Both, true, true},
                        Case{qor::ui::GridLines::Horizontal, true, false},
                        Case{qor::ui::GridLines::Vertical, false, true},
                        Case{qor::ui::GridLines::None, false, false}}) {
    grid.setGridLines(c.lines);
    const QImage drawn = grid.viewport()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(right - 3, bottom) == lineColor, c.horizontal)
        << static_cast<int>(c.lines);
    EXPECT_EQ(drawn.pixelColor(right, bottom - 3) == lineColor, c.vertical)
        << static_cast<int>(c.lines);
  }
}

TEST_F(DataGridColumnsTest, LinkClickIsReportedInsteadOfEditing) {
  grid.setLinkColumn(kName);
  QSignalSpy links(&grid, &DataGrid::linkActivated);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, kName));
  ASSERT_EQ(links.count(), 1);
  EXPECT_EQ(links.at(0), QVariantList({1, kName}));
  doubleClick(grid, cellCentre(1, kName));
  EXPECT_FALSE(editing());

  doubleClick(grid, cellCentre(1, kModel));
  EXPECT_TRUE(editing()) << "a plain column edits on a double click";
  EXPECT_EQ(links.count(), 2) << "only the link's own clicks";
}

TEST_F(DataGridColumnsTest, SortingTitlesCycleTheirMarkerAndCtrlClickClearsIt) {
  grid.setTitleButton(kName, TitleButton::Sort);
  grid.setTitleButton(kPrice, TitleButton::Sort);
  QSignalSpy sorts(&grid, &DataGrid::sortRequested);
  QSignalSpy cleared(&grid, &DataGrid::sortCleared);

  clickTitle(kName);
  EXPECT_EQ(grid.sortMarker(kName), SortMarker::Ascending);
  clickTitle(kName);
  EXPECT_EQ(grid.sortMarker(kName), SortMarker::Descending);
  clickTitle(kPrice);
  EXPECT_EQ(grid.sortMarker(kName), SortMarker::None) << "one marked column";
  EXPECT_EQ(grid.sortMarker(kPrice), SortMarker::Ascending);
  clickTitle(kModel);
  EXPECT_EQ(grid.sortMarker(kPrice), SortMarker::Ascending) << "no title button";
  ASSERT_EQ(sorts.count(), 3);
  EXPECT_EQ(sorts.at(0), QVariantList({kName, QVariant::fromValue(Qt::AscendingOrder)}));
  EXPECT_EQ(sorts.at(1), QVariantList({kName, QVariant::fromValue(Qt::DescendingOrder)}));
  EXPECT_EQ(sorts.at(2), QVariantList({kPrice, QVariant::fromValue(Qt::AscendingOrder)}));

  clickTitle(kPrice, Qt::ControlModifier);
  EXPECT_EQ(grid.sortMarker(kPrice), SortMarker::None);
  ASSERT_EQ(cleared.count(), 1);
  EXPECT_EQ(cleared.at(0).at(0).toInt(), kPrice);
  EXPECT_EQ(sorts.count(), 3);
}

// Pictures and attachments come from a Recordset: a picture field and a document stored
// with its extension in a companion field.
class DataGridPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec(
        "create table staff (id int, photo image, doc blob, dockzm "
        "varchar(10))");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(&buffer, "PNG");
    db.exec("insert into staff values (1, :photo, :doc, '.doc')",
            {{"photo", png}, {"doc", QByteArray("text")}});
    db.exec("insert into staff values (2, null, :doc, '.JPG')", {{"doc", png}});
    db.exec("insert into staff values (3, :photo, null, null)", {{"photo", QByteArray("x")}});
    records->setSql("select id, photo, doc, dockzm from staff order by id");
    records->open();
    records->field(records->fieldIndex("dockzm")).visible = false;
    model = std::make_unique<qor::data::RecordsetModel>(records);
  }

  qor::test::SqliteLibrary library;
  qor::data::Connection& db = library.db;
  std::shared_ptr<qor::data::Recordset> records = std::make_shared<qor::data::Recordset>(db);
  std::unique_ptr<qor::data::RecordsetModel> model;
  DataGrid grid;
};

TEST_F(DataGridPictureTest, PictureAndAttachmentCellsShowTheirValueAndAskOnDoubleClick) {
  constexpr int kPhoto = 1, kDoc = 2;
  ASSERT_EQ(records->fieldIndex("doc"), kDoc);
  grid.setModel(model.get());
  grid.setAttachmentColumn(kDoc, QStringLiteral("dockzm"));
  grid.resize(400, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  EXPECT_EQ(grid.cellKind(kPhoto), CellKind::Picture) << "from the field's kind";
  EXPECT_EQ(grid.cellKind(0), CellKind::Text);

  auto* delegate = qobject_cast<qor::ui::GridCellDelegate*>(grid.itemDelegate());
  ASSERT_NE(delegate, nullptr);
  const auto shown = [&](int row, int column) {
    return delegate->shownText(model->index(row, column));
  };
  EXPECT_EQ(shown(1, kPhoto), QString());
  EXPECT_EQ(shown(2, kPhoto), QStringLiteral("包含附件,双击打开!")) << "not an image";
  EXPECT_EQ(shown(0, kDoc), QStringLiteral("包含附件:(.doc)"));
  EXPECT_EQ(shown(2, kDoc), QStringLiteral("无附件"));

  // The red picture fills its cell, in the picture column and as a .JPG attachment.
  const QImage drawn = grid.viewport()->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(grid.visualRect(model->index(0, kPhoto)).center()), QColor(Qt::red));
  EXPECT_EQ(drawn.pixelColor(grid.visualRect(model->index(1, kDoc)).center()), QColor(Qt::red));

  QSignalSpy pictures(&grid, &DataGrid::pictureRequested);
  QSignalSpy attachments(&grid, &DataGrid::attachmentRequested);
  doubleClick(grid, grid.visualRect(model->index(2, kPhoto)).center());
  doubleClick(grid, grid.visualRect(model->index(0, kDoc)).center());
  EXPECT_FALSE(isEditing(grid));
  ASSERT_EQ(pictures.count(), 1);
  EXPECT_EQ(pictures.at(0), QVariantList({2, kPhoto}));
  ASSERT_EQ(attachments.count(), 1);
  EXPECT_EQ(attachments.at(0), QVariantList({0, kDoc}));
}

}  // namespace
