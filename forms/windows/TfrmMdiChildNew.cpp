/*
 * Builds a data form in a fixed order in the constructor: department restriction, record set
 * (opened here or borrowed), record rules, stored options and layout, rights, window, pages,
 * geometry. Any failing step ends construction early with ready_ still false, which callers read
 * through isReady() and which lets closing skip every prompt. records_ points either at
 * ownRecords_ or at a caller's record set that this form does not own. Button handlers go through
 * run(), so database failures are shown in a message box rather than thrown out of the click.
 */
#include "forms/windows/TfrmMdiChildNew.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dictionary/CaptionServices.h"
#include "core/library/AppContext.h"
#include "forms/CalculatedFieldPlan.h"
#include "forms/FormLayout.h"
#include "forms/FormWindowGeometry.h"
#include "forms/TextMeasure.h"
#include "forms/windows/FieldBehaviours.h"
#include "forms/windows/FormCalculatedFields.h"
#include "forms/windows/FormControlFactory.h"
#include "forms/windows/FormFields.h"
#include "forms/windows/FormQueryPanel.h"
#include "forms/windows/FormRecords.h"
#include "forms/windows/FormWindowOptions.h"
#include "forms/windows/TypingShortcuts.h"
#include "grid/RecordRules.h"
#include "grid/windows/QueryPanel.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordBinder.h"
#include "platform/ui/RecordNavigator.h"
#include "users/AppRights.h"

namespace qor::forms {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kDeleteQuestion = QStringLiteral("确定要删除这条数据吗?");

// The window's size before the layout's bounds apply.
constexpr QSize kDefaultSize(800, 600);

}  // namespace

TfrmMdiChildNew::TfrmMdiChildNew(core::AppContext& context, const QString& table,
                                 const QString& caption, const QString& mode, const QString& filter,
                                 data::Recordset* sourceRecords, QWidget* parent)
    : QDialog(parent), context_(context), table_(table), mode_(mode) {
  setObjectName(QStringLiteral("frmMdiChildNew"));
  setWindowTitle(caption);
  resize(kDefaultSize);
  // Only a resource library has a dictionary: the restriction, the stored options and the stored
  // layout are read from the database only then.
  const bool resource = !context_.state.bareLibrary;
  // Without knowing the user's department restriction the form shows no records at all.
  if (resource && !ui::runCommand(*context_.prompter, caption, [&] {
        restriction_ = core::departmentRestriction(*context_.connection, context_.user, table_,
                                                   context_.app.deptField);
      }))
    return;
  // openRecords shows its own failure, apart from a lost connection, which it rethrows.
  if (!openRecords(filter, sourceRecords)) return;
  ready_ = ui::runCommand(*context_.prompter, caption, [&] {
    attachRecordRules(filter);
    FormWindowOptions options;
    if (resource) options = readFormWindowOptions(*context_.connection, context_.app.number);
    // A form just made by the new-form wizard under this caption takes the wizard's top margin and
    // label width over the stored options.
    if (context_.newForm && context_.newForm->title == caption)
      options.form.wizardStart =
          WizardStart{context_.newForm->topMargin, context_.newForm->labelColumnWidth};
    const FormLayout layout =
        resource ? FormLayout::load(*context_.connection, context_.app.number, table_)
                 : FormLayout(QString(), context_.app.number, table_);
    // Must come before buildPages, since isOwner_ and mayUpdate_ decide the flags passed to
    // formFields.
    readUpdateRight();
    buildWindow(options);
    buildPages(options, layout);
    // Starts from the position and size the window has now, which is kDefaultSize unless building
    // changed it.
    applyGeometry(layout);
    // Needs controls_ filled by buildPages, since without the update and add rights it makes the
    // controls read-only.
    applyRights();
  });
  if (!ready_) return;
  // The shortcuts, signal hooks and start mode are only set up on a form that was fully built.
  addTypingShortcuts(*this, context_.user.userName);
  watchRecords();
  applyMode();
}

TfrmMdiChildNew::~TfrmMdiChildNew() {
  // The controls and their bindings go before the record set they watch.
  delete binder_;
  // Left to the QWidget base, the child widgets would be deleted only after the members,
  // ownRecords_ and rules_ among them, are already destroyed.
  delete pageControl_;
}

