#pragma once

#include <QString>
#include <memory>

#include "grid/commands/GridContribution.h"

class QModelIndex;

namespace qor::grid {

// Attachments, pictures and links of a grid window: files kept in the table's large-object
// columns (with the extension in the companion column "<field>kzm"), pictures shown in the
// picture dialog, and document or address cells opened by the desktop.
class Attachments : public GridContribution {
 public:
  static std::unique_ptr<GridContribution> contribute(GridSurface& surface, GridCommands& commands);

  Attachments(GridSurface& surface, GridCommands& commands);

  void recordsOpened() override;
  void columnsBuilt() override;

 private:
  void registerCommands();
  void cellClicked(const QModelIndex& index);
  void openLink(int row, int column);
  void openFirstAttachment(const QModelIndex& index);
  bool showPicture(int field);
  void loadFileIntoField(int field, const QString& fileName);
  void openAttachmentAs(int field, const QString& baseName, const QString& busyMessage);
  // The field clicked last, -1 when none is or it is gone.
  int clickedField() const;
  void insertFile();
  void openFile();
  void deleteFile();
  void insertPicture();
  void deletePicture();

  GridSurface& surface_;
  GridCommands& commands_;
  // The attachment or picture field clicked last, for the attachment menu's commands.
  QString clickedField_;
  bool clickedHoldsFile_ = false;
};

}  // namespace qor::grid
