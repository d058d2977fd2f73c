#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "entity/media/picex/uImageExList.h"
#include "forms/uImageExListfrm.h"

class QTreeWidgetItem;

// The picture-group editor over a list of small pictures made in a
// temporary folder, on a clock the test moves by hand.
class ImageExListFixture : public ::testing::Test {
 public:
  ImageExListFixture();
  ~ImageExListFixture() override;

  // A 16 x 12 picture of one colour.
  QString Picture(const QString& Name, const QColor& Colour = Qt::red);
  // Fills List with pictures named by Names (one colour each) and the
  // effect numbers given (0 when the list is shorter).
  void FillList(const QStringList& Names, const std::vector<int>& Styles = {});
  // Opens the editor on List as the property rows do, and shows it.
  void Open(std::int32_t Current = 0);

  // The file names of the rows, of the list.
  QStringList RowNames() const;
  QStringList ListNames() const;
  QStringList RowNumbers() const;
  std::vector<int> ListStyles() const;
  QList<int> SelectedRows() const;

  // Clicks the row as the user does (Ctrl: adds it to the selection).
  void ClickRow(int Row, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
  // Clicks the window's button with this caption.
  void Click(const char* Caption);
  // "新增图片", answering the file dialog with Files typed into its name box.
  void AddThroughDialog(const QStringList& Files);

  QTemporaryDir Dir;
  std::int64_t Now = 100000;
  TImageExList List;
  std::unique_ptr<TImageExListFrom> Form;
};
