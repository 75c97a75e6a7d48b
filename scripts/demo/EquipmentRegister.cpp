#include "EquipmentRegister.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace qor::demo {

namespace {

// A small deterministic generator, so the demo library is the same on every machine.
class Random {
 public:
  explicit Random(quint32 seed) : state_(seed ? seed : 0x9E3779B9u) {}
  quint32 next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int below(int bound) { return int(next() % quint32(bound)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  template <typename T>
  const T& pick(const QList<T>& list) {
    return list[below(int(list.size()))];
  }

 private:
  quint32 state_;
};

struct Model {
  const char* brand;
  const char* model;
};

struct Kind {
  const char* name;
  const char* category;
  QList<Model> models;
  int minPrice;
  int maxPrice;
  int warrantyYears;
  int weight;  // how common the item is in an office
};

const QList<Kind>& kinds() {
  static const QList<Kind> list = {
      {"台式电脑",
       "计算机设备",
       {{"联想", "启天M430"}, {"戴尔", "OptiPlex 3080"}, {"惠普", "ProDesk 400 G7"}},
       3800,
       6800,
       3,
       22},
      {"笔记本电脑",
       "计算机设备",
       {{"联想", "ThinkPad E14"}, {"华为", "MateBook 14"}, {"戴尔", "Latitude 5420"}},
       4800,
       9200,
       3,
       12},
      {"显示器",
       "计算机设备",
       {{"戴尔", "P2422H"}, {"飞利浦", "243V7"}, {"AOC", "24B2XH"}},
       700,
       1600,
       3,
       8},
      {"激光打印机",
       "办公设备",
       {{"惠普", "LaserJet Pro M404dn"}, {"兄弟", "HL-2260D"}, {"佳能", "LBP2900+"}},
       1200,
       3500,
       1,
       8},
      {"复印机",
       "办公设备",
       {{"理光", "MP 2014AD"}, {"佳能", "iR 2625"}, {"柯尼卡美能达", "bizhub 226"}},
       8000,
       25000,
       1,
       3},
      {"扫描仪", "办公设备", {{"富士通", "fi-7140"}, {"佳能", "DR-C225"}}, 1800, 5200, 1, 3},
      {"传真机", "办公设备", {{"松下", "KX-FL338CN"}, {"兄弟", "FAX-2890"}}, 800, 1600, 1, 2},
      {"投影仪", "办公设备", {{"爱普生", "CB-X06"}, {"明基", "MX560"}}, 2500, 6000, 2, 3},
      {"碎纸机", "办公设备", {{"得力", "9935"}, {"科密", "C-638"}}, 300, 1500, 1, 3},
      {"交换机", "网络设备", {{"华为", "S1720-28GWR"}, {"TP-LINK", "TL-SG1024"}}, 600, 4500, 3, 2},
      {"服务器",
       "网络设备",
       {{"浪潮", "NF5280M5"}, {"华为", "FusionServer 2288H"}},
       18000,
       42000,
       3,
       1},
      {"空调",
       "电器",
       {{"格力", "KFR-35GW"}, {"美的", "KFR-26GW"}, {"海尔", "KFR-72LW"}},
       2500,
       8000,
       6,
       6},
      {"饮水机", "电器", {{"美的", "MYR718S"}, {"安吉尔", "Y1351LKD"}}, 400, 1200, 1, 2},
      {"办公桌", "家具", {{"震旦", "1400×700"}, {"圣奥", "1600×800"}}, 600, 1500, 0, 10},
      {"办公椅", "家具", {{"震旦", "网布转椅"}, {"圣奥", "人体工学椅"}}, 300, 1200, 0, 9},
      {"文件柜", "家具", {{"震旦", "钢制四门"}, {"圣奥", "钢制对开门"}}, 500, 1200, 0, 6},
      {"会议桌", "家具", {{"圣奥", "3600×1500"}}, 2500, 6000, 0, 1},
  };
  return list;
}

const QList<QString>& departments() {
  static const QList<QString> list = {"办公室", "财务部", "人事部", "技术部",
                                      "销售部", "后勤部", "市场部"};
  return list;
}

QString roomOf(const QString& department) {
  static const QHash<QString, QString> rooms = {
      {"办公室", "综合楼201室"}, {"财务部", "综合楼305室"}, {"人事部", "综合楼203室"},
      {"技术部", "研发楼4层"},   {"销售部", "综合楼1层"},   {"后勤部", "后勤楼102室"},
      {"市场部", "综合楼402室"}};
  return rooms.value(department);
}

QString personName(Random& random) {
  static const QList<QString> surnames = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄",
                                          "周", "吴", "徐", "孙", "马", "朱", "胡", "郭"};
  static const QList<QString> given = {"伟", "芳", "娜",   "秀英", "敏", "静", "丽",   "强",
                                       "磊", "军", "洋",   "勇",   "艳", "杰", "娟",   "涛",
                                       "明", "超", "秀兰", "霞",   "平", "刚", "建华", "晓燕"};
  return random.pick(surnames) + random.pick(given);
}

QString stateOf(Random& random) {
  const int roll = random.below(100);
  if (roll < 76) return QStringLiteral("在用");
  if (roll < 88) return QStringLiteral("闲置");
  if (roll < 94) return QStringLiteral("维修中");
  return QStringLiteral("报废");
}

const Kind& kindOf(Random& random) {
  int total = 0;
  for (const Kind& k : kinds()) total += k.weight;
  int roll = random.below(total);
  for (const Kind& k : kinds()) {
    if (roll < k.weight) return k;
    roll -= k.weight;
  }
  return kinds().first();
}

QString remarkOf(const QString& state, Random& random) {
  if (state == QStringLiteral("报废")) return QStringLiteral("已办理报废手续");
  if (state == QStringLiteral("维修中")) return QStringLiteral("送厂维修");
  if (state == QStringLiteral("闲置")) return random.below(2) ? QStringLiteral("备用") : QString();
  static const QList<QString> notes = {"外壳有划痕", "已更换电源", "随机附件齐全", "年度保养完成"};
  return random.below(8) == 0 ? random.pick(notes) : QString();
}

Equipment makeItem(Random& random, const QList<QList<QString>>& staff) {
  static const QList<QString> suppliers = {
      "京东企业购",       "苏宁易购企业店", "宏达办公设备有限公司",
      "联创科技有限公司", "国美电器",       "华信数码商行"};
  const Kind& kind = kindOf(random);
  const Model& model = random.pick(kind.models);
  Equipment item;
  item.name = QString::fromUtf8(kind.name);
  item.category = QString::fromUtf8(kind.category);
  item.brand = QString::fromUtf8(model.brand);
  item.model = QString::fromUtf8(model.model);
  const int dept = random.below(int(departments().size()));
  item.department = departments()[dept];
  item.state = stateOf(random);
  item.bought = QDate(random.between(2016, 2024), random.between(1, 12), random.between(1, 28));
  item.price = std::round(random.between(kind.minPrice, kind.maxPrice) / 10.0) * 10.0;
  item.supplier = random.pick(suppliers);
  if (kind.warrantyYears > 0) item.warrantyUntil = item.bought.addYears(kind.warrantyYears);
  if (item.state == QStringLiteral("在用")) {
    item.place = roomOf(item.department);
    item.user = random.pick(staff[dept]);
  } else if (item.state == QStringLiteral("维修中")) {
    item.place = QStringLiteral("后勤楼维修间");
  } else {
    item.place = QStringLiteral("后勤楼库房");
  }
  item.remark = remarkOf(item.state, random);
  return item;
}

}  // namespace

const QList<Column>& equipmentColumns() {
  static const QList<Column> columns = {
      {"设备编号", "varchar(20)", "字符", "设备编号"},
      {"设备名称", "varchar(40)", "字符", "设备名称"},
      {"规格型号", "varchar(40)", "字符", "规格型号"},
      {"品牌", "varchar(20)", "字符", "品牌"},
      {"分类", "varchar(20)", "字符", "设备分类"},
      {"部门", "varchar(20)", "字符", "使用部门"},
      {"使用状况", "varchar(10)", "字符", "使用状况"},
      {"存放地点", "varchar(40)", "字符", "存放地点"},
      {"使用人", "varchar(20)", "字符", "使用人"},
      {"购置日期", "DateTime", "日期时间", "购置日期"},
      {"单价", "float", "浮点", "单价(元)"},
      {"供应商", "varchar(40)", "字符", "供应商"},
      {"保修期至", "DateTime", "日期时间", "保修期至"},
      {"备注", "varchar(100)", "字符", "备注"},
      {"卡片编号", "varchar(12)", "字符", "卡片编号"},
      {"照片", "image", "图片", "设备照片"},
  };
  return columns;
}

QStringList equipmentCategories() {
  QStringList names;
  for (const Kind& kind : kinds())
    if (!names.contains(QString::fromUtf8(kind.category)))
      names << QString::fromUtf8(kind.category);
  return names;
}

QList<EquipmentModel> equipmentModels() {
  QList<EquipmentModel> models;
  for (const Kind& kind : kinds())
    for (const Model& model : kind.models)
      models.append({QString::fromUtf8(model.model), QString::fromUtf8(kind.name),
                     QString::fromUtf8(model.brand), QString::fromUtf8(kind.category)});
  return models;
}

QStringList equipmentDepartments() { return departments(); }

QStringList equipmentStates() { return {"在用", "闲置", "维修中", "报废"}; }

QList<Equipment> generateEquipment(int count, quint32 seed) {
  Random random(seed);
  QList<QList<QString>> staff;
  for (qsizetype d = 0; d < departments().size(); ++d) {
    QList<QString> people;
    for (int p = 0; p < 7; ++p) people << personName(random);
    staff << people;
  }
  QList<Equipment> items;
  for (int i = 0; i < count; ++i) items << makeItem(random, staff);
  std::stable_sort(items.begin(), items.end(),
                   [](const Equipment& a, const Equipment& b) { return a.bought < b.bought; });
  const QStringList categories = equipmentCategories();
  QHash<int, int> numberInYear;
  QHash<QString, int> numberInCategory;
  for (Equipment& item : items) {
    const int year = item.bought.year();
    const int number = ++numberInYear[year];
    item.code = QStringLiteral("BG%1-%2").arg(year).arg(number, 4, 10, QLatin1Char('0'));
    item.cardNumber = QStringLiteral("K%1-%2")
                          .arg(categories.indexOf(item.category) + 1, 2, 10, QLatin1Char('0'))
                          .arg(++numberInCategory[item.category], 5, 10, QLatin1Char('0'));
  }
  return items;
}

}  // namespace qor::demo
