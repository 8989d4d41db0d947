#pragma once
#include "ui/DialogValues.h"

#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QWidget;

// The one way the program shows a message box or asks Yes/No. Tests install their own
// TDialogs to record what was shown and to answer questions without blocking.
class TDialogs {
public:
  virtual ~TDialogs() = default;
  // A modal message box with an OK button.
  virtual void ShowMessage(const QString& text) = 0;
  // The same box with the warning icon, for a failure: something the user asked for was not done.
  // A TDialogs that does not tell them apart shows it as a message.
  virtual void ShowWarning(const QString& text);
  // A modal Yes/No confirmation; true for Yes.
  virtual bool Confirm(const QString& text) = 0;
  // A modal question with a button for each of `choices`, in that order: Enter picks
  // `defaultChoice`, and Escape, like closing the box, picks the last choice. The index of the
  // choice picked. A TDialogs that does not answer it picks the last choice.
  virtual int Ask(const QString& text, const QStringList& choices, int defaultChoice);
  // A modal dialog that lists `choices` under `text`, each starting on the value in KeepMine, and
  // lets the user pick the value to keep of each; false when the user cancelled (KeepMine is then
  // left as it was). A TDialogs that does not answer it cancels it.
  virtual bool ChooseValues(const QString& text, std::vector<TValueChoice>& choices);

  // A modal dialog that lists `changes` (the marked ones set apart) under `text`, the question
  // whether to apply them; true to apply. A TDialogs that does not answer it asks `text` with
  // Confirm.
  virtual bool ReviewChanges(const QString& text, const std::vector<TChangeLine>& changes);

  // Modal file dialogs: the chosen path in the system's spelling, or an empty text when the user
  // cancelled. `filters` are separated by ";;"; `selectedFilter`, when given, holds the filter to
  // start with and receives the one chosen. A TDialogs that does not answer them cancels them.
  virtual QString ChooseOpenFile(const QString& caption, const QString& filters, QString* selectedFilter);
  virtual QString ChooseSaveFile(const QString& caption, const QString& filters, QString* selectedFilter);
  virtual QString ChooseFolder(const QString& caption);
  // An open dialog in which several files can be chosen: their paths, or none when cancelled.
  // A TDialogs that does not answer it gives the one path ChooseOpenFile gives.
  virtual QStringList ChooseOpenFiles(const QString& caption, const QString& filters);
  // The open dialog started at `start` (a file or folder; empty: where it would start anyway).
  virtual QString ChooseOpenFileAt(const QString& caption, const QString& filters, const QString& start);
  // A modal question for a line of text, `text` holding the text to start with; false when the
  // user cancelled, and `text` is then left as it was. A TDialogs that does not answer it cancels.
  virtual bool AskText(const QString& caption, const QString& label, QString* text);
  // The same question with an option: only the records for which a condition holds, typed into
  // `where` (empty when the option is not taken; it holds the condition to start with). A TDialogs
  // that does not answer it asks AskText and takes no condition.
  virtual bool AskTextWhere(const QString& caption, const QString& label, QString* text, QString* where);
};

// The dialogs in use (platform message boxes unless a test installed others).
TDialogs& Dialogs();
// Installs `dialogs` (nullptr restores the platform message boxes). The caller keeps ownership.
void SetDialogs(TDialogs* dialogs);

inline void ShowMessage(const QString& text) { Dialogs().ShowMessage(text); }
inline void ShowWarning(const QString& text) { Dialogs().ShowWarning(text); }
inline bool ConfirmYesNo(const QString& text) { return Dialogs().Confirm(text); }
inline int Ask(const QString& text, const QStringList& choices, int defaultChoice = 0)
{
  return Dialogs().Ask(text, choices, defaultChoice);
}
inline bool ChooseValues(const QString& text, std::vector<TValueChoice>& choices)
{
  return Dialogs().ChooseValues(text, choices);
}
inline bool ReviewChanges(const QString& text, const std::vector<TChangeLine>& changes)
{
  return Dialogs().ReviewChanges(text, changes);
}
inline QString ChooseOpenFile(const QString& caption, const QString& filters, QString* selectedFilter = nullptr)
{
  return Dialogs().ChooseOpenFile(caption, filters, selectedFilter);
}
inline QString ChooseSaveFile(const QString& caption, const QString& filters, QString* selectedFilter = nullptr)
{
  return Dialogs().ChooseSaveFile(caption, filters, selectedFilter);
}
inline QString ChooseFolder(const QString& caption) { return Dialogs().ChooseFolder(caption); }
inline QStringList ChooseOpenFiles(const QString& caption, const QString& filters)
{
  return Dialogs().ChooseOpenFiles(caption, filters);
}
inline QString ChooseOpenFileAt(const QString& caption, const QString& filters, const QString& start)
{
  return Dialogs().ChooseOpenFileAt(caption, filters, start);
}
inline bool AskText(const QString& caption, const QString& label, QString* text)
{
  return Dialogs().AskText(caption, label, text);
}
inline bool AskTextWhere(const QString& caption, const QString& label, QString* text, QString* where)
{
  return Dialogs().AskTextWhere(caption, label, text, where);
}
