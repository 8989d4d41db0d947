#pragma once
#include "ui/Document.h"
#include "ui/ElTree.h"
#include "ui/Splitter.h"

#include "binfile/FileGuard.h"
#include "binfile/RecordHistory.h"

#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TFileKind;

class QLabel;
class TRecordViews;

class TProgressScope;

// Names the button a tool bar shows for the buttons that do not fit.
void NameToolBarButtons(QToolBar& bar);
// Gives `edit` its clear button, named `name` for screen readers.
void AddClearButton(QLineEdit& edit, const QString& name);

// The frame the editor windows share: a button-less tool bar on top, the record tree `ObjectTree`
// on the left under its filter field `ObjectFilter`, a splitter and the property grid `StringTree`
// (which the grid view fills), the panes of the other views on the window's document, plus the
// contract the main window relies on. The window owns its file's document (ui/Document.h) and its
// views (views/); the record tree is its own view of the document: it lists the records, tells the
// document the record the user selects and selects the one the document makes current. The window
// gives its kind's row of the registry (Kind); its caption begins with that kind's caption
// prefix.
class TEditorWin : public QWidget {
  Q_OBJECT
public:
  // A window on a document of no kind.
  explicit TEditorWin(QWidget* parent = nullptr);
  // A window on `document`, which it takes.
  explicit TEditorWin(std::unique_ptr<TDocument> document, QWidget* parent = nullptr);
  ~TEditorWin() override;

  // The document of the window's file.
  TDocument& Document() const { return *document_; }

  // The record a record tree's item stands for, as the document's current record: its record
  // index, or -1 for an item that stands for none.
  virtual int RecordOfItem(const QTreeWidgetItem* item) const;
  // Reads the file at `path` (UTF-8), builds the tree and sets FileName.
  virtual void LoadFile(const std::string& path) = 0;
  // Writes the pending changes to the file.
  virtual void SaveFile() = 0;
  // Lists the loaded records in ObjectTree.
  virtual void BuildObjectTree() = 0;
  // Makes the items of every record ObjectTree lists, where the window makes some of them only
  // when their node is first opened or a record in it is looked up.
  virtual void MakeEveryItem() const {}
  // The row of the registry of kinds (kinds/FileKinds.h) of the files the window edits (its
  // document's); null for a window of no kind.
  virtual const TFileKind* Kind() const { return document_->Kind(); }

  // Edit > Undo and Edit > Redo on the document's changes: whether there is a step to take, the
  // step's name for the menu (empty when there is none or it has no name), and taking it. Each
  // step puts back exactly the fields it changed, shows the record and the grid row it changed and
  // brings them into view, and leaves Modified set unless the records are as last loaded or saved.
  bool CanUndo() const { return document_->CanUndo(); }
  bool CanRedo() const { return document_->CanRedo(); }
  QString UndoName() const;
  QString RedoName() const;
  void Undo();
  void Redo();

  // The caption names the window's kind in English (the opening commands read its first letter);
  // the title shows it in the user's language.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // The window's size as designed, its frame included.
  QSize DesignSize() const { return designSize_; }
  // The narrowest width at which the record tree shows the names of the first records whole
  // (within a share of the window) beside the grid's labels whole and a value.
  int FittingWidth() const;
  QSize sizeHint() const override { return designSize_.isValid() ? designSize_ : QWidget::sizeHint(); }

  std::string& FileName;    // the path given to LoadFile (the document's)
  TModifiedFlag& Modified;  // unsaved changes exist (the document's)

  QToolBar* ToolBar;
  QSplitter* SplitterH;  // between the records and the values
  QWidget* ObjectPanel;  // the splitter's left pane: ObjectFilter and ConditionFilter above ObjectTree
  QLineEdit* ObjectFilter;
  // The condition the records' values must meet to be listed (TDocument::SetCondition), for records
  // of numbers; under it how many records meet it, or why it cannot be read.
  QLineEdit* ConditionFilter;
  QLabel* ConditionCount;
  TElTree* ObjectTree;  // the record list: a view of the document's records
  TElTree* StringTree;  // the grid of the current record's values (views/grid)

  // Gives the keyboard to the record tree (once the records are loaded).
  void FocusRecords();

