#include "core/schema/CreationScript.h"

namespace qor::core {

namespace {

constexpr Nulls N = Nulls::Null;
constexpr Nulls R = Nulls::NotNull;
constexpr Nulls D = Nulls::Default;

QList<TableLayout> buildScript() {
  return {
      {"usys_system",
       {{"id", "int IDENTITY(1,1) PRIMARY KEY", D}, {"parent", "varchar(50)", N},
        {"child", "varchar(50)", N},               {"AppTitle", "varchar(50)", N},
        {"FirstTable", "varchar(100)", N},         {"FirstFieldlist", "Text", N},
        {"SecondTable", "varchar(100)", N},        {"SecondFieldList", "Text", N},
        {"EqualField", "varchar(40)", N},          {"FormData", "Text", N},
        {"FormData1", "Text", N},                  {"UserName", "varchar(40)", N},
        {"Passwd", "varchar(20)", N},              {"DatabasAlias", "varchar(255)", N},
        {"ServerType", "varchar(10)", N},          {"CreatePerson", "varchar(12)", N},
        {"Owner", "varchar(12)", N},               {"CreateDate", "DateTime", N},
        {"Description", "varchar(255)", N},        {"ShareFlag", "bit", N},
        {"ExeFileName", "varchar(100)", N},        {"OrderID", "integer", N},
        {"dispID", "integer", N},                  {"Flag", "varchar(1)", N},
        {"PageField", "varchar(40)", N},           {"PageCount", "integer", N},
        {"PageCaption", "text", N},                {"ShortCut", "bit", N},
        {"CountFlag", "bit", N},                   {"FormStyle", "integer", N},
        {"GroupText", "varchar(80)", N},           {"GroupRecn", "bit", N},
        {"ExtTable", "bit", N},                    {"sFilter", "varchar(60)", N},
        {"hasMenu", "char(1)", N},                 {"Toolbar", "char(1)", N},
        {"button", "text", N},                     {"Navigator", "char(1)", N},
        {"RecordHints", "char(10)", N},            {"WindowStyle", "char(10)", N},
        {"GroupCoding", "bit", N},                 {"IconIndex", "integer", N},
        {"GroupHints", "char(20)", N},             {"DDLSQL", "char(255)", N},
        {"DDLHint", "char(30)", N},                {"QueryField", "char(255)", N}}},
      // pwd holds an Argon2id hash, hence wider than the eight scrambled characters of old.
      {"usys_Users",
       {{"id", "int IDENTITY(1,1) PRIMARY KEY", D}, {"uid", "varchar(16)", N},
        {"pwd", "varchar(255)", N},                 {"ulevel", "varchar(1)", N},
        {"ugroup", "varchar(20)", N},               {"descrip", "varchar(10)", N}}},
      {"usys_displist",
       {{"Appid", "integer", N},      {"UserID", "char(10)", N},    {"browseRight", "bit", N},
        {"updateRight", "bit", N},    {"addRight", "bit", N},       {"deleteRight", "bit", N},
        {"printRight", "bit", N},     {"exportRight", "bit", N}}},
      {"usys_dict",
       {{"id", "int IDENTITY(1, 1) PRIMARY KEY", D}, {"EField", "varchar(20)", N},
        {"Type", "varchar(8)", N},                   {"FieldSize", "integer", N},
        {"Fieldkey", "varchar(1)", N},               {"Cfield", "varchar(20)", N},
        {"EqualField", "varchar(40)", N},            {"TableName", "varchar(100)", N},
        {"Range", "text", N},                        {"IsNull", "bit", N},
        {"AutoAdd", "bit", N},                       {"isUnique", "bit", N},
        {"IsDefine", "integer", N},                  {"RField", "varchar(20)", N},
        {"childField", "varchar(20)", N},            {"DocFile", "bit", N},
        {"FromTable", "varchar(100)", N},            {"FromFieldName", "varchar(50)", N},
        {"DefaultValue", "varchar(100)", N},         {"ChooseInput", "bit", N},
        {"Maxvalue", "float", N},                    {"Minvalue", "float", N},
        {"Radio", "bit", N},                         {"CountFlag", "bit", N},
        {"fvtSum", "bit", N},                        {"fvtAvg", "bit", N},
        {"fvtCount", "bit", N},                      {"DisplayFormat", "varchar(20)", N},
        {"GridTitleCaption", "varchar(80)", N},      {"Digit", "varchar(1)", N},
        {"readonly", "bit", N},                      {"choosegrid", "bit", N},
        {"Event", "bit", N},                         {"FromTableSQL", "Char(255)", N},
        {"EventName", "Char(30)", N},                {"IntervalDay", "integer", N}}},
      {"usys_dotab",
       {{"Tableid", "int IDENTITY(1, 1)", D}, {"TableName", "varchar(100)", N},
        {"AppName", "varchar(50)", N},        {"DotName", "varchar(100)", N}}},
      {"usys_dotab1",
       {{"Tableid", "integer", R}, {"Field", "varchar(20)", N}, {"BookMark", "varchar(20)", N}}},
      {"usys_dispfield",
       {{"Uid", "varchar(10)", R}, {"TableID", "integer", N}, {"FieldName", "varchar(20)", N},
        {"WriteRight", "bit", N},  {"ReadRight", "bit", N}}},
      {"usys_xlstab",
       {{"Tableid", "int IDENTITY (1, 1)", D}, {"TableName", "varchar(100)", N},
        {"AppName", "varchar(50)", N},         {"xlsFileName", "varchar(100)", N},
        {"Firstrow", "integer", N},            {"sheetname", "varchar(30)", N},
        {"reportname", "varchar(40)", N}}},
      {"usys_xlstab1",
       {{"Tableid", "integer", R}, {"Field", "varchar(20)", N}, {"col", "integer", N}}},
      {"usys_mastdetail",
       {{"ID", "integer", R},           {"MField1", "varchar(40)", N},
        {"MField2", "varchar(40)", N},  {"SecondTable", "varchar(100)", N},
        {"FieldList", "text", N},       {"DetailId", "integer", N},
        {"FormData", "text", N},        {"DField1", "varchar(40)", N},
        {"DField2", "varchar(40)", N},  {"DetailTitle", "varchar(50)", N},
        {"sFilter", "varchar(80)", N}}},
      {"usys_usergroup", {{"GroupName", "varchar(50)", D}}},
      {"usys_log",
       {{"编号", "int IDENTITY (1, 1)", D}, {"应用名称", "varchar(50)", N},
        {"类型", "varchar(10)", N},         {"用户", "varchar(10)", N},
        {"日期", "DateTime", N},            {"时间", "varchar(20)", N}}},
      {"usys_online",
       {{"用户", "varchar(12)", R},       {"登录时间", "varchar(30)", N},
        {"登录次数", "integer", N},       {"计算机名称", "varchar(20)", N},
        {"在线情况", "bit", N},           {"最后一次在线时间", "varchar(30)", N}}},
      {"usys_inform",
       {{"ID", "int IDENTITY (1, 1)", D}, {"Title", "varchar(40)", N},
        {"Content", "text", N},           {"Editor", "varchar(16)", N},
        {"InformDate", "DateTime", N},    {"ShareMemo", "Text", N}}},
      {"usys_inform1",
       {{"ID", "integer", R}, {"UserName", "varchar(20)", N}, {"AlreadyRead", "bit", N}}},
      {"usys_download",
       {{"address", "varchar(20)", N},  {"port", "varchar(20)", N},
        {"username", "varchar(20)", N}, {"password", "varchar(20)", N}}},
      {"usys_setup", {{"title", "varchar(120)", N}}},
      {"usys_everyday", {{"ID", "int IDENTITY (1, 1)", D}, {"hints", "varchar(200)", N}}},
  };
}

}  // namespace

const QList<TableLayout>& creationScriptTables() {
  static const QList<TableLayout> tables = buildScript();
  return tables;
}

const TableLayout* creationScriptTable(const QString& tableName) {
  for (const TableLayout& table : creationScriptTables())
    if (table.name.compare(tableName, Qt::CaseInsensitive) == 0) return &table;
  return nullptr;
}

const UserSeedRow& creationSeedUser() {
  static const UserSeedRow admin{"admin", "0", "", "系统用户"};
  return admin;
}

}  // namespace qor::core
