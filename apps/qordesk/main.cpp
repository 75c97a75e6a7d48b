#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qordesk"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("QOR2005通用信息管理平台"));
  window.show();
  return QApplication::exec();
}