  // The window's records for export, import, change patches and comparison; null for a window
  // without records of its own. The adapter works on the document's records in memory.
  std::unique_ptr<Exchange::TRecordsAdapter> ExchangeRecords() { return document_->NewRecords(); }
  // Shows the records again after their values changed outside the views that follow the
  // document (the scene's script editor shows its record's script anew).
  virtual void ShowChangedRecords() {}

  // ---- The views on the document (views/)
  // The window's views, which the registry of views makes (views/RecordViews.h): the table in the
  // grid's place (View > Table), the Problems pane and the others; null for a window without them.
  TRecordViews* Views = nullptr;
  // Takes `object` (a view, the views), deleted with the window before its document.
  void Own(QObject* object);
  // Shows `pane` in the place of the values (the grid's: beside the records, or above the
  // scene's script), hiding the grid; with null the grid again. The pane shown takes the room the
  // grid and the pane had, the record tree keeping its width; when the pane leaving had the
  // keyboard, the one coming gets it (`keyboard` for a pane, the grid itself).
  void ShowValuesPane(QWidget* pane, QWidget* keyboard = nullptr);
  // The pane shown in the place of the values, or null for the grid.
  QWidget* ValuesPane() const { return valuesPane_; }
  // Adds `pane` under the values (the grid), in the splitter that stands them on top of each
  // other (made in the grid's place when there is none).
  void AddUnderValues(QWidget* pane);
  // Adds `pane` beside the values (the grid or the pane in its place), on their right.
  void AddBesideValues(QWidget* pane);
  // Adds `pane` below the records and the values, behind a splitter of its own (its object name
  // `splitterName`, `accessibleName` for screen readers), a few lines high.
  void AddBelow(QWidget* pane, const QString& splitterName, const QString& accessibleName);

  // ---- Commands on the window's text, which the main window's menus offer for the active window
  // by name. Whether the window offers the command `name` now, and running it as its key does in
  // the window: every window offers "Find", which goes to the record filter (Ctrl+F); a kind's
  // window adds its own.
  virtual bool HasCommand(const QString& name) const { return name == QLatin1String("Find"); }
  virtual void RunCommand(const QString& name);

