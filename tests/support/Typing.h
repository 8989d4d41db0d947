#pragma once
// Typing any text into a widget: QTest::keyClicks passes each character through Latin-1, so
// text beyond it is sent here as key events that carry the characters themselves.
#include <QString>
#include <QWidget>
#include <QtTest>

// Types `text` into `widget`, one key press per character (a surrogate pair is one character).
inline void TypeText(QWidget* widget, const QString& text)
{
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
    i += length - 1;
  }
}

// A key pressed on whatever has the keyboard focus, as the user presses it.
inline void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// Latin-1 `text` typed on whatever has the keyboard focus, one key per character.
inline void TypeKeys(const QString& text)
{
  for (const QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, c.toLatin1());
  }
}
