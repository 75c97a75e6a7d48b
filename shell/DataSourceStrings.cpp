#include "shell/DataSourceStrings.h"

#include <QDir>
#include <QFileInfo>

namespace qor::shell {

QString openDialogFilter() {
  return QStringLiteral(
      "QOR2000库文件|*.qor|Access(*.mdb)|*.mdb|xBase(*.dbf)|*.dbf|VFoxPro(*.dbf)|*.dbf|"
      "Paradox(*.db)|*.db|Excel(*.xls)|*.xls|数据链接(*.dsn)|*.dsn");
}

QString dataSourceConnectionString(OpenedSource source, const QString& path,
                                   const QString& password) {
  const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
  switch (source) {
    case OpenedSource::Access:
      return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
             QStringLiteral(";Persist Security Info=False;Jet OLEDB:Database Password=") +
             password;
    case OpenedSource::DBase:
      return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended "
                            "Properties=[CollatingSequence=ASCII;DBQ=") +
             folder + QStringLiteral(";DefaultDir=") + folder +
             QStringLiteral(";Deleted=0;Driver={Microsoft dBase Driver (*.dbf)};FIL=dBase 5.0;]");
    case OpenedSource::FoxPro:
      return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended "
                            "Properties=Driver={Microsoft Visual FoxPro Driver};UID=;SourceDB=") +
             folder +
             QStringLiteral(";SourceType=DBF;Exclusive=No;BackgroundFetch=Yes;Collate=Machine;"
                            "Null=Yes;Deleted=Yes;");
    case OpenedSource::Paradox:
      return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=ProdoxDBFile");
    case OpenedSource::Excel:
      return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                            "Extended Properties=Excel 8.0 ;Data Source=") +
             path;
    case OpenedSource::FileDsn:
      return QStringLiteral("filedsn=") + path;
    case OpenedSource::Library:
      break;
  }
  return {};
}

}  // namespace qor::shell
