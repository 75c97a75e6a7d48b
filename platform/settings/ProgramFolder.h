#pragma once

#include <QString>

namespace qor::settings {

// The folder of the running program, or the folder named by QOR_HOME when that is set;
// the settings file and the stand-in registry live there.
QString programFolder();

QString settingsFilePath(const QString& folder);  // "qor2000.ini"
QString registryFilePath(const QString& folder);  // "registry.ini"

}  // namespace qor::settings