bool TfrmMdiChildNew::openRecords(const QString& filter, data::Recordset* sourceRecords) {
  // A borrowed record set gets neither rules nor a delete confirmation here, and is not deleted
  // with the form.
  if (sourceRecords) {
    records_ = sourceRecords;
    return true;
  }
  try {
    ownRecords_ =
        openFormRecords(*context_.connection, table_, context_.app.fieldList, restriction_, filter);
  } catch (const data::DataError& error) {
    // A lost connection goes on to the caller; any other data error is shown with its message and
    // the form is not built.
    if (error.is(data::DataErrorKind::ConnectionLost)) throw;
    context_.prompter->message(kCaption,
                               QStringLiteral("打开数据表") + table_ + QStringLiteral("错误!"),
                               ui::Icon::Warning, ui::Button::Ok, error.message());
    return false;
  }
  records_ = ownRecords_.get();
  // A grid window's record set already asks before a delete.
  records_->setBeforeDelete(
      [this] { return context_.prompter->confirm(kCaption, kDeleteQuestion); });
  return true;
}

void TfrmMdiChildNew::attachRecordRules(const QString& filter) {
  // A grid window's record set keeps the grid's own rules.
  if (!ownRecords_) return;
  rules_ =
      std::make_unique<grid::RecordRules>(*context_.connection, *context_.prompter, context_.user);
  grid::RecordRulesSetup setup;
  setup.table = table_;
  setup.appTitle = windowTitle();
  setup.deptField = context_.app.deptField;
  setup.restriction = restriction_;
  setup.postStatement = context_.app.postStatement;
  setup.postMessage = context_.app.postMessage;
  // The trimmed filter is what the rules treat as the records' base filter.
  setup.baseFilter = filter.trimmed();
  setup.window = grid::RulesWindow::DataForm;
  // In a bare library the rules read no dictionary.
  rules_->attach(*ownRecords_, setup,
                 context_.state.bareLibrary ? grid::RecordRules::Dictionary::None
                                            : grid::RecordRules::Dictionary::Read);
}

void TfrmMdiChildNew::buildWindow(const FormWindowOptions& options) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  toolBar_ = buildToolBar();
  // The upper tool bar is built in every case and only hidden, so that updateButtons and
  // applyRights can use its buttons.
  toolBar_->setVisible(options.showsUpperToolBar());
  pageControl_ = new QTabWidget(this);
  pageControl_->setObjectName(QStringLiteral("PageControl2"));
  // An empty addName leaves the right bar with just 确认 and 取消.
  rightBar_ = buildConfirmBar(QStringLiteral("ToolBarRight"), {}, new QVBoxLayout);
  rightBar_->setVisible(options.showsRightBar());
  auto* pagesRow = new QHBoxLayout;
  pagesRow->addWidget(pageControl_, 1);
  pagesRow->addWidget(rightBar_);
  // The order from top: tool bar (unless at the bottom), pages beside the right bar, navigator,
  // tool bar (if at the bottom), bottom bar, status bar.
  if (!options.upperToolBarAtBottom()) layout_->addWidget(toolBar_);
  layout_->addLayout(pagesRow, 1);
  if (options.navigator) {
    auto* navigator = new ui::RecordNavigator(*context_.prompter, windowTitle(), this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setRecordset(records_);
    layout_->addWidget(navigator);
  }
  if (options.upperToolBarAtBottom()) layout_->addWidget(toolBar_);
  if (options.showsBottomBar()) {
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    layout_->addWidget(buildConfirmBar(QStringLiteral("ToolBarbottom"),
                                       QStringLiteral("ToolBarbottomAdd"), bottomRow));
  }
  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(QStringLiteral("StatusBar1"));
  recordCount_ = new QLabel(statusBar);
  recordCount_->setObjectName(QStringLiteral("StatusPanel1"));
  statusBar->addWidget(recordCount_);
  layout_->addWidget(statusBar);
  // Runs last because a fixed-size style sets the size constraint on layout_, which must exist by
  // then.
  applyWindowStyle(options.windowStyle);
}

QToolButton* TfrmMdiChildNew::addButton(QWidget* bar, const QString& name, const QString& caption,
                                        const std::function<void()>& action) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setText(caption);
  button->setAutoRaise(true);
  bar->layout()->addWidget(button);
  // With this form as the context, the connection goes when the form is destroyed.
  connect(button, &QToolButton::clicked, this, action);
  return button;
}

