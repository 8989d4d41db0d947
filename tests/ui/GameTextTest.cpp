// The bridge between the game's 8-bit text and the widgets' text.
#include "binfile/CodePage.h"
#include "ui/GameText.h"

#include <QtTest>

class GameTextTest : public QObject {
  Q_OBJECT

private slots:
  void everyByteRoundTrips()
  {
    std::string all;
    for (int b = 0; b < 256; ++b)
      all.push_back(static_cast<char>(b));
    const QString text = GameText(all);
    QCOMPARE(text.size(), 256);
    for (int b = 0; b < 256; ++b)
      QCOMPARE(static_cast<char32_t>(text[b].unicode()), GameCodePage().Character(static_cast<unsigned char>(b)));
    std::string back = "untouched";
    QVERIFY(GameBytes(text, &back));
    QCOMPARE(back, all);
    QCOMPARE(GameBytes(text), all);
    // Each byte alone too, as a one-byte field.
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      QVERIFY(GameBytes(GameText(one), &back));
      QCOMPARE(back, one);
    }
  }

  void windows1252OutsideWindows()
  {
#ifdef Q_OS_WIN
    QSKIP("On Windows the game's text is in the system's ANSI code page");
#else
    QCOMPARE(GameText("\x80"), QString::fromUtf8("€"));
    QCOMPARE(GameText("\x8A\x8E\x9A\x9E"), QString::fromUtf8("ŠŽšž"));
    QCOMPARE(GameText("\x93quoted\x94 \x85"), QString::fromUtf8("“quoted” …"));
    QCOMPARE(GameText("caf\xE9"), QString::fromUtf8("café"));
    QCOMPARE(GameText(std::string("\x81\x8D\x8F\x90\x9D", 5)), QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
    std::string bytes;
    QVERIFY(GameBytes(QString::fromUtf8("5 € – Škoda"), &bytes));
    QCOMPARE(bytes, std::string("5 \x80 \x96 \x8Akoda"));
#endif
  }

  void outsideCharactersAreRefused_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");
    // A CJK character and a supplementary-plane one lie outside every single-byte code page.
    QTest::newRow("CJK") << QString::fromUtf8("ab中") << QString::fromUtf8("中")
                         << QString::fromUtf8(
                                "The character \"中\" (U+4E2D) cannot be stored in the "
                                "game's text.");
    QTest::newRow("surrogate pair") << QString::fromUtf8("x 😀 y") << QString::fromUtf8("😀")
                                    << QString::fromUtf8(
                                           "The character \"😀\" (U+1F600) cannot be stored in the "
                                           "game's text.");
#ifndef Q_OS_WIN
    QTest::newRow("Cyrillic") << QString::fromUtf8("Жук") << QString::fromUtf8("Ж")
                              << QString::fromUtf8("The character \"Ж\" (U+0416) cannot be stored in the game's text.");
    QTest::newRow("first of two") << QString::fromUtf8("ok ť Ж") << QString::fromUtf8("ť")
                                  << QString::fromUtf8(
                                         "The character \"ť\" (U+0165) cannot be stored in the "
                                         "game's text.");
#endif
  }

  void outsideCharactersAreRefused()
  {
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    std::string bytes = "untouched";
    QString character;
    QVERIFY(!GameBytes(text, &bytes, &character));
    QCOMPARE(bytes, std::string("untouched"));
    QCOMPARE(character, refused);
    QCOMPARE(CannotStoreMessage(character), message);
    QVERIFY(!GameBytes(text, &bytes));  // `refused` is optional
  }

  void loneSurrogateIsRefused()
  {
    const QString text = QString("a") + QChar(char16_t(0xD800)) + QString("b");
    std::string bytes;
    QString character;
    QVERIFY(!GameBytes(text, &bytes, &character));
    QCOMPARE(character, QString(QChar(char16_t(0xD800))));
    QVERIFY(CannotStoreMessage(character).contains("(U+D800)"));
  }
};

QTEST_MAIN(GameTextTest)
#include "GameTextTest.moc"
