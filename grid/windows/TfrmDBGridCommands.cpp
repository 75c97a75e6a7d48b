// The tool bar, the menus and the pop-up menu of a grid window.
#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QToolBar>

#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {

QAction* TfrmDBGrid::addCommand(QMenu* menu, const QString& caption, const char* name) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QLatin1String(name));
  if (menu) menu->addAction(action);
  return action;
}

QAction* TfrmDBGrid::addNotYetCommand(QMenu* menu, const QString& caption, const char* name) {
  QAction* action = addCommand(menu, caption, name);
  connect(action, &QAction::triggered, this, [this, caption] { notYetAvailable(caption); });
  return action;
}

void TfrmDBGrid::buildCommands() {
  toolBar_ = addToolBar(QStringLiteral("ToolBar2"));
  toolBar_->setObjectName(QStringLiteral("ToolBar2"));
  const auto button = [this](QAction* action) {
    toolBar_->addAction(action);
    return action;
  };
  detail_ = button(addNotYetCommand(nullptr, QStringLiteral("详细"), "btnDetail"));
  addButton_ = button(addCommand(nullptr, QStringLiteral("添加"), "btnAdd"));
  connect(addButton_, &QAction::triggered, this, &TfrmDBGrid::btnAddClick);
  modifyButton_ = button(addCommand(nullptr, QStringLiteral("修改"), "btnModi"));
  connect(modifyButton_, &QAction::triggered, this, &TfrmDBGrid::btnModiClick);
  deleteButton_ = button(addCommand(nullptr, QStringLiteral("删除"), "btnDel"));
  connect(deleteButton_, &QAction::triggered, this, &TfrmDBGrid::deleClick);
  connect(button(addCommand(nullptr, QStringLiteral("刷新显示"), "refresh")), &QAction::triggered,
          this, &TfrmDBGrid::refreshClick);
  connect(button(addCommand(nullptr, QStringLiteral("筛选"), "ToolButton1")), &QAction::triggered, this,
          &TfrmDBGrid::ToolButton1Click);
  printButton_ = button(addNotYetCommand(nullptr, QStringLiteral("打印"), "btnPrint"));
  button(addNotYetCommand(nullptr, QStringLiteral("查询"), "btnQuery"));
  statButton_ = button(addNotYetCommand(nullptr, QStringLiteral("统计"), "btnStat"));
  connect(button(addCommand(nullptr, QStringLiteral("分组显示"), "btnGroup")), &QAction::triggered, this,
          &TfrmDBGrid::btnGroupClick);
  connect(button(addCommand(nullptr, QStringLiteral("视图"), "view")), &QAction::triggered, this,
          &TfrmDBGrid::viewClick);
  connect(button(addCommand(nullptr, QStringLiteral("关闭"), "closewindow")), &QAction::triggered,
          this, &TfrmDBGrid::closewindowClick);

  QMenuBar* menus = menuBar();
  menus->setObjectName(QStringLiteral("MainMenu21"));
  QMenu* records = menus->addMenu(QStringLiteral("记录"));
  const auto move = [this](void (data::Recordset::*step)()) {
    return [this, step] { runOnRecords([step](data::Recordset& rows) { (rows.*step)(); }); };
  };
  connect(addCommand(records, QStringLiteral("第一条"), "N82"), &QAction::triggered, this, move(&data::Recordset::first));
  connect(addCommand(records, QStringLiteral("上一条"), "N81"), &QAction::triggered, this, move(&data::Recordset::prior));
  connect(addCommand(records, QStringLiteral("下一条"), "N83"), &QAction::triggered, this, move(&data::Recordset::next));
  connect(addCommand(records, QStringLiteral("最后一条"), "N84"), &QAction::triggered, this, move(&data::Recordset::last));

  QMenu* editMenu = menus->addMenu(QStringLiteral("编辑"));
  editMode_ = addCommand(editMenu, QStringLiteral("编辑"), "EditMode");
  editMode_->setCheckable(true);
  editMode_->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
  connect(editMode_, &QAction::triggered, this, &TfrmDBGrid::EditModeClick);
  appendRecord_ = addCommand(editMenu, QStringLiteral("添加"), "add");
  appendRecord_->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  connect(appendRecord_, &QAction::triggered, this, &TfrmDBGrid::addClick);
  insertRecord_ = addCommand(editMenu, QStringLiteral("插入"), "insert");
  insertRecord_->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  connect(insertRecord_, &QAction::triggered, this, &TfrmDBGrid::insertClick);
  deleteRecord_ = addCommand(editMenu, QStringLiteral("删除"), "dele");
  connect(deleteRecord_, &QAction::triggered, this, &TfrmDBGrid::deleClick);
  deleteRecord_->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
  QMenu* copies = editMenu->addMenu(QStringLiteral("复制"));
  copyMenu_ = copies->menuAction();
  copyMenu_->setObjectName(QStringLiteral("mnuCopy"));
  connect(addCommand(copies, QStringLiteral("添加复制"), "N34"), &QAction::triggered, this,
          &TfrmDBGrid::N34Click);
  connect(addCommand(copies, QStringLiteral("插入复制"), "mnuInsertCopy"), &QAction::triggered, this,
          &TfrmDBGrid::mnuInsertCopyClick);
  QMenu* multi = editMenu->addMenu(QStringLiteral("多行操作"));
  multiRow_ = multi->menuAction();
  multiRow_->setObjectName(QStringLiteral("mnuMultRow"));
  connect(addCommand(multi, QStringLiteral("添加复制"), "mnuMultAddCopy"), &QAction::triggered, this,
          &TfrmDBGrid::mnuMultAddCopyClick);
  connect(addCommand(multi, QStringLiteral("多行删除"), "mnuMutlDelete"), &QAction::triggered, this,
          &TfrmDBGrid::mnuMutlDeleteClick);
  deleteAll_ = addCommand(editMenu, QStringLiteral("清空记录"), "DeleteAll");
  connect(deleteAll_, &QAction::triggered, this, &TfrmDBGrid::DeleteAllClick);
  connect(addCommand(editMenu, QStringLiteral("全选"), "AllRow"), &QAction::triggered, grid_,
          &QTableView::selectAll);
  QAction* locate = addCommand(editMenu, QStringLiteral("查找"), "mnuLocate");
  locate->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  connect(locate, &QAction::triggered, this, &TfrmDBGrid::locateClick);
  replace_ = addCommand(editMenu, QStringLiteral("替换"), "mnuRep");
  connect(replace_, &QAction::triggered, this, &TfrmDBGrid::mnuRepClick);
  carryMode_ = addCommand(editMenu, QStringLiteral("携带模式"), "mnucarr");
  carryMode_->setCheckable(true);
  carryMode_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
  carryMode_->setStatusTip(QStringLiteral("新添加的记录与上一条记录内容相同！"));
  carryMode_->setToolTip(carryMode_->statusTip());
  QMenu* files = editMenu->addMenu(QStringLiteral("文件操作"));
  fileMenu_ = files->menuAction();
  fileMenu_->setObjectName(QStringLiteral("mnuFile"));
  fileMenu_->setVisible(false);  // attachments and pictures are reached by clicking the cell
  connect(addCommand(files, QStringLiteral("插入文件"), "InsertOLEFile"), &QAction::triggered, this,
          &TfrmDBGrid::InsertOLEFileClick);
  connect(addCommand(files, QStringLiteral("打开文件"), "OpenOLEFile"), &QAction::triggered, this,
          &TfrmDBGrid::OpenOLEFileClick);
  connect(addCommand(files, QStringLiteral("删除文件"), "DeleteOLEFile"), &QAction::triggered, this,
          &TfrmDBGrid::DeleteOLEFileClick);
  connect(addCommand(files, QStringLiteral("插入图片"), "MenuInsertPict"), &QAction::triggered, this,
          &TfrmDBGrid::MenuInsertPictClick);
  connect(addCommand(files, QStringLiteral("清除图片"), "MenudeletePict"), &QAction::triggered, this,
          &TfrmDBGrid::MenudeletePictClick);
  buildFileCommands();

  QMenu* data = menus->addMenu(QStringLiteral("数据"));
  addNotYetCommand(data, QStringLiteral("查询项目"), "N28");
  QMenu* import = data->addMenu(QStringLiteral("导入数据"));
  importData_ = import->menuAction();
  importData_->setObjectName(QStringLiteral("mnuImport"));
  connect(addCommand(import, QStringLiteral("数据追加"), "dataAppend"), &QAction::triggered, this,
          [this] { importFile(NewRecordPlace::Append); });
  connect(addCommand(import, QStringLiteral("数据插入"), "datainsert"), &QAction::triggered, this,
          [this] { importFile(NewRecordPlace::Insert); });
  exportData_ = addNotYetCommand(data, QStringLiteral("导出数据..."), "DataExport");
  connect(addCommand(data, QStringLiteral("数据查重"), "mnuCheck"), &QAction::triggered, this,
          &TfrmDBGrid::checkDuplicatesClick);

  QMenu* setup = menus->addMenu(QStringLiteral("表设置"));
  connect(addCommand(setup, QStringLiteral("标题设置..."), "TitleFont"), &QAction::triggered, this,
          &TfrmDBGrid::TitleFontClick);
  connect(addCommand(setup, QStringLiteral("内容设置..."), "ContentFont"), &QAction::triggered, this,
          &TfrmDBGrid::ContentFontClick);
  changeTable_ = addCommand(setup, QStringLiteral("修改表结构..."), "mnuChangeTable");
  connect(changeTable_, &QAction::triggered, this, &TfrmDBGrid::changeTableClick);
  setup->addSeparator();
  enterMode_ = addCommand(setup, QStringLiteral("回车方式"), "mnuEnter");
  enterMode_->setCheckable(true);
  enterMode_->setChecked(true);
  connect(enterMode_, &QAction::triggered, this, &TfrmDBGrid::mnuEnterClick);
  auto* lineGroup = new QActionGroup(this);
  const auto lines = [&](const QString& caption, const char* name, GridLines kind) {
    QAction* action = addCommand(setup, caption, name);
    action->setCheckable(true);
    action->setChecked(kind == GridLines::Both);
    lineGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind] { setGridLines(kind); });
  };
  lines(QStringLiteral("水平/垂直网格线"), "N3", GridLines::Both);
  lines(QStringLiteral("水平网格线"), "N12", GridLines::Horizontal);
  lines(QStringLiteral("垂直网格线"), "N13", GridLines::Vertical);
  lines(QStringLiteral("空网格线"), "N20", GridLines::None);
  alternateRows_ = addCommand(setup, QStringLiteral("间隔行背景颜色"), "SetGrid5");
  alternateRows_->setCheckable(true);
  connect(alternateRows_, &QAction::triggered, this, &TfrmDBGrid::SetGrid5Click);
  QMenu* skins = setup->addMenu(QStringLiteral("界面"));
  const QStringList skinNames{QStringLiteral("海洋蓝色"), QStringLiteral("银色XP"),
                              QStringLiteral("橄榄绿XP"), QStringLiteral("苹果水晶")};
  for (int skin = 0; skin < skinNames.size(); ++skin) {
    QAction* action = addCommand(skins, skinNames[skin], "skin");
    action->setObjectName(QStringLiteral("skin") + QString::number(skin));
    connect(action, &QAction::triggered, this, [this, skin] {
      if (host_.applySkin) host_.applySkin(skin);
    });
  }

  QMenu* print = menus->addMenu(QStringLiteral("打印"));
  connect(addCommand(print, QStringLiteral("打印设置..."), "PrintSet"), &QAction::triggered, this,
          &TfrmDBGrid::PrintSetClick);
  printPreview_ = addNotYetCommand(print, QStringLiteral("打印预览"), "printview");

  auto* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("PopupMenu1"));
  deleteAllPopup_ = addCommand(popup, QStringLiteral("清空记录"), "DeleteAll2");
  connect(deleteAllPopup_, &QAction::triggered, this, &TfrmDBGrid::DeleteAllClick);
  printPreviewPopup_ = addNotYetCommand(popup, QStringLiteral("打印预览"), "printview2");
  dataExport_ = addNotYetCommand(popup, QStringLiteral("数据导出"), "DataExport2");
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup->popup(grid_->viewport()->mapToGlobal(at)); });
}

}  // namespace qor::grid
