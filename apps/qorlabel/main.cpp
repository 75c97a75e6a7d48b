#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("qorlabel"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("办公设备管理"));
  window.show();
  return QApplication::exec();
}