QWidget* TfrmMdiChildNew::buildToolBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("CoolBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  // Turns a Recordset member function into a click handler run through run(): &Recordset::next
  // gives a handler that calls records_->next() and shows any failure.
  const auto onRecords = [this](void (data::Recordset::*action)()) {
    return [this, action] { run([action](data::Recordset& records) { (records.*action)(); }); };
  };
  btnAdd_ =
      addButton(bar, QStringLiteral("btnAdd"), QStringLiteral("添加"), [this] { addClick(); });
  btnEdit_ =
      addButton(bar, QStringLiteral("btnEdit"), QStringLiteral("修改"), [this] { editClick(); });
  btnDelete_ = addButton(bar, QStringLiteral("btnDelete"), QStringLiteral("删除"),
                         [this] { deleteClick(); });
  btnCancel_ = addButton(bar, QStringLiteral("btnCancel"), QStringLiteral("取消"),
                         onRecords(&data::Recordset::cancel));
  btnSave_ = addButton(bar, QStringLiteral("btnSave"), QStringLiteral("保存"),
                       onRecords(&data::Recordset::post));
  addButton(bar, QStringLiteral("btnFirst"), QStringLiteral("首记录"),
            onRecords(&data::Recordset::first));
  addButton(bar, QStringLiteral("btnPrior"), QStringLiteral("上一条"),
            onRecords(&data::Recordset::prior));
  addButton(bar, QStringLiteral("btnNext"), QStringLiteral("下一条"),
            onRecords(&data::Recordset::next));
  addButton(bar, QStringLiteral("btnLast"), QStringLiteral("末记录"),
            onRecords(&data::Recordset::last));
  addButton(bar, QStringLiteral("btnRefresh"), QStringLiteral("刷新"),
            onRecords(&data::Recordset::requery));
  addButton(bar, QStringLiteral("ToolButton7"), QStringLiteral("查询"), [this] { queryClick(); });
  addButton(bar, QStringLiteral("btnClose"), QStringLiteral("关闭"), [this] { close(); });
  row->addStretch();
  return bar;
}

QWidget* TfrmMdiChildNew::buildConfirmBar(const QString& name, const QString& addName,
                                          QBoxLayout* layout) {
  auto* bar = new QWidget(this);
  bar->setObjectName(name);
  bar->setLayout(layout);
  layout->setContentsMargins(2, 2, 2, 2);
  if (!addName.isEmpty()) addButton(bar, addName, QStringLiteral("添加"), [this] { addClick(); });
  // Every confirm bar's 确认 is collected so that display mode can disable them all.
  okButtons_.append(addButton(bar, name + QStringLiteral("Ok"), QStringLiteral("确认"),
                              [this] { confirmClick(); }));
  addButton(bar, name + QStringLiteral("Cancel"), QStringLiteral("取消"),
            [this] { cancelAndCloseClick(); });
  // In the vertical right bar the stretch keeps the buttons at the top; the horizontal bottom row
  // got its stretch before them.
  if (auto* column = qobject_cast<QVBoxLayout*>(layout)) column->addStretch();
  return bar;
}

void TfrmMdiChildNew::buildPages(const FormWindowOptions& options, const FormLayout& layout) {
  const FormLookSettings look = readFormLookSettings(*context_.settings);
  const FontMeasure measure(formFont(look));
  const FormPlan plan = planForm(
      {formFields(context_, *records_, windowTitle(), {!isOwner_, !isOwner_ && mayUpdate_}),
       options.form, look, windowTitle()},
      layout, measure);
  // The binder must exist before buildFormPages, which binds the generated controls through it;
  // refresh at the end shows the current record in them.
  binder_ = new ui::RecordBinder(*records_, *context_.prompter);
  controls_ =
      buildFormPages(*pageControl_, plan, measure.font(), *binder_, *records_, *context_.prompter);
  attachFieldBehaviours(plan, controls_,
                        {*context_.connection, *context_.prompter, *records_, windowTitle(),
                         !context_.state.bareLibrary, context_.user.programFolder},
                        *pageControl_);
  new FormCalculatedFields(planCalculatedFields(layout, options.form), *pageControl_,
                           measure.font(), *records_);
  binder_->refresh();
}

