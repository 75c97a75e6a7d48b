#include "core/schema/CreationScript.h"

namespace qor::core {

namespace {

constexpr Nulls N = Nulls::Null;
constexpr Nulls R = Nulls::NotNull;
constexpr Nulls D = Nulls::Default;

QList<TableLayout> buildScript() {
  return {
      {QStringLiteral("usys_system"),
       {{QStringLiteral("id"), QStringLiteral("int IDENTITY(1,1) PRIMARY KEY"), D}, {QStringLiteral("parent"), QStringLiteral("varchar(50)"), N},
        {QStringLiteral("child"), QStringLiteral("varchar(50)"), N},               {QStringLiteral("AppTitle"), QStringLiteral("varchar(50)"), N},
        {QStringLiteral("FirstTable"), QStringLiteral("varchar(100)"), N},         {QStringLiteral("FirstFieldlist"), QStringLiteral("Text"), N},
        {QStringLiteral("SecondTable"), QStringLiteral("varchar(100)"), N},        {QStringLiteral("SecondFieldList"), QStringLiteral("Text"), N},
        {QStringLiteral("EqualField"), QStringLiteral("varchar(40)"), N},          {QStringLiteral("FormData"), QStringLiteral("Text"), N},
        {QStringLiteral("FormData1"), QStringLiteral("Text"), N},                  {QStringLiteral("UserName"), QStringLiteral("varchar(40)"), N},
        {QStringLiteral("Passwd"), QStringLiteral("varchar(20)"), N},              {QStringLiteral("DatabasAlias"), QStringLiteral("varchar(255)"), N},
        {QStringLiteral("ServerType"), QStringLiteral("varchar(10)"), N},          {QStringLiteral("CreatePerson"), QStringLiteral("varchar(12)"), N},
        {QStringLiteral("Owner"), QStringLiteral("varchar(12)"), N},               {QStringLiteral("CreateDate"), QStringLiteral("DateTime"), N},
        {QStringLiteral("Description"), QStringLiteral("varchar(255)"), N},        {QStringLiteral("ShareFlag"), QStringLiteral("bit"), N},
        {QStringLiteral("ExeFileName"), QStringLiteral("varchar(100)"), N},        {QStringLiteral("OrderID"), QStringLiteral("integer"), N},
        {QStringLiteral("dispID"), QStringLiteral("integer"), N},                  {QStringLiteral("Flag"), QStringLiteral("varchar(1)"), N},
        {QStringLiteral("PageField"), QStringLiteral("varchar(40)"), N},           {QStringLiteral("PageCount"), QStringLiteral("integer"), N},
        {QStringLiteral("PageCaption"), QStringLiteral("text"), N},                {QStringLiteral("ShortCut"), QStringLiteral("bit"), N},
        {QStringLiteral("CountFlag"), QStringLiteral("bit"), N},                   {QStringLiteral("FormStyle"), QStringLiteral("integer"), N},
        {QStringLiteral("GroupText"), QStringLiteral("varchar(80)"), N},           {QStringLiteral("GroupRecn"), QStringLiteral("bit"), N},
        {QStringLiteral("ExtTable"), QStringLiteral("bit"), N},                    {QStringLiteral("sFilter"), QStringLiteral("varchar(60)"), N},
        {QStringLiteral("hasMenu"), QStringLiteral("char(1)"), N},                 {QStringLiteral("Toolbar"), QStringLiteral("char(1)"), N},
        {QStringLiteral("button"), QStringLiteral("text"), N},                     {QStringLiteral("Navigator"), QStringLiteral("char(1)"), N},
        {QStringLiteral("RecordHints"), QStringLiteral("char(10)"), N},            {QStringLiteral("WindowStyle"), QStringLiteral("char(10)"), N},
        {QStringLiteral("GroupCoding"), QStringLiteral("bit"), N},                 {QStringLiteral("IconIndex"), QStringLiteral("integer"), N},
        {QStringLiteral("GroupHints"), QStringLiteral("char(20)"), N},             {QStringLiteral("DDLSQL"), QStringLiteral("char(255)"), N},
        {QStringLiteral("DDLHint"), QStringLiteral("char(30)"), N},                {QStringLiteral("QueryField"), QStringLiteral("char(255)"), N}}},
      // pwd holds an Argon2id hash, hence wider than the eight scrambled characters of old.
      {QStringLiteral("usys_Users"),
       {{QStringLiteral("id"), QStringLiteral("int IDENTITY(1,1) PRIMARY KEY"), D}, {QStringLiteral("uid"), QStringLiteral("varchar(16)"), N},
        {QStringLiteral("pwd"), QStringLiteral("varchar(255)"), N},                 {QStringLiteral("ulevel"), QStringLiteral("varchar(1)"), N},
        {QStringLiteral("ugroup"), QStringLiteral("varchar(20)"), N},               {QStringLiteral("descrip"), QStringLiteral("varchar(10)"), N}}},
      {QStringLiteral("usys_displist"),
       {{QStringLiteral("Appid"), QStringLiteral("integer"), N},      {QStringLiteral("UserID"), QStringLiteral("char(10)"), N},    {QStringLiteral("browseRight"), QStringLiteral("bit"), N},
        {QStringLiteral("updateRight"), QStringLiteral("bit"), N},    {QStringLiteral("addRight"), QStringLiteral("bit"), N},       {QStringLiteral("deleteRight"), QStringLiteral("bit"), N},
        {QStringLiteral("printRight"), QStringLiteral("bit"), N},     {QStringLiteral("exportRight"), QStringLiteral("bit"), N}}},
      {QStringLiteral("usys_dict"),
       {{QStringLiteral("id"), QStringLiteral("int IDENTITY(1, 1) PRIMARY KEY"), D}, {QStringLiteral("EField"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("Type"), QStringLiteral("varchar(8)"), N},                   {QStringLiteral("FieldSize"), QStringLiteral("integer"), N},
        {QStringLiteral("Fieldkey"), QStringLiteral("varchar(1)"), N},               {QStringLiteral("Cfield"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("EqualField"), QStringLiteral("varchar(40)"), N},            {QStringLiteral("TableName"), QStringLiteral("varchar(100)"), N},
        {QStringLiteral("Range"), QStringLiteral("text"), N},                        {QStringLiteral("IsNull"), QStringLiteral("bit"), N},
        {QStringLiteral("AutoAdd"), QStringLiteral("bit"), N},                       {QStringLiteral("isUnique"), QStringLiteral("bit"), N},
        {QStringLiteral("IsDefine"), QStringLiteral("integer"), N},                  {QStringLiteral("RField"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("childField"), QStringLiteral("varchar(20)"), N},            {QStringLiteral("DocFile"), QStringLiteral("bit"), N},
        {QStringLiteral("FromTable"), QStringLiteral("varchar(100)"), N},            {QStringLiteral("FromFieldName"), QStringLiteral("varchar(50)"), N},
        {QStringLiteral("DefaultValue"), QStringLiteral("varchar(100)"), N},         {QStringLiteral("ChooseInput"), QStringLiteral("bit"), N},
        {QStringLiteral("Maxvalue"), QStringLiteral("float"), N},                    {QStringLiteral("Minvalue"), QStringLiteral("float"), N},
        {QStringLiteral("Radio"), QStringLiteral("bit"), N},                         {QStringLiteral("CountFlag"), QStringLiteral("bit"), N},
        {QStringLiteral("fvtSum"), QStringLiteral("bit"), N},                        {QStringLiteral("fvtAvg"), QStringLiteral("bit"), N},
        {QStringLiteral("fvtCount"), QStringLiteral("bit"), N},                      {QStringLiteral("DisplayFormat"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("GridTitleCaption"), QStringLiteral("varchar(80)"), N},      {QStringLiteral("Digit"), QStringLiteral("varchar(1)"), N},
        {QStringLiteral("readonly"), QStringLiteral("bit"), N},                      {QStringLiteral("choosegrid"), QStringLiteral("bit"), N},
        {QStringLiteral("Event"), QStringLiteral("bit"), N},                         {QStringLiteral("FromTableSQL"), QStringLiteral("Char(255)"), N},
        {QStringLiteral("EventName"), QStringLiteral("Char(30)"), N},                {QStringLiteral("IntervalDay"), QStringLiteral("integer"), N}}},
      {QStringLiteral("usys_dotab"),
       {{QStringLiteral("Tableid"), QStringLiteral("int IDENTITY(1, 1)"), D}, {QStringLiteral("TableName"), QStringLiteral("varchar(100)"), N},
        {QStringLiteral("AppName"), QStringLiteral("varchar(50)"), N},        {QStringLiteral("DotName"), QStringLiteral("varchar(100)"), N}}},
      {QStringLiteral("usys_dotab1"),
       {{QStringLiteral("Tableid"), QStringLiteral("integer"), R}, {QStringLiteral("Field"), QStringLiteral("varchar(20)"), N}, {QStringLiteral("BookMark"), QStringLiteral("varchar(20)"), N}}},
      {QStringLiteral("usys_dispfield"),
       {{QStringLiteral("Uid"), QStringLiteral("varchar(10)"), R}, {QStringLiteral("TableID"), QStringLiteral("integer"), N}, {QStringLiteral("FieldName"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("WriteRight"), QStringLiteral("bit"), N},  {QStringLiteral("ReadRight"), QStringLiteral("bit"), N}}},
      {QStringLiteral("usys_xlstab"),
       {{QStringLiteral("Tableid"), QStringLiteral("int IDENTITY (1, 1)"), D}, {QStringLiteral("TableName"), QStringLiteral("varchar(100)"), N},
        {QStringLiteral("AppName"), QStringLiteral("varchar(50)"), N},         {QStringLiteral("xlsFileName"), QStringLiteral("varchar(100)"), N},
        {QStringLiteral("Firstrow"), QStringLiteral("integer"), N},            {QStringLiteral("sheetname"), QStringLiteral("varchar(30)"), N},
        {QStringLiteral("reportname"), QStringLiteral("varchar(40)"), N}}},
      {QStringLiteral("usys_xlstab1"),
       {{QStringLiteral("Tableid"), QStringLiteral("integer"), R}, {QStringLiteral("Field"), QStringLiteral("varchar(20)"), N}, {QStringLiteral("col"), QStringLiteral("integer"), N}}},
      {QStringLiteral("usys_mastdetail"),
       {{QStringLiteral("ID"), QStringLiteral("integer"), R},           {QStringLiteral("MField1"), QStringLiteral("varchar(40)"), N},
        {QStringLiteral("MField2"), QStringLiteral("varchar(40)"), N},  {QStringLiteral("SecondTable"), QStringLiteral("varchar(100)"), N},
        {QStringLiteral("FieldList"), QStringLiteral("text"), N},       {QStringLiteral("DetailId"), QStringLiteral("integer"), N},
        {QStringLiteral("FormData"), QStringLiteral("text"), N},        {QStringLiteral("DField1"), QStringLiteral("varchar(40)"), N},
        {QStringLiteral("DField2"), QStringLiteral("varchar(40)"), N},  {QStringLiteral("DetailTitle"), QStringLiteral("varchar(50)"), N},
        {QStringLiteral("sFilter"), QStringLiteral("varchar(80)"), N}}},
      {QStringLiteral("usys_usergroup"), {{QStringLiteral("GroupName"), QStringLiteral("varchar(50)"), D}}},
      {QStringLiteral("usys_log"),
       {{QStringLiteral("编号"), QStringLiteral("int IDENTITY (1, 1)"), D}, {QStringLiteral("应用名称"), QStringLiteral("varchar(50)"), N},
        {QStringLiteral("类型"), QStringLiteral("varchar(10)"), N},         {QStringLiteral("用户"), QStringLiteral("varchar(10)"), N},
        {QStringLiteral("日期"), QStringLiteral("DateTime"), N},            {QStringLiteral("时间"), QStringLiteral("varchar(20)"), N}}},
      {QStringLiteral("usys_online"),
       {{QStringLiteral("用户"), QStringLiteral("varchar(12)"), R},       {QStringLiteral("登录时间"), QStringLiteral("varchar(30)"), N},
        {QStringLiteral("登录次数"), QStringLiteral("integer"), N},       {QStringLiteral("计算机名称"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("在线情况"), QStringLiteral("bit"), N},           {QStringLiteral("最后一次在线时间"), QStringLiteral("varchar(30)"), N}}},
      {QStringLiteral("usys_inform"),
       {{QStringLiteral("ID"), QStringLiteral("int IDENTITY (1, 1)"), D}, {QStringLiteral("Title"), QStringLiteral("varchar(40)"), N},
        {QStringLiteral("Content"), QStringLiteral("text"), N},           {QStringLiteral("Editor"), QStringLiteral("varchar(16)"), N},
        {QStringLiteral("InformDate"), QStringLiteral("DateTime"), N},    {QStringLiteral("ShareMemo"), QStringLiteral("Text"), N}}},
      {QStringLiteral("usys_inform1"),
       {{QStringLiteral("ID"), QStringLiteral("integer"), R}, {QStringLiteral("UserName"), QStringLiteral("varchar(20)"), N}, {QStringLiteral("AlreadyRead"), QStringLiteral("bit"), N}}},
      {QStringLiteral("usys_download"),
       {{QStringLiteral("address"), QStringLiteral("varchar(20)"), N},  {QStringLiteral("port"), QStringLiteral("varchar(20)"), N},
        {QStringLiteral("username"), QStringLiteral("varchar(20)"), N}, {QStringLiteral("password"), QStringLiteral("varchar(20)"), N}}},
      {QStringLiteral("usys_setup"), {{QStringLiteral("title"), QStringLiteral("varchar(120)"), N}}},
      {QStringLiteral("usys_everyday"), {{QStringLiteral("ID"), QStringLiteral("int IDENTITY (1, 1)"), D}, {QStringLiteral("hints"), QStringLiteral("varchar(200)"), N}}},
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
  static const UserSeedRow admin{QStringLiteral("admin"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("系统用户")};
  return admin;
}

}  // namespace qor::core
