#include "definition/TemplateKinds.h"

namespace qor::definition {

// The templates are filled as files (.docx/.dotx, .xlsx); the old binary formats cannot be,
// so the file dialogs offer the formats that can.
const TemplateRegistry& templateRegistry(TemplateKind kind) {
  static const TemplateRegistry word{TemplateKind::Word,
                                     QStringLiteral("模板定义--WORD模板"),
                                     QStringLiteral("usys_dotab"),
                                     QStringLiteral("usys_dotab1"),
                                     QStringLiteral("DotName"),
                                     QStringLiteral("BookMark"),
                                     QStringLiteral("书签(文字型窗体域)"),
                                     QStringLiteral("Word文档(*.docx;*.dotx)|*.docx;*.dotx")};
  static const TemplateRegistry excel{
      TemplateKind::Excel,           QStringLiteral("模板定义--EXCEL模板"),
      QStringLiteral("usys_xlstab"), QStringLiteral("usys_xlstab1"),
      QStringLiteral("xlsFileName"), QStringLiteral("col"),
      QStringLiteral("列"),          QStringLiteral("Excel文档(*.xlsx)|*.xlsx")};
  return kind == TemplateKind::Word ? word : excel;
}

}  // namespace qor::definition