  // ---- The file on disk
  // The checks and backup of the window's file (the document's), or null for a window without one.
  virtual TFileGuard* FileGuard() { return document_->Guard(); }
  // Closes the window's own handle on its file, which the load leaves open for reading; the
  // records stay, and a save opens the file itself. The next load opens it again.
  void ReleaseFile() { document_->ReleaseFile(); }
  // Loads the window's file again, dropping unsaved changes (Modified is cleared).
  void ReloadFile();
  // After a save or copy that wrote nothing: asks whether to reload a file another program
  // changed (Yes reloads; No leaves the file and the window as they are; with unsaved changes,
  // "Reload and Keep My Changes" reloads keeping them), or says why the backup could not be
  // made, or that the file is read-only. False for any other failure, which the caller reports
  // itself.
  bool ReportRefusedWrite();
  // Tells the user that a save failed: ReportRefusedWrite's question or reason when it has one,
  // else "Unable to Save Changes, Try saving again" followed, in a paragraph of its own, by
  // `reason` (the file class's Error()) when that is not empty.
  void ReportFailedSave(const TReason& reason);
  // Shows ChangedBar when the file has been changed on disk since it was read, unless the user
  // closed the bar for that very change. Runs whenever the window is activated.
  void CheckFileOnDisk();
  // File > Revert to Backup...: after a confirmation, puts `<path>.bak` back in the file's place
  // through a safe copy and reloads the window.
  void RevertToBackup();
  // The row at the top that says the file has been changed by another program, with Reload,
  // Reload and Keep My Changes (while the window has unsaved changes) and a close button; made
  // when first needed.
  QWidget* ChangedBar = nullptr;

signals:
  // What Undo and Redo would take has changed.
  void UndoChanged();
  // Modified has changed its value.
  void ModifiedChanged();
  // The records' values changed: an edit, an import, a patch, an undo or redo.
  void RecordsChanged();
  // The records were loaded (or read again) and the tree lists them anew.
  void RecordsLoaded();

protected:
  // Shows the records a step changed: the shown record when the step changed it, else the first
  // changed record the tree lists (emptying the filter when it hides that one), scrolled into
  // view; in the grid, the current row when the step changed its field there, else the row of
  // the first field it changed.
  void ShowStepPlaces(const std::vector<TEditHistory::TPlace>& places);
  // Sets the design size and resizes the window to it.
  void SetDesignSize(int width, int height);
  // The load the windows share, for LoadFile: shows the progress pop-up, sets FileName, reads the
  // file by `read` (true when it was read; otherwise the reason in `*error`; in `*notice` what was
  // set right beside the file before it was read), takes the records as the file's (the document
  // is Loaded), lists them
  // (ShowLoadedRecords), runs `listed`, and then says the notice and the reason of a failure.
  void LoadRecords(const std::string& path, const std::function<bool(TReason* notice, TReason* error)>& read,
                   const std::function<void()>& listed);
  // The same for a window whose `file` object tells Notice() and Error() once `read` has
  // read it.
  template <class File>
  void LoadRecords(const std::string& path, const File& file, const std::function<bool()>& read,
                   const std::function<void()>& listed)
  {
    LoadRecords(
        path,
        [&](TReason* notice, TReason* error) {
          const bool loaded = read();
          *notice = file.Notice();
          *error = file.Error();
          return loaded;
        },
        listed);
  }
  // The common end of LoadFile, whose `progress` shows the pop-up while the file is read: builds
  // the tree under the caption "Building Tree" (filtered by ObjectFilter's text), hides the
  // pop-up and enables both trees.
  void ShowLoadedRecords(TProgressScope& progress);
  // Releases the window's file and records; runs when the window closes, which always succeeds.
  virtual void FormClose() {}
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

private:
  // Shows only the record items the document's filter shows (ObjectFilter's text: those whose
  // tree text contains it); items that stand for no record (the scene's top nodes) stay. Items are
  // hidden, never removed, so selection, record indices and edits are untouched; a hidden item
  // that is selected stays selected. A node with matching records opens. An empty text shows
  // every item.
  void FilterObjectTree();
  // "Reload and Keep My Changes": loads the window's file again as another program left it and
  // applies the window's own changes to it once more, by record name and field, as a change
  // patch of the window's records against the records as last loaded or saved. Where the other
  // program changed a value that the window changed too, to another value, the user picks which
  // value to keep of each; changes that cannot be kept (their record has no name of its own, or
  // is gone from the file) are listed and asked about first. Cancelled, or when the file cannot
  // be read or the changes cannot be applied to it, nothing is reloaded and the window keeps its
  // changes. The changes applied are one undo step, "Keep My Changes", and unsaved: nothing is
  // written until the user saves.
  void ReloadKeepingChanges();
  // Whether the window holds changes that ReloadKeepingChanges can carry over: it has unsaved
  // changes and knows the records as last loaded or saved.
  bool CanKeepChanges() const;
  // After an undo or redo that changed `places`.
  void StepTaken(const std::vector<TEditHistory::TPlace>& places);
  // The frame's signals tell on what the document tells; the record tree shows the document's
  // current record, filter and marks, and tells it the record the user selects.
  void FollowDocument();
  // The tree selects the document's current record and the grid its current field.
  void ShowCurrent();
  // The tree has listed the records anew: the document asks for them (Listing) when it needs them.
  void ListRecords();
  // Walks the tree once after it listed the records anew: each record's item, and the records
  // listed for the document.
  void IndexItems() const;
  // The record tree's item of a record, or null.
  QTreeWidgetItem* RecordItem(int record) const;
  // The MDI child holding the frame changed its state; activated, the file is checked.
  void FrameStateChanged(Qt::WindowStates before, Qt::WindowStates now);
  QString ChangedQuestion() const;
  // "has been changed by another program since it was opened" (or since it was last saved).
  QString ChangedText() const;
  void ShowChangedBar();
  // The width of the record tree that shows the names of the first records whole.
  int NamesWidth() const;
  bool fittedNames_ = false;       // the tree has been widened to the names of the first load
  int64_t dismissedModified_ = 0;  // the file's time when the user closed ChangedBar
  int64_t dismissedSize_ = -1;
  QSize designSize_;
  QString caption_;
  TDocument* document_;  // a child of the frame
  // What IndexItems found: the tree item of each record index (or null), and the records listed.
  mutable bool indexed_ = false;
  mutable std::vector<QTreeWidgetItem*> items_;
  mutable std::vector<TDocument::TListed> listing_;
  std::vector<QObject*> owned_;    // the views, deleted before the document
  QWidget* valuesPane_ = nullptr;  // shown in the grid's place
};
