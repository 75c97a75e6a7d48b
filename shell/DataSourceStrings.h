#pragma once

#include <QString>

namespace qor::shell {

// The sources the "打开" dialog offers, by the index of its file filter.
enum class OpenedSource { Library = 1, Access, DBase, FoxPro, Paradox, Excel, FileDsn };

// The filter of the "打开" dialog, in the order of OpenedSource.
QString openDialogFilter();

// The connection string of a data source chosen in the "打开" dialog (not the library
// file, which has its own); `password` is the typed Access password. For Paradox the
// "ProdoxDBFile" data source must be registered over the file's folder first.
QString dataSourceConnectionString(OpenedSource source, const QString& path,
                                   const QString& password = {});

}  // namespace qor::shell
