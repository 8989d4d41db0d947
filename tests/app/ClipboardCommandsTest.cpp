#include "app/ClipboardCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <initializer_list>
#include <memory>

namespace {

// A window with one control of each kind and the three Edit actions under test.
struct TEditWindow {
  TEditWindow()
  {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{line, password, plain, rich, button})
      layout->addWidget(w);
    password->setEchoMode(QLineEdit::Password);
    commands = std::make_unique<TClipboardCommands>(&cut, &copy, &paste);
  }
  // The enabled states of Cut, Copy and Paste as three letters, "-" for a disabled one.
  QString States() const
  {
    return QString(cut.isEnabled() ? "X" : "-") + (copy.isEnabled() ? "C" : "-") + (paste.isEnabled() ? "V" : "-");
  }

  QWidget window;
  QLineEdit* line = new QLineEdit("alpha beta");
  QLineEdit* password = new QLineEdit("secret");
  QPlainTextEdit* plain = new QPlainTextEdit("plain text");
  QTextEdit* rich = new QTextEdit("rich text");
  QPushButton* button = new QPushButton("OK");
  QAction cut{"Cut"};
  QAction copy{"Copy"};
  QAction paste{"Paste"};
  std::unique_ptr<TClipboardCommands> commands;
};

bool Focus(QWidget* w)
{
  w->setFocus();
  return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; });
}

}  // namespace

// Edit > Cut, Copy and Paste follow the focused text control, its selection and the clipboard.
class TClipboardCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void init() { QApplication::clipboard()->setText("clip"); }

  void statesFollowTheFocusedControl()
  {
    TEditWindow w;
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    QVERIFY(Focus(w.button));
    QCOMPARE(w.States(), QString("---"));  // no text control: nothing, whatever the clipboard holds

    QVERIFY(Focus(w.line));
    w.line->deselect();
    QCOMPARE(w.States(), QString("--V"));
    w.line->setSelection(0, 5);
    QCOMPARE(w.States(), QString("XCV"));
    w.line->setReadOnly(true);
    w.line->setSelection(0, 4);
    QCOMPARE(w.States(), QString("-C-"));

    // A password shows no text to take away.
    QVERIFY(Focus(w.password));
    w.password->selectAll();
    QCOMPARE(w.States(), QString("--V"));

    QVERIFY(Focus(w.plain));
    w.plain->selectAll();
    QCOMPARE(w.States(), QString("XCV"));
    w.plain->setReadOnly(true);
    w.plain->moveCursor(QTextCursor::End);
    w.plain->selectAll();
    QCOMPARE(w.States(), QString("-C-"));

    QVERIFY(Focus(w.rich));
    w.rich->moveCursor(QTextCursor::End);
    QCOMPARE(w.States(), QString("--V"));
    w.rich->selectAll();
    QCOMPARE(w.States(), QString("XCV"));

    // An empty clipboard leaves nothing to paste; new text on it enables Paste at once.
    QApplication::clipboard()->clear();
    QCOMPARE(w.States(), QString("XC-"));
    QApplication::clipboard()->setText("more");
    QCOMPARE(w.States(), QString("XCV"));
  }

  void commandsWorkOnTheFocusedControl()
  {
    TEditWindow w;
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    QVERIFY(Focus(w.plain));
    w.plain->selectAll();
    w.cut.trigger();
    QCOMPARE(w.plain->toPlainText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("plain text"));
    QCOMPARE(w.States(), QString("--V"));

    QVERIFY(Focus(w.rich));
    w.rich->moveCursor(QTextCursor::End);
    w.paste.trigger();
    QCOMPARE(w.rich->toPlainText(), QString("rich textplain text"));

    QVERIFY(Focus(w.line));
    w.line->setSelection(6, 4);
    w.copy.trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("beta"));
    QCOMPARE(w.line->text(), QString("alpha beta"));

    // On a control that is no text control the commands do nothing.
    QVERIFY(Focus(w.button));
    w.commands->Execute(TClipboardCommands::ccPaste);
    QCOMPARE(w.line->text(), QString("alpha beta"));
    QCOMPARE(QApplication::clipboard()->text(), QString("beta"));
  }

  // Alt takes the focus to the menu bar: the commands stay with the line edit, which keeps
  // its selection, and act on it once the focus is back.
  void menuBarTripKeepsTheTarget()
  {
    TEditWindow w;
    auto* bar = new QMenuBar(&w.window);
    bar->addMenu("Edit");
    w.window.layout()->setMenuBar(bar);
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(Focus(w.line));
    w.line->setSelection(0, 5);
    bar->setFocus(Qt::MenuBarFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar));
    QCOMPARE(w.line->selectedText(), QString("alpha"));
    QCOMPARE(w.States(), QString("XCV"));
    w.line->setFocus(Qt::MenuBarFocusReason);
    w.cut.trigger();
    QCOMPARE(w.line->text(), QString(" beta"));
    QCOMPARE(QApplication::clipboard()->text(), QString("alpha"));
  }

  void nothingReachesTheActionsOnceDestroyed()
  {
    TEditWindow w;
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(Focus(w.line));
    w.line->selectAll();
    QCOMPARE(w.States(), QString("XCV"));
    w.commands.reset();
    w.line->deselect();
    QVERIFY(Focus(w.plain));
    QApplication::clipboard()->clear();
    w.cut.trigger();
    QCOMPARE(w.States(), QString("XCV"));
    QCOMPARE(w.line->text(), QString("alpha beta"));
  }
};

QTEST_MAIN(TClipboardCommandsTest)
#include "ClipboardCommandsTest.moc"
