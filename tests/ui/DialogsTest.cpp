// The platform's message boxes as the user sees them: a failure with the warning icon, and a
// question whose every button can be picked with Alt and a letter of its own.
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs `look` on the message box that `show` opens, then closes the box with its escape button.
void WithBox(const std::function<void()>& show, const std::function<void(QMessageBox&)>& look)
{
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || seen)
      return;
    seen = true;
    look(*box);
    box->reject();
  });
  poll.start(10);
  show();
  QVERIFY(seen);
}

}  // namespace

class TDialogsTest : public QObject {
  Q_OBJECT
private slots:
  void failuresShowTheWarningIcon_data()
  {
    QTest::addColumn<bool>("failure");
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << false << int(QMessageBox::Information);
    QTest::newRow("failure") << true << int(QMessageBox::Warning);
  }

  void failuresShowTheWarningIcon()
  {
    QFETCH(bool, failure);
    QFETCH(int, icon);
    WithBox([failure] { failure ? ShowWarning("Unable to Save Changes, Try saving again") : ShowMessage("Saved"); },
            [icon](QMessageBox& box) { QCOMPARE(int(box.icon()), icon); });
  }

  void everyChoiceHasALetterOfItsOwn_data()
  {
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("keep changes") << QStringList{"Reload and Keep My Changes", "Yes", "No"}
                                  << QStringList{"&Reload and Keep My Changes", "&Yes", "&No"};
    QTest::newRow("save") << QStringList{"Save", "Discard", "Cancel"} << QStringList{"&Save", "&Discard", "&Cancel"};
    // A first letter taken goes to the start of another word, then to any letter.
    QTest::newRow("same first letter") << QStringList{"Keep Mine", "Keep Theirs", "Kept", "K"}
                                       << QStringList{"&Keep Mine", "Keep &Theirs", "K&ept", "K"};
    QTest::newRow("letter given") << QStringList{"&Yes", "Yesterday"} << QStringList{"&Yes", "Y&esterday"};
  }

  void everyChoiceHasALetterOfItsOwn()
  {
    QFETCH(QStringList, choices);
    QFETCH(QStringList, captions);
    int picked = -2;
    WithBox([&] { picked = Ask("Reload?", choices, 0); },
            [&](QMessageBox& box) {
              QStringList shown;
              for (const QString& choice : choices)
                for (QAbstractButton* button : box.buttons())
                  if (QString(button->text()).remove('&') == QString(choice).remove('&'))
                    shown << button->text();
              QCOMPARE(shown, captions);
            });
    // Escape, like closing the box, picks the last choice.
    QCOMPARE(picked, choices.size() - 1);
  }
};

QTEST_MAIN(TDialogsTest)
#include "DialogsTest.moc"
