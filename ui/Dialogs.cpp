#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Platform message boxes, titled with the application's name and parented to the active window.
class TPlatformDialogs : public TDialogs {
public:
  void ShowMessage(const QString& text) override
  {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text, QMessageBox::Ok);
  }
  bool Confirm(const QString& text) override
  {
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  }
  QString ChooseOpenFile(const QString& caption, const QString& filters, QString* selectedFilter) override
  {
    return QDir::toNativeSeparators(
        QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, QString(), filters, selectedFilter));
  }
  QString ChooseSaveFile(const QString& caption, const QString& filters, QString* selectedFilter) override
  {
    return QDir::toNativeSeparators(
        QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, QString(), filters, selectedFilter));
  }
  QString ChooseFolder(const QString& caption) override
  {
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption));
  }
  QStringList ChooseOpenFiles(const QString& caption, const QString& filters) override
  {
    QStringList paths = QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, QString(), filters);
    for (QString& path : paths)
      path = QDir::toNativeSeparators(path);
    return paths;
  }
  QString ChooseOpenFileAt(const QString& caption, const QString& filters, const QString& start) override
  {
    return QDir::toNativeSeparators(QFileDialog::getOpenFileName(QApplication::activeWindow(), caption,
                                                                 QDir::fromNativeSeparators(start), filters));
  }
  bool AskText(const QString& caption, const QString& label, QString* text) override
  {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), caption, label, QLineEdit::Normal, *text, &ok);
    if (ok)
      *text = answer;
    return ok;
  }
};

TPlatformDialogs platformDialogs;
TDialogs* currentDialogs = &platformDialogs;

}  // namespace

QString TDialogs::ChooseOpenFile(const QString&, const QString&, QString*) { return QString(); }

QString TDialogs::ChooseSaveFile(const QString&, const QString&, QString*) { return QString(); }

QString TDialogs::ChooseFolder(const QString&) { return QString(); }

QStringList TDialogs::ChooseOpenFiles(const QString& caption, const QString& filters)
{
  const QString path = ChooseOpenFile(caption, filters, nullptr);
  return path.isEmpty() ? QStringList() : QStringList{path};
}

QString TDialogs::ChooseOpenFileAt(const QString& caption, const QString& filters, const QString&)
{
  return ChooseOpenFile(caption, filters, nullptr);
}

bool TDialogs::AskText(const QString&, const QString&, QString*) { return false; }

TDialogs& Dialogs() { return *currentDialogs; }

void SetDialogs(TDialogs* dialogs) { currentDialogs = dialogs ? dialogs : &platformDialogs; }
