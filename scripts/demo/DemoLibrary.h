#pragma once

#include <QList>
#include <QString>

namespace qor::data {
class Connection;
}
namespace qor::settings {
class IniFile;
}

namespace qor::demo {

struct Equipment;

// The title of the office-equipment register, as library title and window caption.
inline const QString kRegisterTitle = QStringLiteral("办公设备管理系统");
inline const QString kLibraryFileName = QStringLiteral("办公设备.qor");

// Builds the demo library at `path`: the metadata tables, the register table 设备管理 with
// `rows` generated items, a directory with the grid application "设备管理" and the
// dictionary captions and value lists of its columns, and the samples of the built-in
// modules (CollaborationSamples.h). The library is built under a temporary name in the same
// folder and renamed to `path` only when complete, so a failed or interrupted run leaves no
// library there; an existing file at `path` is never replaced. Throws the data layer's error.
void createDemoLibrary(const QString& path, const QString& password, int rows);
// The same with the given register items.
void createDemoLibrary(const QString& path, const QString& password, const QList<Equipment>& items);

// The same on an open connection to an empty database (a server library).
void buildDemoLibrary(data::Connection& connection, const QList<Equipment>& items);

// The settings of the register: its caption and admin as the user offered at login.
void writeDemoSettings(settings::IniFile& ini);

}  // namespace qor::demo
