#pragma once

#include "support/ModalDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "support/Child.h"
#include "support/DictionaryFixture.h"

namespace qor::test {

// A fresh library on each engine with the helpers the user-management tests share.
class UsersTest : public DictionaryTest {
 protected:
  // A usys_Users row; returns its id.
  int addUserRow(const QString& name, const QString& level, const QString& descrip,
                 const QString& group = {}, const QString& pwd = {}) {
    dict->insertRow(
        "usys_Users",
        {{"uid", name}, {"ulevel", level}, {"descrip", descrip}, {"ugroup", group}, {"pwd", pwd}});
    return db().scalar("select max(id) from usys_users").toInt();
  }
  QVariant userValue(const QString& column, const QString& name) {
    return db().scalar("select " + column + " from usys_users where uid=:u", {{"u", name}});
  }
  int count(const QString& sql, const data::Params& params = {}) {
    return db().scalar(sql, params).toInt();
  }
};

}  // namespace qor::test