void TfrmMdiChildNew::applyWindowStyle(const QString& style) {
  // Only "bsNone" drops the frame; any other style keeps it.
  if (style == QLatin1String("bsNone")) setWindowFlag(Qt::FramelessWindowHint);
  // A single or dialog border keeps the window's size.
  if (style == QLatin1String("bsSingle") || style == QLatin1String("bsDialog"))
    layout_->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmMdiChildNew::applyGeometry(const FormLayout& layout) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the available area is taken as a rectangle of the default size at the
  // origin.
  const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kDefaultSize);
  const FormWindowGeometry geometry = formWindowGeometry(layout, QRect(pos(), size()), available);
  // A maximized window ignores the computed bounds.
  if (geometry.maximized) {
    setWindowState(Qt::WindowMaximized);
    return;
  }
  move(geometry.bounds.topLeft());
  resize(geometry.bounds.size());
}

void TfrmMdiChildNew::readUpdateRight() {
  // A level 0 user and a bare library keep the defaults: owner, may update.
  if (context_.user.level == 0 || context_.state.bareLibrary) return;
  const users::UpdateRight update = users::GetUpdateRight(
      *context_.connection, context_.user, context_.app, context_.state.libraryKind());
  isOwner_ = update.isOwner;
  mayUpdate_ = update.canUpdate;
}

void TfrmMdiChildNew::applyRights() {
  // An owner keeps every button and every control editable.
  if (isOwner_) return;
  const users::AppRights rights =
      users::GetAppRights(*context_.connection, context_.user.userName, context_.app.number);
  btnAdd_->setVisible(rights.add);
  btnDelete_->setVisible(rights.remove);
  // Editing, saving and cancelling all fall under the update right.
  for (QToolButton* button : {btnEdit_, btnSave_, btnCancel_}) button->setVisible(rights.update);
  // Hidden buttons alone would leave typing into the controls to change the records.
  if (!rights.update && !rights.add)
    for (QWidget* control : controls_) makeReadOnly(*control);
}

void TfrmMdiChildNew::applyMode() {
  if (mode_ == QLatin1String("add")) {
    // The add and edit modes act as if the buttons had been clicked, focus included.
    addClick();
  } else if (mode_ == QLatin1String("edit")) {
    editClick();
  } else if (mode_ == QLatin1String("display")) {
    for (QWidget* control : controls_) makeReadOnly(*control);
    for (QToolButton* button : {btnAdd_, btnEdit_, btnDelete_, btnCancel_, btnSave_})
      button->hide();
    // With the tool bar hidden, display mode shows the right bar so that its 取消 can still close
    // the window; every 确认 is disabled.
    if (toolBar_->isHidden()) rightBar_->show();
    for (QToolButton* button : okButtons_) button->setEnabled(false);
  } else {
    // Any other mode, the empty one included, starts on the first record.
    run([](data::Recordset& records) { records.first(); });
  }
  // Set once now; from here on the signals hooked in watchRecords keep them up to date.
  updateButtons();
  showRecordCount();
}

void TfrmMdiChildNew::watchRecords() {
  const auto follow = [this] {
    updateButtons();
    showRecordCount();
  };
  // Each of these signals refreshes the button states and the count; rowsAppended does the same
  // through its own connection below.
  for (auto signal :
       {&data::Recordset::afterScroll, &data::Recordset::stateChanged, &data::Recordset::rowsReset,
        &data::Recordset::loadFinished, &data::Recordset::afterPost, &data::Recordset::afterDelete})
    connect(records_, signal, this, follow);
  connect(records_, &data::Recordset::rowsAppended, this, follow);
  // A failed load is shown under the window's title.
  connect(records_, &data::Recordset::loadFailed, this, [this](const QString& message) {
    ui::showDataFailure(*context_.prompter, windowTitle(), message);
  });
}

void TfrmMdiChildNew::updateButtons() {
  const bool editing = data::isEditing(records_->state());
  // The rows read so far tell, without waiting for the rest.
  const bool hasRecords = records_->isOpen() && records_->loadedRecordCount() > 0;
  btnDelete_->setEnabled(hasRecords);
  btnEdit_->setEnabled(hasRecords);
  btnSave_->setEnabled(editing);
  btnCancel_->setEnabled(editing);
}

void TfrmMdiChildNew::showRecordCount() {
  // While rows are still loading the count is of those read so far, e.g. 200 rows read of a larger
  // table shows 200 until loadFinished brings the full count.
  const int count = records_->isLoading() ? records_->loadedRecordCount() : records_->recordCount();
  recordCount_->setText(QStringLiteral("记录数:") + QString::number(count));
}

