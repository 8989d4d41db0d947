#pragma once
#include <QColor>
#include <QFrame>
#include <QHash>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <functional>

class QCheckBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStringListModel;
class QToolButton;

// What a search in text looks for: the text typed, and how it is read.
struct TTextSearch {
  QString Text;
  bool MatchCase = false;
  bool WholeWord = false;
  bool Regex = false;

  // The search as a regular expression (an empty, invalid one for an empty text); plain text is
  // taken literally. A whole word has no letter, digit or '_' right before or after it.
  QRegularExpression Expression() const;
};

class TCodeEditor;

// Highlights a script shown in `editor`: comments (from "//" to the line's end), quoted texts,
// numbers, the words that the editor's IsName says are names, and, with its MarkConflicts, the
// lines of a merge's conflict markers. No mark says that anything is wrong: the language is the
// game's.
class TCodeHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  TCodeHighlighter(QTextDocument* document, const TCodeEditor* editor);

protected:
  void highlightBlock(const QString& text) override;

private:
  const TCodeEditor* editor_;
};

// Whether a line is a merge's conflict marker ("<<<<<<<", "|||||||", "=======", ">>>>>>>").
bool IsConflictMarker(const QString& line);

// The find and replace bar over the top right of a code editor (Ctrl+F, Ctrl+H): Enter finds the
// next match (in the replace field: replaces it), Shift+Enter the one before, Tab goes between the
// two fields, Escape closes the bar.
class TFindBar : public QFrame {
  Q_OBJECT
public:
  explicit TFindBar(TCodeEditor* editor);

  // Shows the bar, with the replace row when `replace`, starting on `text` when it is not empty.
  void Open(bool replace, const QString& text);
  TTextSearch Search() const;

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit;
  QCheckBox* MatchCaseBox;
  QCheckBox* WholeWordBox;
  QCheckBox* RegexBox;
  QToolButton* PreviousButton;
  QToolButton* NextButton;
  QPushButton* ReplaceButton;
  QPushButton* ReplaceAllButton;
  QToolButton* CloseButton;
  QLabel* Status;  // "No matches", "3 replaced", a regular expression's error

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  TCodeEditor* editor_;
  QWidget* replaceRow_;
};

// A plain text editor for scripts: a monospaced font, line numbers, the current line marked and
// the script highlighted; tabs and every line as the text has them. Ctrl+G goes to a line, Ctrl+F
// and Ctrl+H find and replace in the text, F12 or Ctrl+click asks to go to the name under the
// caret, Shift+F12 for its usages, and Ctrl+Space completes a name.
class TCodeEditor : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TCodeEditor(QWidget* parent = nullptr);

  // Shows `document`, which the editor highlights (once per document) and lays out as plain
  // text; the document keeps its own undo history.
  void ShowDocument(QTextDocument* document);
  // Makes a document for the editor: plain text laid out and highlighted.
  QTextDocument* NewDocument(const QString& text, QObject* owner);

  // Whether a word is a name, for the highlighting; names are completed from Completions().
  std::function<bool(const QString& word)> IsName;
  std::function<QStringList()> Completions;
  // Highlights the lines of conflict markers; F8 and Shift+F8 then go to the next and previous
  // conflict of the text (from its "<<<<<<<" line to its ">>>>>>>" line).
  bool MarkConflicts = false;
  // Adds the window's own entries to the editor's context menu.
  std::function<void(QMenu* menu)> ExtendMenu;
  // Where Undo and Redo go (Ctrl+Z, Ctrl+Y, the context menu) instead of the document's own.
  std::function<void(bool redo)> UndoHook;

  // Puts the caret at the start of a line (from 1) and shows it.
  void GoToLine(int line);
  // Asks for a line (Go to Line, Ctrl+G) and goes there.
  void AskGoToLine();
  // Selects [start, end) of the text (positions in characters) and shows it.
  void SelectRange(int start, int end);
  TFindBar* FindBar() const { return findBar_; }
  // Finds the find bar's search after (or before) the caret, wrapping round; false when none.
  bool FindNext(bool backward = false);
  // Replaces the selected match with the replacement and finds the next; Replace All replaces
  // every match of the text as one step of the editor's undo. The number replaced.
  int ReplaceCurrent();
  int ReplaceAll();

  // The word under the caret, or empty.
  QString WordUnderCaret() const;
  // Selects the next (or previous) conflict after (or before) the caret's line; false when there
  // is none that way.
  bool GoToConflict(bool forward);
  // Marks lines (block numbers from 0) with a background colour, as a view of differences does.
  void SetLineMarks(const QHash<int, QColor>& marks);
  const QHash<int, QColor>& LineMarks() const { return lineMarks_; }

  int LineNumberAreaWidth() const;
  void PaintLineNumbers(QPaintEvent* event);

signals:
  // F12 or Ctrl+click on a word.
  void NameActivated(const QString& word);
  // Shift+F12 on a word.
  void UsagesRequested(const QString& word);
  // F8 (or Shift+F8) found no further conflict in the text that way.
  void ConflictsEnded(bool forward);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  // The command a key press asks for, if it is one of the editor's own.
  enum class TCommand {
    None,
    Undo,
    Redo,
    GoToLine,
    Find,
    Replace,
    GoToName,
    Usages,
    Complete,
    CloseFind,
    NextConflict,
    PreviousConflict
  };
  TCommand CommandOf(const QKeyEvent* event) const;
  void RunCommand(TCommand command);
  void UpdateMarks();
  void PlaceOverlays();
  void Complete();
  void InsertCompletion(const QString& completion);
  QString WordAt(const QTextCursor& cursor) const;

  QWidget* lineNumbers_;
  TFindBar* findBar_;
  QCompleter* completer_ = nullptr;
  QStringListModel* completions_ = nullptr;
  QHash<int, QColor> lineMarks_;
};
