/*
 * Shows the program's messages, questions, file pickers and text prompts through one replaceable
 * TDialogs object, which Dialogs() returns and SetDialogs swaps (a null pointer brings back the
 * platform one). The base TDialogs methods defined here show nothing and answer as a cancelled or
 * declined dialog would, or forward to a simpler method such as Confirm, ShowMessage,
 * ChooseOpenFile or AskText, so a replacement needs to override only a few. TPlatformDialogs
 * builds Qt message boxes, file dialogs and input dialogs parented to the active window, and gives
 * paths back with native separators. DialogText and ShownValue are the small helpers every dialog
 * window shares.
 */
#include "ui/Dialogs.h"

#include "ui/ChangesReviewForm.h"
#include "ui/ValueChoiceForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The choices of a question with a shortcut letter each: a choice that has none gets the first
// letter not taken yet, at the start of a word where it can, so Alt and the letter pick it.
QStringList WithLetters(const QStringList& choices)
{
  // Letters the choices already claim with their own mnemonic, lower-cased so that "&Save" keeps
  // 's' from every other choice.
  QString taken;
  for (const QString& choice : choices)
    if (const QKeySequence key = QKeySequence::mnemonic(choice); !key.isEmpty())
      taken += choice.at(choice.indexOf('&') + 1).toLower();
  QStringList lettered;
  for (const QString& choice : choices) {
    // A choice with its own mnemonic, or with an '&' that makes none (such as "&&"), is kept
    // unchanged.
    if (!QKeySequence::mnemonic(choice).isEmpty() || choice.contains('&')) {
      lettered << choice;
      continue;
    }
    int at = -1;
    // Pass 0 looks only at word starts and pass 1 at any letter or digit; with 's' taken, "Save
    // as" skips 'S' and gets "Save &as" in pass 0.
    for (int pass = 0; pass < 2 && at < 0; ++pass)
      for (int i = 0; i < choice.size() && at < 0; ++i) {
        const bool wordStart = i == 0 || !choice.at(i - 1).isLetterOrNumber();
        if (choice.at(i).isLetterOrNumber() && (pass == 1 || wordStart) && !taken.contains(choice.at(i).toLower()))
          at = i;
      }
    // When every letter of the choice is taken, it has no shortcut.
    if (at < 0) {
      lettered << choice;
      continue;
    }
    // The letter is claimed so that later choices cannot pick it too.
    taken += choice.at(at).toLower();
    lettered << QString(choice).insert(at, '&');
  }
  return lettered;
}

// Platform message boxes, titled with the application's name and parented to the active window.
class TPlatformDialogs : public TDialogs {
public:
  void ShowMessage(const QString& text) override
  {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text, QMessageBox::Ok);
  }
  void ShowWarning(const QString& text) override
  {
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationName(), text, QMessageBox::Ok);
  }
  bool Confirm(const QString& text) override
  {
    return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  }
  // The last choice is the reject and Escape button, so closing the box answers its index too; -1
  // only for no choices.
  int Ask(const QString& text, const QStringList& choices, int defaultChoice) override
  {
    if (choices.isEmpty())
      return -1;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QAbstractButton*> buttons;
    const QStringList lettered = WithLetters(choices);
    for (int i = 0; i < lettered.size(); ++i)
      buttons << box.addButton(lettered[i],
                               i == lettered.size() - 1 ? QMessageBox::RejectRole : QMessageBox::ActionRole);
    // A default index out of range leaves Qt's own default button.
    if (defaultChoice >= 0 && defaultChoice < buttons.size())
      box.setDefaultButton(qobject_cast<QPushButton*>(buttons[defaultChoice]));
    box.setEscapeButton(buttons.last());
    box.exec();
    // A box closed without a button click gives -1 here, which is read as the last choice.
    const int picked = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return picked >= 0 ? picked : static_cast<int>(choices.size()) - 1;
  }
  // The choices are replaced by the form's picks only when it is accepted; on cancel they keep
  // their values.
  bool ChooseValues(const QString& text, std::vector<TValueChoice>& choices) override
  {
    TValueChoiceForm form(text, choices, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
      return false;
    choices = form.Chosen();
    return true;
  }
  bool ReviewChanges(const QString& text, const std::vector<TChangeLine>& changes) override
  {
    TChangesReviewForm form(text, changes, QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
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
  // The starting path may have native separators; the file dialog is given Qt's form.
  QString ChooseOpenFileAt(const QString& caption, const QString& filters, const QString& start) override
  {
    return QDir::toNativeSeparators(QFileDialog::getOpenFileName(QApplication::activeWindow(), caption,
                                                                 QDir::fromNativeSeparators(start), filters));
  }
  // The text is both the starting value and, only when OK is pressed, the answer.
  bool AskText(const QString& caption, const QString& label, QString* text) override
  {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), caption, label, QLineEdit::Normal, *text, &ok);
    if (ok)
      *text = answer;
    return ok;
  }
  bool AskTextWhere(const QString& caption, const QString& label, QString* text, QString* where) override
  {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* question = new QLabel(label, &dialog);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* value = new QLineEdit(*text, &dialog);
    value->setObjectName("AskTextValue");
    value->setAccessibleName(label);
    question->setBuddy(value);
    layout->addWidget(value);
    auto* only = new QCheckBox(QCoreApplication::translate("Dialogs", "Only the records &where:"), &dialog);
    only->setObjectName("AskTextWhereOption");
    only->setToolTip(QCoreApplication::translate(
        "Dialogs", "Change the chosen fields of every record for which a condition holds, not only of those selected"));
    layout->addWidget(only);
    auto* condition = new QLineEdit(*where, &dialog);
    condition->setObjectName("AskTextWhere");
    condition->setPlaceholderText(QStringLiteral("RWD == 1 && Weight > 1500"));
    condition->setAccessibleName(QCoreApplication::translate("Dialogs", "The condition the records must meet"));
    // The option starts checked only when a non-blank condition is given, and the condition field
    // follows it.
    only->setChecked(!where->trimmed().isEmpty());
    condition->setEnabled(only->isChecked());
    QObject::connect(only, &QCheckBox::toggled, condition, [condition](bool on) {
      condition->setEnabled(on);
      if (on)
        condition->setFocus();
    });
    layout->addWidget(condition);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    value->selectAll();
    value->setFocus();
    // At least about 60 average characters wide, so that a typical condition fits on the line.
    dialog.resize(std::max(dialog.sizeHint().width(), dialog.fontMetrics().averageCharWidth() * 60),
                  dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
      return false;
    *text = value->text();
    *where = only->isChecked() ? condition->text().trimmed() : QString();
    return true;
  }
};

// The default that Dialogs() returns until SetDialogs gives another.
TPlatformDialogs platformDialogs;
TDialogs* currentDialogs = &platformDialogs;

}  // namespace

