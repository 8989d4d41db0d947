#pragma once
#include "scene/ScriptFind.h"
#include "ui/CodeEditor.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The byte classes of the game's code page: letter case and the bytes that make up words.
const Scene::TByteClasses& GameByteClasses();
// The matcher of a search typed by the user, on the game's 8-bit text: plain text or a regular
// expression (its references \0 to \9 filled in by the replacement), `replacement` the text that
// replaces a match. Null, with `error` set, when the search cannot be used (an invalid regular
// expression, a character the game's text cannot hold).
std::unique_ptr<Scene::TMatcher> NewMatcher(const TTextSearch& search, const QString& replacement, QString* error);

// Find in Scripts below the script editor: the search (text, replacement, match case, whole word,
// regular expression), Find All and Replace All, and the results, one line each with the record,
// the line's number and its text; Down in the search field goes to the results, and Enter, a click
// or a double click on a result goes there.
class TScriptFindPane : public QWidget {
  Q_OBJECT
public:
  explicit TScriptFindPane(QWidget* parent = nullptr);

  // Shows the pane with the keyboard in the search field, starting on `text` when not empty.
  void Open(const QString& text);
  TTextSearch Search() const;
  QString Replacement() const;
  // Lists `hits` under `heading`; `names` gives a record's name.
  void ShowResults(const QString& heading, const std::vector<Scene::TScriptHit>& hits,
                   const std::function<QString(int record)>& names);
  void SetStatus(const QString& text);
  // "1 match", "2 matches" and "1 script", "2 scripts" (as in "in 2 scripts"), in the user's language.
  static QString Matches(size_t count);
  static QString InScripts(size_t count);

  QLineEdit* FindEdit;
  QLineEdit* ReplaceEdit;
  QCheckBox* MatchCaseBox;
  QCheckBox* WholeWordBox;
  QCheckBox* RegexBox;
  QPushButton* FindAllButton;
  QPushButton* ReplaceAllButton;
  QToolButton* CloseButton;
  QLabel* Status;
  QTreeWidget* Results;

signals:
  void FindRequested();
  void ReplaceRequested();
  // A result was chosen: its record and the match in the record's shown script.
  void Activated(int record, qsizetype start, qsizetype end);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Activate(QTreeWidgetItem* item);
};
