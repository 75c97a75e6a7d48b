#include "grid/windows/GroupPanel.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "grid/windows/FindBar.h"
#include "platform/settings/IniFile.h"

namespace qor::grid {

bool editGroupSettings(settings::IniFile& settings, const QString& appTitle,
                       const QList<OfferedField>& fields, QWidget* parent) {
  const QStringList keys{QStringLiteral("ClassField"), QStringLiteral("ClassField1"),
                         QStringLiteral("ClassField2")};
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PanelGroupSet"));
  dialog.setWindowTitle(QStringLiteral("分组显示"));
  dialog.setToolTip(QStringLiteral("点击拖 动"));
  auto* form = new QFormLayout(&dialog);
  QList<QComboBox*> levels;
  const QStringList labels{QStringLiteral("一级分组："), QStringLiteral("二级分组："),
                           QStringLiteral("三级分组：")};
  for (int level = 0; level < keys.size(); ++level) {
    auto* box = new QComboBox(&dialog);
    box->setObjectName(QStringLiteral("group") + QString::number(level + 1));
    box->addItem(QString());
    for (const OfferedField& field : fields) box->addItem(field.caption);
    box->setCurrentIndex(std::max(0, box->findText(settings.readString(appTitle, keys[level]))));
    form->addRow(labels[level], box);
    levels << box;
  }
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  settings.writeBool(appTitle, QStringLiteral("ClassDisplay"), true);
  if (dialog.exec() != QDialog::Accepted) return false;

  QStringList chosen;
  for (const QComboBox* box : levels) {
    const QString caption = box->currentText();
    settings.writeString(appTitle, keys[chosen.size()],
                         chosen.contains(caption) ? QString() : caption);
    chosen << caption;
  }
  return true;
}

}  // namespace qor::grid
