#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The one way the program shows a message box or asks Yes/No. Tests install their own
// TDialogs to record what was shown and to answer questions without blocking.
class TDialogs {
public:
  virtual ~TDialogs() = default;
  // A modal message box with an OK button.
  virtual void ShowMessage(const QString& text) = 0;
  // A modal Yes/No confirmation; true for Yes.
  virtual bool Confirm(const QString& text) = 0;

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
};

// The dialogs in use (platform message boxes unless a test installed others).
TDialogs& Dialogs();
// Installs `dialogs` (nullptr restores the platform message boxes). The caller keeps ownership.
void SetDialogs(TDialogs* dialogs);

inline void ShowMessage(const QString& text) { Dialogs().ShowMessage(text); }
inline bool ConfirmYesNo(const QString& text) { return Dialogs().Confirm(text); }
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
