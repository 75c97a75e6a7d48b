# Precompiled headers. The standard library and Qt headers that nearly every source includes
# are compiled once per kind of target by a small donor library and reused by every target of
# that kind (CMake's REUSE_FROM), instead of being parsed again for each source:
#   qor_precompiled_core     Qt Core and the standard library: libraries without widgets;
#   qor_precompiled_widgets  the same and Qt Widgets: the libraries of windows;
#   qor_precompiled_tests    the widgets set, GoogleTest and Qt Test: the test programs.
# A donor compiles with the definitions and options of its users, which GCC requires before it takes a
# precompiled header (position-independent code comes with Qt to every target alike). The header lists hold angle
# includes only, so the generated header reads the same in every clone and the compiler cache
# serves it to a clone in any folder. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON turns them off.

set(qor_precompiled_core_headers
  <algorithm> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QVariant>)
set(qor_precompiled_widgets_headers ${qor_precompiled_core_headers}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QHeaderView>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPlainTextEdit> <QPushButton> <QTabWidget>
  <QTableView> <QTimer> <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>)

function(qor_add_precompiled_donor name headers)
  cmake_parse_arguments(ARG "" "" "LINK;DEFINE;OPTIONS" ${ARGN})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled/donor.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINE})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Subsystem libraries: text literals never cast to QString (see qor_add_subsystem).
qor_add_precompiled_donor(qor_precompiled_core "${qor_precompiled_core_headers}"
  LINK Qt6::Core DEFINE QT_NO_CAST_FROM_ASCII)
qor_add_precompiled_donor(qor_precompiled_widgets "${qor_precompiled_widgets_headers}"
  LINK Qt6::Widgets DEFINE QT_NO_CAST_FROM_ASCII)

# How test code is compiled (see qor_compile_as_test).
set(qor_test_compile_options -g1 $<$<NOT:$<CONFIG:Debug>>:-O1>)

# qor_precompile(<target> core|widgets|tests)
function(qor_precompile target kind)
  target_precompile_headers(${target} REUSE_FROM qor_precompiled_${kind})
endfunction()