// Without a separate warning box, a warning is shown as a plain message.
void TDialogs::ShowWarning(const QString& text) { ShowMessage(text); }

// Without a dialog, the answer is the last choice, the same one that Escape gives on the platform.
int TDialogs::Ask(const QString&, const QStringList& choices, int) { return static_cast<int>(choices.size()) - 1; }

// Without a dialog, the choices stay unchanged and the pick counts as cancelled.
bool TDialogs::ChooseValues(const QString&, std::vector<TValueChoice>&) { return false; }

// Falls back to a yes or no question on the text alone; the changes themselves are not shown.
bool TDialogs::ReviewChanges(const QString& text, const std::vector<TChangeLine>&) { return Confirm(text); }

QString TDialogs::ChooseOpenFile(const QString&, const QString&, QString*) { return QString(); }

QString TDialogs::ChooseSaveFile(const QString&, const QString&, QString*) { return QString(); }

QString TDialogs::ChooseFolder(const QString&) { return QString(); }

// Falls back to at most one file, from ChooseOpenFile; an empty path gives an empty list.
QStringList TDialogs::ChooseOpenFiles(const QString& caption, const QString& filters)
{
  const QString path = ChooseOpenFile(caption, filters, nullptr);
  return path.isEmpty() ? QStringList() : QStringList{path};
}

// The starting folder is dropped; the fallback asks as ChooseOpenFile does.
QString TDialogs::ChooseOpenFileAt(const QString& caption, const QString& filters, const QString&)
{
  return ChooseOpenFile(caption, filters, nullptr);
}

bool TDialogs::AskText(const QString&, const QString&, QString*) { return false; }

// The condition is cleared first, so that the fallback, which has no condition field, never
// returns a stale one.
bool TDialogs::AskTextWhere(const QString& caption, const QString& label, QString* text, QString* where)
{
  where->clear();
  return AskText(caption, label, text);
}

QLabel* DialogText(const QString& text, QWidget* dialog)
{
  auto* label = new QLabel(text, dialog);
  label->setObjectName("TextLabel");
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

QString ShownValue(const QString& value)
{
  // Values longer than this, or of more than one line (scripts), show their start and their length.
  constexpr int shownLength = 60;
  // The position of the first line break, or -1 when the value is one line.
  const int lineEnd = static_cast<int>(value.indexOf(QRegularExpression("[\r\n]")));
  if (lineEnd < 0 && value.size() <= shownLength)
    return value.isEmpty() ? QCoreApplication::translate("Dialogs", "(empty)") : value;
  // "abc\ndef" cuts at 3 and shows "abc… (7 characters)"; a single line of 100 characters cuts at
  // 60 and shows "(100 characters)".
  const int cut = lineEnd < 0 ? shownLength : std::min(lineEnd, shownLength);
  return value.left(cut) + QStringLiteral("\u2026 ") +
         QCoreApplication::translate("Dialogs", "(%1 characters)").arg(value.size());
}

TDialogs& Dialogs() { return *currentDialogs; }

// A null pointer restores the platform dialogs, so Dialogs() always has an object to return.
void SetDialogs(TDialogs* dialogs) { currentDialogs = dialogs ? dialogs : &platformDialogs; }
