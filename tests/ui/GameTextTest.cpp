// The bridge between the game's 8-bit text and the widgets' text.
#include "binfile/CodePage.h"
#include "tests/support/CoreSupport.h"
#include "ui/GameText.h"

#include <QtTest>

#include <optional>

class GameTextTest : public QObject {
  Q_OBJECT

private slots:
  // Each byte 0 to 255 maps to exactly one UTF-16 unit, the code page's character for that byte,
  // so 256 bytes give 256 units. GameBytes must turn them back into the same bytes, both as a
  // whole string and one byte at a time. The output starts as "untouched" so that a successful
  // call is seen to overwrite it.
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

  // The same bytes show the letters of the code page chosen, and come back as the same bytes.
  void textInTheCodePageChosen_data()
  {
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The same bytes E8 F8 9A give "čřš" under 1250 and "èøš" under 1252. Bytes a page leaves
    // undefined come back as the same-numbered control characters, such as U+0081, and still
    // round-trip.
    QTest::newRow("1252 euro") << 1252 << QByteArray("\x80") << QString::fromUtf8("€");
    QTest::newRow("1252 carons") << 1252 << QByteArray("\x8A\x8E\x9A\x9E") << QString::fromUtf8("ŠŽšž");
    QTest::newRow("1252 quotes") << 1252 << QByteArray("\x93quoted\x94 \x85") << QString::fromUtf8("“quoted” …");
    QTest::newRow("1252 accent") << 1252 << QByteArray("caf\xE9") << QString::fromUtf8("café");
    QTest::newRow("1252 undefined") << 1252 << QByteArray("\x81\x8D\x8F\x90\x9D")
                                    << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("1252 mixed") << 1252 << QByteArray("5 \x80 \x96 \x8Akoda") << QString::fromUtf8("5 € – Škoda");
    QTest::newRow("1250 č ř š") << 1250 << QByteArray("\xE8\xF8\x9A") << QString::fromUtf8("čřš");
    QTest::newRow("1252 č ř š bytes") << 1252 << QByteArray("\xE8\xF8\x9A") << QString::fromUtf8("èøš");
    QTest::newRow("1250 undefined") << 1250 << QByteArray("\x81\x83\x88\x90\x98")
                                    << QString::fromUtf16(u"\u0081\u0083\u0088\u0090\u0098");
    QTest::newRow("1251") << 1251 << QByteArray("\xC6\xF3\xEA \xA8") << QString::fromUtf8("Жук Ё");
  }

  void textInTheCodePageChosen()
  {
    QFETCH(int, page);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The code page chosen here holds only while this scope lasts.
    const TGameCodePageScope chosen(page);
    QCOMPARE(GameText(bytes.toStdString()), text);
    std::string back;
    QVERIFY(GameBytes(text, &back));
    QCOMPARE(back, bytes.toStdString());
    QCOMPARE(GameBytes(text), bytes.toStdString());
  }

  // Each row's text holds at least one character the page cannot store. Only the first such
  // character is reported, as the "first of two" row shows: "ť" comes before "Ж". The message
  // quotes the character and gives its code point in hex. A supplementary character like U+1F600
  // counts as one character, not two surrogate halves.
  void outsideCharactersAreRefused_data()
  {
    QTest::addColumn<int>("page");  // 0: the game's own
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");
    // A CJK character and a supplementary-plane one lie outside every single-byte code page.
    QTest::newRow("CJK") << 0 << QString::fromUtf8("ab中") << QString::fromUtf8("中")
                         << QString::fromUtf8(
                                "The character \"中\" (U+4E2D) cannot be stored in the "
                                "game's text.");
    QTest::newRow("surrogate pair") << 0 << QString::fromUtf8("x 😀 y") << QString::fromUtf8("😀")
                                    << QString::fromUtf8(
                                           "The character \"😀\" (U+1F600) cannot be stored in the "
                                           "game's text.");
    QTest::newRow("Cyrillic in 1252") << 1252 << QString::fromUtf8("Жук") << QString::fromUtf8("Ж")
                                      << QString::fromUtf8(
                                             "The character \"Ж\" (U+0416) cannot be stored in the game's text.");
    QTest::newRow("first of two in 1252") << 1252 << QString::fromUtf8("ok ť Ж") << QString::fromUtf8("ť")
                                          << QString::fromUtf8(
                                                 "The character \"ť\" (U+0165) cannot be stored in the "
                                                 "game's text.");
    QTest::newRow("č in 1251") << 1251 << QString::fromUtf8("Жук č") << QString::fromUtf8("č")
                               << QString::fromUtf8(
                                      "The character \"č\" (U+010D) cannot be stored in the game's text.");
  }

  void outsideCharactersAreRefused()
  {
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    // Page 0 leaves the optional empty, so the game's own page stays in force.
    std::optional<TGameCodePageScope> chosen;
    if (page != 0)
      chosen.emplace(page);
    std::string bytes = "untouched";
    QString character;
    QVERIFY(!GameBytes(text, &bytes, &character));
    // A refused text writes no partial output, so the string still reads "untouched".
    QCOMPARE(bytes, std::string("untouched"));
    QCOMPARE(character, refused);
    QCOMPARE(CannotStoreMessage(character), message);
    // The form without the character out-parameter also refuses.
    QVERIFY(!GameBytes(text, &bytes));  // `refused` is optional
  }

  void loneSurrogateIsRefused()
  {
    // A high surrogate with no low half after it cannot be stored. It is reported on its own, and
    // its message carries U+D800.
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
