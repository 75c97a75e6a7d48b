#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qor::demo {

// One row of the office-equipment register 设备管理.
struct Equipment {
  QString code;  // 设备编号 "BG2019-0001": purchase year and running number within the year
  // 卡片编号 "K01-00001": the category's number and a running number within the category
  QString cardNumber;
  QString name;
  QString model;
  QString brand;
  QString category;
  QString department;
  QString state;
  QString place;
  QString user;  // empty for idle and scrapped items
  QDate bought;
  double price = 0;
  QString supplier;
  QDate warrantyUntil;
  QString remark;
};

// The register's columns in table order: creation type as the creation script writes
// it, dictionary type word and caption.
struct Column {
  const char* name;
  const char* type;
  const char* dictType;
  const char* caption;
};
const QList<Column>& equipmentColumns();

// The value lists of the register's classifying columns.
QStringList equipmentCategories();
QStringList equipmentDepartments();
QStringList equipmentStates();

// The models the register's items are of, each with the name, brand and category of its
// items: the look-up table of the equipment card's pick list.
struct EquipmentModel {
  QString model;
  QString name;
  QString brand;
  QString category;
};
QList<EquipmentModel> equipmentModels();

// A realistic register of `count` items; the same seed always gives the same rows, sorted
// by code.
QList<Equipment> generateEquipment(int count, quint32 seed);

}  // namespace qor::demo