void TfrmMdiChildNew::focusFirstControl() {
  for (QWidget* control : controls_)
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus) {
      // The page holding the control is shown first, since a control on a hidden page cannot take
      // the focus.
      for (int page = 0; page < pageControl_->count(); ++page)
        if (pageControl_->widget(page)->isAncestorOf(control)) pageControl_->setCurrentIndex(page);
      control->setFocus();
      return;
    }
}

void TfrmMdiChildNew::run(const std::function<void(data::Recordset&)>& command) {
  ui::runCommand(*context_.prompter, windowTitle(), [this, &command] { command(*records_); });
}

void TfrmMdiChildNew::queryClick() {
  if (queryPanel_) {
    // Later clicks only toggle the existing panel's visibility.
    queryPanel_->setVisible(queryPanel_->isHidden());
    return;
  }
  const bool dictionary = !context_.state.bareLibrary;
  // Without a dictionary, a field's caption is its own name.
  const auto captionOf = [this, dictionary](const QString& field) {
    return dictionary ? core::GetFieldCaption(*context_.connection, context_.state.libraryKind(),
                                              windowTitle(), field)
                      : field;
  };
  ui::runCommand(*context_.prompter, windowTitle(), [&] {
    queryPanel_ = createQueryPanel({*context_.connection, *context_.prompter, *records_, table_,
                                    restriction_, context_.app.queryFields},
                                   captionOf, this);
  });
  // A failed creation has been shown; queryPanel_ stays null, so the next click tries again.
  if (!queryPanel_) return;
  // With the tool bar first in the layout the panel goes just below it at index 1; otherwise at
  // the very top.
  layout_->insertWidget(layout_->indexOf(toolBar_) == 0 ? 1 : 0, queryPanel_);
  queryPanel_->show();
}

void TfrmMdiChildNew::addClick() {
  run([](data::Recordset& records) { records.append(); });
  focusFirstControl();
}

void TfrmMdiChildNew::editClick() {
  run([](data::Recordset& records) {
    // With no record there is nothing to edit, and the form is left as it is.
    if (!records.isEmpty()) records.edit();
  });
  focusFirstControl();
}

void TfrmMdiChildNew::deleteClick() {
  run([](data::Recordset& records) {
    // On an empty set only a new record being inserted is removed; an own record set asks before
    // deleting, as set up in openRecords.
    if (!records.isEmpty() || records.state() == data::RecordState::Insert) records.remove();
  });
}

void TfrmMdiChildNew::confirmClick() {
  run([](data::Recordset& records) {
    if (data::isEditing(records.state())) records.post();
  });
  // close() goes through QDialog's close event to reject() and so through mayClose(); a save that
  // failed leaves the record in editing and the window open.
  if (!data::isEditing(records_->state())) close();
}

void TfrmMdiChildNew::cancelAndCloseClick() {
  run([](data::Recordset& records) { records.cancel(); });
  // Closing again passes through reject(); with the changes cancelled no save question is asked,
  // though the optional close confirmation still may be.
  close();
}

bool TfrmMdiChildNew::mayClose() {
  // A form that was never fully built closes without any question.
  if (!ready_) return true;
  if (!mayLeaveRecord()) return false;
  // The settings may ask every closing to be confirmed.
  if (context_.settings->readBool(QStringLiteral("qor2000"), QStringLiteral("CloseDataWindow"),
                                  false))
    return context_.prompter->confirm(kCaption, QStringLiteral("是否确定关闭窗体?"));
  return true;
}

bool TfrmMdiChildNew::mayLeaveRecord() {
  if (!data::isEditing(records_->state())) return true;
  const ui::Button answer = context_.prompter->message(
      kCaption, QStringLiteral("正在编辑当前的数据记录，要保存退出吗?"), ui::Icon::Question,
      ui::Button::Yes | ui::Button::No | ui::Button::Cancel);
  if (answer == ui::Button::Cancel) return false;
  if (answer == ui::Button::No) {
    // No: the changes are dropped and the window may close.
    run([](data::Recordset& records) { records.cancel(); });
    return true;
  }
  // Yes: a save that fails keeps the record in editing, so false is returned and the window stays.
  run([](data::Recordset& records) { records.post(); });
  return !data::isEditing(records_->state());
}

void TfrmMdiChildNew::reject() {
  // Only when mayClose agrees does QDialog hide the window with the Rejected result.
  if (mayClose()) QDialog::reject();
}

}  // namespace qor::forms
