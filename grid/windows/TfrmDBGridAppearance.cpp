// How a grid window looks: the fonts of titles and cells, grid lines, alternate row colours,
// where Enter moves, the skins and the texts printed around the grid.
#include <QAction>
#include <QHeaderView>

#include "grid/windows/GridFonts.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "grid/windows/TfrmFont.h"
#include "grid/windows/TfrmPrintSet.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WindowsColors.h"

namespace qor::grid {
namespace {

// Rows with an odd record number are drawn in this colour (a Windows colour value).
constexpr settings::WindowsColor kAlternateRowColor(16762052);

// Both and None leave the style sheet empty, so Qt's own grid lines apply: shown for Both, hidden
// for None. Horizontal and Vertical keep showGrid on but make Qt's lines transparent. Each item
// then draws one gray border instead, at the bottom for Horizontal and on the right for Vertical.
void setGridLines(ui::DataGrid& grid, GridLines lines) {
  grid.setShowGrid(lines != GridLines::None);
  grid.setStyleSheet(lines == GridLines::Horizontal
                         ? QStringLiteral("QTableView { gridline-color: transparent; }"
                                          "QTableView::item { border-bottom: 1px solid gray; }")
                     : lines == GridLines::Vertical
                         ? QStringLiteral("QTableView { gridline-color: transparent; }"
                                          "QTableView::item { border-right: 1px solid gray; }")
                         : QString());
}

// Qt draws the alternate colour on even rows counted from 0, the rows with an even record
// number; the base colour goes to the odd record numbers instead.
void showAlternateRows(ui::DataGrid& grid, const QPalette& window, bool alternate) {
  // The grid's current palette is the starting point, so the text colour set by applyFonts is
  // kept.
  QPalette colours = grid.palette();
  if (alternate) {
    // AlternateBase takes the window's ordinary base colour and Base takes kAlternateRowColor;
    // this swap is what puts the special colour on odd record numbers.
    colours.setColor(QPalette::AlternateBase, window.color(QPalette::Base));
    colours.setColor(QPalette::Base, ui::toQColor(kAlternateRowColor));
  } else {
    // Turning alternation off puts the window's base colour back on Base, undoing the swap made
    // when it was on.
    colours.setColor(QPalette::Base, window.color(QPalette::Base));
  }
  grid.setPalette(colours);
  grid.setAlternatingRowColors(alternate);
  // The viewport is repainted at once so the new colours show without waiting for another paint
  // event.
  grid.viewport()->update();
}

}  // namespace

// The fonts are read from the settings section named by the application title. The cell font and
// Text colour go to the grid, and the title font and ButtonText colour go to the horizontal
// header. These are the same roles that chooseFont reads back as the dialog's starting values.
void TfrmDBGrid::applyFonts() {
  const GridFonts fonts = readGridFonts(*d_->context.settings, d_->app.title, palette());
  ui::DataGrid& grid = *d_->grid;
  grid.setFont(fonts.cells.font);
  // Only the Text role of a copy of the palette is changed, so the other roles, such as the
  // alternate row colours, stay as they were.
  QPalette cells = grid.palette();
  cells.setColor(QPalette::Text, fonts.cells.color);
  grid.setPalette(cells);
  grid.horizontalHeader()->setFont(fonts.titles.font);
  QPalette titles = grid.horizontalHeader()->palette();
  titles.setColor(QPalette::ButtonText, fonts.titles.color);
  grid.horizontalHeader()->setPalette(titles);
}

// The widget being styled (header or grid) supplies the font and colour the dialog starts from.
// Only when chooseGridFont returns true is applyFonts run, and it re-reads the settings. The grid
// therefore shows what readGridFonts then returns.
void TfrmDBGrid::chooseFont(GridFontPart part) {
  const bool title = part == GridFontPart::Title;
  // The cast gives both branches of the conditional the common type const QWidget&, since the
  // header and the grid are different classes.
  const QWidget& shown =
      title ? static_cast<const QWidget&>(*d_->grid->horizontalHeader()) : *d_->grid;
  const QColor color = shown.palette().color(title ? QPalette::ButtonText : QPalette::Text);
  if (chooseGridFont(*d_->context.settings, d_->app.title, part, shown.font(), color, this))
    applyFonts();
}

// Every command built by setting goes into the "表设置" menu at the given order. The skin choices are
// then moved to its "界面" submenu, and PrintSet to the "打印" menu.
void TfrmDBGrid::registerAppearanceCommands() {
  GridCommands& commands = d_->commands;
  const auto setting = [](const char* name, const QString& caption, int order,
                          std::function<void()> run) {
    GridCommand command = gridCommand(QLatin1String(name), caption, std::move(run));
    command.menu = MenuPlace{QStringLiteral("表设置"), order};
    return command;
  };
  // The action is looked up by name when the command runs, so its checked state already reflects
  // the click that triggered it.
  const auto ticked = [this](const char* name) {
    return d_->commands.action(QLatin1String(name))->isChecked();
  };
  commands.add(setting("TitleFont", QStringLiteral("标题设置..."), 10,
                       [this] { chooseFont(GridFontPart::Title); }));
  commands.add(setting("ContentFont", QStringLiteral("内容设置..."), 20,
                       [this] { chooseFont(GridFontPart::Cells); }));

  // mnuEnter starts ticked, so Enter moves to the next column; unticking it makes Enter move to
  // the next record.
  GridCommand enter = setting("mnuEnter", QStringLiteral("回车方式"), 40, [this, ticked] {
    d_->enterMoves = ticked("mnuEnter") ? EnterMoves::NextColumn : EnterMoves::NextRecord;
  });
  enter.menu->separatorBefore = true;
  enter.checkable = true;
  enter.checked = true;
  commands.add(enter);
  // The lambda captures setting and commands by reference; it is only called on the next lines,
  // while both still exist.
  const auto lines = [&](const char* name, const QString& caption, int order, GridLines kind) {
    GridCommand command =
        setting(name, caption, order, [this, kind] { setGridLines(*d_->grid, kind); });
    command.checkable = true;
    // Only the Both command starts ticked, and all four share the exclusive group "gridLines".
    command.checked = kind == GridLines::Both;
    command.exclusiveGroup = QStringLiteral("gridLines");
    commands.add(command);
  };
  lines("N3", QStringLiteral("水平/垂直网格线"), 50, GridLines::Both);
  lines("N12", QStringLiteral("水平网格线"), 60, GridLines::Horizontal);
  lines("N13", QStringLiteral("垂直网格线"), 70, GridLines::Vertical);
  lines("N20", QStringLiteral("空网格线"), 80, GridLines::None);
  // The window's palette, not the grid's, is passed, so the base colour restored or swapped is
  // always the window's own.
  GridCommand alternate = setting("SetGrid5", QStringLiteral("间隔行背景颜色"), 90, [this, ticked] {
    showAlternateRows(*d_->grid, palette(), ticked("SetGrid5"));
  });
  alternate.checkable = true;
  commands.add(alternate);

  const QString skins = QStringLiteral("表设置/界面");
  commands.addMenu(skins, 100);
  const QStringList skinNames{QStringLiteral("海洋蓝色"), QStringLiteral("银色XP"),
                              QStringLiteral("橄榄绿XP"), QStringLiteral("苹果水晶")};
  // Each skin's index in skinNames serves as its menu order and is the value passed to applySkin.
  // Nothing happens when the host supplies no applySkin.
  for (int skin = 0; skin < skinNames.size(); ++skin) {
    GridCommand choice = setting("", skinNames[skin], skin, [this, skin] {
      if (d_->host.applySkin) d_->host.applySkin(skin);
    });
    // The name is set afterwards because setting only takes a const char*, and this one is built
    // from the index, e.g. "skin2".
    choice.name = QStringLiteral("skin") + QString::number(skin);
    choice.menu->menu = skins;
    commands.add(choice);
  }

  // The print texts are edited in place; the command sits at order 10 of the "打印" menu.
  GridCommand printSet = setting("PrintSet", QStringLiteral("打印设置..."), 10, [this] {
    editGridPrintTexts(d_->printTexts, *d_->context.prompter, this);
  });
  printSet.menu->menu = QStringLiteral("打印");
  commands.add(printSet);
}

}  // namespace qor::grid
