#pragma once
#include "binfile/RecordLayout.h"
#include "exchange/FieldNotes.h"
#include "ui/View.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;
class QWidget;
class TDocument;
class TEditorWin;

// The bytes of one record in rows of 16, with their offsets in the file and in the record: each
// named field's bytes on a colour of their own, the uninterpreted ones in the hint's colour; or,
// showing what varies, each offset coloured by how many values the records hold there, and those
// a mod changed against the stock file marked. A byte typed in (two hex digits) is an edit.
class TBytesModel : public QAbstractTableModel {
  Q_OBJECT
public:
  static constexpr int BytesPerRow = 16;
  static constexpr int TextColumn = BytesPerRow;  // the row's bytes as game text

  using QAbstractTableModel::QAbstractTableModel;
  // Shows `bytes`, which begin at `base` in the file, by `layout` (may be null).
  void SetRecord(std::string bytes, int64_t base, const TRecordLayout* layout);
  // Colours the offsets by what varies (empty vectors: by the fields).
  void SetVariation(std::vector<int> distinct, std::vector<bool> changed);
  const std::string& Bytes() const { return bytes_; }
  // The record's offset of a cell, or -1 for none.
  int32_t OffsetOf(const QModelIndex& index) const;
  QModelIndex IndexOf(int32_t offset) const;
  // The field at an offset (null for uninterpreted bytes), and whether an edit may change it.
  const TFieldSpan* FieldAt(int32_t offset) const { return layout_ ? layout_->At(offset) : nullptr; }
  bool Editable(int32_t offset) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
  // A byte was typed in at the record's `offset`.
  void Edited(int32_t offset, const std::string& bytes);

private:
  std::string bytes_;
  int64_t base_ = 0;
  const TRecordLayout* layout_ = nullptr;
  std::vector<int> distinct_;
  std::vector<bool> changed_;
};

// View > Bytes: the current record's bytes (TBytesModel) below the records and the values, the
// coverage of the kind's fields in its header, the fields and uninterpreted spans listed, and an
// inspector of the bytes at the cursor (signed and unsigned 8/16/32-bit little-endian, float32,
// text) in which a number typed is written there. With "What varies" the map of distinct values
// across the records and the uninterpreted words that vary, with their ranges. Every edit is one
// undo step through the document (TDocument::SetBytes); the grid and the table follow from the
// document's signals.
class TBytesView : public TView {
  Q_OBJECT
public:
  explicit TBytesView(TEditorWin& window);
  ~TBytesView() override;

  void SetShown(bool shown) override;
  bool Shown() const override;

  static const TViewFactory Factory;

  // The parts, for the tests.
  QWidget* Pane() const { return pane_; }
  QTableView* Hex() const { return hex_; }
  TBytesModel* Model() const { return model_; }
  QLabel* Header() const { return header_; }
  QLabel* Message() const { return message_; }
  QCheckBox* Varies() const { return varies_; }
  QTreeWidget* Spans() const { return spans_; }
  // The inspector's editor of a type ("int8", "uint8", "int16", "uint16", "int32", "uint32",
  // "float32", "text"), or null.
  QLineEdit* Inspector(const char* type) const;

  // Writes the value `text` typed for the inspector's `type` at the cursor; false, with the
  // reason in Message(), when it is no value of the type or the edit is refused.
  bool WriteValue(const std::string& type, const QString& text);

  // Field notes: the names given to uninterpreted spans, kept for the kind in the user's settings
  // folder (NotesPath()), which the document holds (TDocument::Notes). Name... names the bytes at the cursor as the
  // type chosen beside it; Open Notes... takes a notes file in place of the kind's, Save Notes As... writes them to
  // another. A note or a file the notes refuse changes nothing, its reason in Message().
  const std::vector<Exchange::TFieldNote>& Notes() const;
  QString NotesPath() const;
  QComboBox* NoteType() const { return noteType_; }
  bool NameBytes();
  bool OpenNotes();
  bool SaveNotesAs();

private:
  // Shows the current record anew.
  void Show();
  // Lists the fields and gaps, or the varying words.
  void List();
  // Reads the bytes at the cursor into the inspector.
  void Inspect();
  void Edit(int32_t offset, const std::string& bytes);
  int32_t Cursor() const;
  // Takes notes (the text of a notes file) when the notes take them, and keeps them in the kind's
  // file; false with the reason in Message() after `failed`.
  bool TakeNotes(const std::string& json, const QString& failed);
  // Writes the notes to the kind's file in the settings folder; false with the reason in Message().
  bool KeepNotes();

  TDocument& document_;
  QWidget* pane_;
  QLabel* header_;
  QCheckBox* varies_;
  QTableView* hex_;
  TBytesModel* model_;
  QTreeWidget* spans_;
  QLabel* message_;
  QComboBox* noteType_;
  std::vector<std::pair<std::string, QLineEdit*>> inspector_;
  int record_ = -1;
  bool variationKnown_ = false;
  TByteVariation variation_;
};
