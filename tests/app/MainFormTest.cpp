#include "tests/app/AppFixture.h"

#include "app/Preferences.h"
#include "app/Progress.h"
#include "kinds/KindWindows.h"
#include "scene/Scene2.h"
#include "scene/SceneAdapter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "tools/samples/Samples.h"
#include "tools/samples/WeaponsSample.h"
#include "ui/EditorFrame.h"
#include "vehicles/Vehicles.h"
#include "vehicles/VehiclesAdapter.h"
#include "weapons/Weapons.h"
#include "weapons/WeaponsAdapter.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtTest>

#include <filesystem>

namespace {

// Bytes of a file whose first four bytes are `head` followed by some filler.
std::string FileStarting(const std::string& head) { return head + std::string(12, '\x07'); }

// An editor window of no particular kind, for children the main window must skip or match.
class TPlainWin : public TEditorWin {
public:
  explicit TPlainWin(const QString& caption, const std::string& file) : TEditorWin(nullptr)
  {
    SetCaption(caption);
    FileName = file;
  }
  void LoadFile(const std::string& path) override { FileName = path; }
  void SaveFile() override { ++Saves; }
  void BuildObjectTree() override {}
  int Saves = 0;
};

// An editor window that gives `kind` as its kind.
class TKindWin : public TPlainWin {
public:
  TKindWin(const TFileKind* kind, const QString& caption) : TPlainWin(caption, "/g/f.bin"), kind_(kind) {}
  const TFileKind* Kind() const override { return kind_; }

private:
  const TFileKind* kind_;
};

TEditorWin* EditorOf(QMdiSubWindow* child) { return qobject_cast<TEditorWin*>(child->widget()); }

QMdiSubWindow* AddChild(TMainForm& form, TEditorWin* editor)
{
  QMdiSubWindow* child = form.MdiArea->addSubWindow(editor);
  child->show();
  return child;
}

// Shows the main window and makes it the active window.
bool ShowActive(TMainForm& form)
{
  form.show();
  QApplication::setActiveWindow(&form);
  return QTest::qWaitForWindowActive(&form);
}

// The real progress pop-up, installed for its lifetime: it takes the activation while a file
// is read, as it does on a desktop.
struct TProgressPopup {
  explicit TProgressPopup(QWidget* parent) : form(parent) { SetProgress(&form); }
  ~TProgressPopup() { SetProgress(nullptr); }
  TProgressForm form;
};

// The child window showing the file `path`, or null.
QMdiSubWindow* ChildOf(TMainForm& form, const QString& path)
{
  for (QMdiSubWindow* child : form.MdiArea->subWindowList())
    if (qobject_cast<TEditorWin*>(child->widget())->FileName == path.toStdString())
      return child;
  return nullptr;
}

// The child is the active window: shown, not minimised, on top, with the keyboard focus.
bool IsActiveWindow(TMainForm& form, QMdiSubWindow* child)
{
  return child && form.MdiArea->activeSubWindow() == child && child->isVisible() && !child->isMinimized() &&
         form.MdiArea->subWindowList(QMdiArea::StackingOrder).last() == child &&
         child->isAncestorOf(QApplication::focusWidget());
}

// The main window with a modal open dialog of its own in place of the system's: a window
// that takes the activation and gives it back when Enter closes it, as the real one does.
class TDialogMainForm : public TTestMainForm {
protected:
  QString ChooseOpenPath() override
  {
    QDialog dialog(this);
    dialog.setWindowTitle("Open");
    auto* path = new QLineEdit(&dialog);
    auto* open = new QPushButton("Open", &dialog);
    open->setDefault(true);
    connect(open, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(path);
    layout->addWidget(open);
    QTimer::singleShot(50, path, [path] { QTest::keyClick(path, Qt::Key_Return); });
    dialog.exec();
    return TTestMainForm::ChooseOpenPath();
  }
};

}  // namespace

// Recording URL opener for the web links.
class TUrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Urls;
public slots:
  void Open(const QUrl& url) { Urls << url; }
};

// The main window: kind detection, dispatch to editor windows, the recent-files list,
// the settings store, Save enabling and the Edit and Window commands.
class TMainFormTest : public QObject {
  Q_OBJECT
  TAppTestEnvironment environment_;

private slots:
  void detectFileKind_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    const auto row = [](const char* name, const std::string& bytes, int kind) {
      QTest::newRow(name) << QByteArray(bytes.data(), int(bytes.size())) << kind;
    };
    row("vehicles header under another name", FileStarting(Bytes({1, 0, 0, 0})), 3);
    row("01 00 00 00 then S", Bytes({1, 0, 0, 0}) + "SSSS", 3);
    row("S then 01 00 00", "S" + Bytes({1, 0, 0}) + "xx", 1);
    row("text starting with S", "Scene text\r\nline two\r\n", 1);
    row("lowercase s", "scene text\r\n", -1);
    row("P", "PISTOL", 2);
    row("lowercase p", "pistol", -1);
    row("integer 1 in big-endian order", Bytes({0, 0, 0, 1}), -1);
    row("other first byte", "XS", -1);
    row("empty file", "", -1);
    row("shorter than four bytes", "S" + Bytes({1, 0}), -1);
  }
  void detectFileKind()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    TTestStore store;
    TScratchDir dir;
    TTestMainForm form;
    const std::string path = dir.Write("game.dat", bytes.toStdString());
    QCOMPARE(form.DetectFileKind(QString::fromStdString(path)), kind);
    // The probe is closed again after every detection.
    QVERIFY(!form.ProbeFile.IsOpen());
  }

  void openDialogOffersTheFilesOfEveryKind()
  {
    // All kinds together (selected first), each kind by its name, then every file.
    QCOMPARE(KindWindows::OpenFilters(),
             QString("Scene2, Vehicles, Weapons File (scene2.bin vehicles.bin predmety.def);;Scene2 File (scene2.bin);;"
                     "Vehicles File (vehicles.bin);;Weapons File (predmety.def);;All files (*.*) (*)"));
  }

  void missingFileIsUnknown()
  {
    TTestStore store;
    TScratchDir dir;
    TTestMainForm form;
    QCOMPARE(form.DetectFileKind(QString::fromStdString(dir.Path("gone.bin"))), -1);
    QCOMPARE(form.DetectFileKind(QString::fromStdString(dir.Path("no/such/folder/x.bin"))), -1);
  }

  void openCreatesTheEditorOfTheKind_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");
    const auto bytes = [](const std::string& b) { return QByteArray(b.data(), int(b.size())); };
    // The demo files under a name that tells nothing: the kind comes from the content.
    QTest::newRow("vehicles") << bytes(Samples::VehiclesDemo()) << "Vehicles Editor - "
                              << "TVehiclesWin" << QSize(613, 395);
    QTest::newRow("weapons") << bytes(Samples::WeaponsDemo()) << "Weapons Editor - "
                             << "TWeaponsWin" << QSize(729, 450);
    QTest::newRow("scene") << bytes(Samples::SceneDemo()) << "Scene2 Editor - "
                           << "TScene2Win" << QSize(480, 409);
  }
  void openCreatesTheEditorOfTheKind()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, prefix);
    QFETCH(QString, className);
    QFETCH(QSize, size);
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1000, 800);
    form.show();
    const QString path = QString::fromStdString(dir.Write("some name.any", bytes.toStdString()));
    form.NextPath = path;
    form.FileOpenExecute();

    const QList<TEditorWin*> editors = form.EditorWindows();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(QString(editors[0]->metaObject()->className()), className);
    QCOMPARE(editors[0]->Caption(), prefix + path);
    QCOMPARE(editors[0]->FileName, path.toStdString());
    QVERIFY(editors[0]->isVisible());
    QCOMPARE(form.ActiveEditor(), editors[0]);
    QCOMPARE(form.MRU.Items(), QStringList{path});
    QVERIFY(dialogs.Messages.isEmpty());
    // The window opens at least at its design size, frame included, and at three quarters of the
    // area, within the area; its icon is the program's own.
    const QSize opened = form.MdiArea->currentSubWindow()->size();
    const QSize area = form.MdiArea->viewport()->size();
    QVERIFY(opened.width() >= std::max(size.width(), area.width() * 3 / 4));
    QVERIFY(opened.height() >= std::max(size.height(), area.height() * 3 / 4));
    QVERIFY(form.MdiArea->viewport()->rect().contains(form.MdiArea->currentSubWindow()->geometry()));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.MdiArea->currentSubWindow()->windowIcon().cacheKey(), form.windowIcon().cacheKey());

    // In a main window too small for it, the window opens as large as the area.
    TTestMainForm small;
    small.resize(390, 300);
    small.show();
    small.OpenFile(path);
    QCOMPARE(small.MdiArea->currentSubWindow()->size(), size.boundedTo(small.MdiArea->viewport()->size()));
  }

  // Reading a file shows the progress pop-up, which takes the activation: the new window still
  // becomes the active one. A minimised window opened again is restored and made active, and
  // after a save the window saved stays active with the focus where it was.
  void openedWindowsBecomeActive()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    TProgressPopup popup(&form);
    form.resize(1000, 800);
    QVERIFY(ShowActive(form));
    const QString vehicles = QString::fromStdString(dir.Write("v.bin", Samples::VehiclesDemo()));
    const QString scene = QString::fromStdString(dir.Write("s.bin", Samples::SceneDemo()));
    const QString weapons = QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo()));
    form.OpenFile(vehicles);
    QTRY_VERIFY(IsActiveWindow(form, ChildOf(form, vehicles)));
    form.OpenFile(scene);
    QTRY_VERIFY(IsActiveWindow(form, ChildOf(form, scene)));

    ChildOf(form, scene)->showMinimized();
    form.MdiArea->setActiveSubWindow(ChildOf(form, vehicles));
    form.NextPath = scene;
    form.FileOpenExecute();
    QCOMPARE(form.EditorWindows().size(), 2);
    QTRY_VERIFY(IsActiveWindow(form, ChildOf(form, scene)));

    // Edit a script and save it: the scene is read again, the script editor disabled meanwhile.
    auto* sceneWin = qobject_cast<TScene2Win*>(ChildOf(form, scene)->widget());
    sceneWin->ObjectTree->Select(sceneWin->ScriptsNode->child(0));  // Door_East
    QVERIFY(sceneWin->Editor->isEnabled());
    sceneWin->Editor->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sceneWin->Editor));
    TypeKeys("x");
    QVERIFY(sceneWin->Modified);
    form.OpenFile(weapons);
    form.BringToFront(ChildOf(form, scene));
    QTRY_VERIFY(IsActiveWindow(form, ChildOf(form, scene)));
    sceneWin->Editor->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sceneWin->Editor));
    form.FileSaveActionExecute();
    QVERIFY(!sceneWin->Modified);
    QTRY_VERIFY(IsActiveWindow(form, ChildOf(form, scene)));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sceneWin->Editor));
  }

  // Every editor window starts with the keyboard on its records, whether it becomes active by
  // being opened (the first, the second, a file opened again) or through the Window menu, even
  // when the keyboard was elsewhere in it before.
  void activatedWindowStartsOnItsRecords()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TDialogMainForm form;
    TProgressPopup popup(&form);
    form.resize(1000, 800);
    QVERIFY(ShowActive(form));
    const QString vehicles = QString::fromStdString(dir.Write("v.bin", Samples::VehiclesDemo()));
    const QString weapons = QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo()));
    const QString scene = QString::fromStdString(dir.Write("s.bin", Samples::SceneDemo()));
    const auto records = [&form](const QString& path) {
      return static_cast<QWidget*>(qobject_cast<TEditorWin*>(ChildOf(form, path)->widget())->ObjectTree);
    };
    const auto settled = [] { QTest::qWait(200); };  // the activation given back by the window system
    for (const QString& path : {vehicles, weapons, scene}) {
      form.NextPath = path;
      QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
      settled();
      QTRY_COMPARE(QApplication::focusWidget(), records(path));
    }

    // Through the Window menu, with the keyboard left in the grid of the vehicles window.
    auto* vehiclesWin = qobject_cast<TEditorWin*>(ChildOf(form, vehicles)->widget());
    form.BringToFront(ChildOf(form, vehicles));
    vehiclesWin->StringTree->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(vehiclesWin->StringTree));
    for (const QString& path : {weapons, vehicles}) {
      emit form.MenuWindow->aboutToShow();
      QAction* entry = nullptr;
      for (QAction* action : form.MenuWindow->actions())
        if (action->text().endsWith(path))
          entry = action;
      QVERIFY(entry);
      entry->trigger();
      settled();
      QTRY_COMPARE(QApplication::focusWidget(), records(path));
    }

    // A file opened again.
    form.BringToFront(ChildOf(form, scene));
    form.NextPath = weapons;
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    settled();
    QTRY_COMPARE(QApplication::focusWidget(), records(weapons));
  }

  // Open a file and change a value with the keyboard alone.
  void keyboardOnlyOpenAndEdit()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    TProgressPopup popup(&form);
    form.resize(1000, 800);
    QVERIFY(ShowActive(form));
    form.NextPath = QString::fromStdString(dir.Write("v.bin", Samples::VehiclesDemo()));
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(form.DialogRuns, 1);
    auto* win = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(win);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(win->ObjectTree));
    PressKey(Qt::Key_Down);  // the second vehicle
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Down);  // "Weight"
    PressKey(Qt::Key_F2);
    TypeKeys("905");
    PressKey(Qt::Key_Return);
    QCOMPARE(win->Vehicles.Records()[1].Weight, 905.0f);
    QVERIFY(win->Modified);
    QVERIFY(!win->StringTree->OpenEditor());
    QVERIFY(dialogs.Messages.isEmpty());
  }

  // An entry the grid refuses says why in the status bar: the field's type and range. After an
  // entry that is no number (reported as before), the editor holds the value the record holds.
  void refusedEntryIsExplainedInTheStatusBar()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1000, 800);
    QVERIFY(ShowActive(form));
    const auto type = [](const QString& text) {
      PressKey(Qt::Key_F2);
      PressKey(Qt::Key_A, Qt::ControlModifier);
      TypeKeys(text);
      PressKey(Qt::Key_Return);
    };
    const auto editorText = [] {
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return editor ? editor->text() : QString("(no editor)");
    };

    form.NextPath = QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo()));
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    auto* weapons = qobject_cast<TWeaponsWin*>(form.ActiveEditor());
    QVERIFY(weapons);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(weapons->ObjectTree));
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);  // TotalRounds
    const QString rounds = TElTree::GetColText(weapons->StringTree->currentItem());
    type("-5");
    QCOMPARE(editorText(), rounds);  // put back, as before
    QCOMPARE(form.StatusBar->currentMessage(),
             QString("\"-5\" was not taken: TotalRounds takes a whole number from 0 to 99999."));
    QVERIFY(dialogs.Messages.isEmpty());
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Down);  // Range
    type("1..2");
    QCOMPARE(dialogs.Messages, QStringList{"'1..2' is not a valid floating point value"});
    QCOMPARE(editorText(), TElTree::GetColText(weapons->StringTree->currentItem()));
    QCOMPARE(form.StatusBar->currentMessage(),
             QString("\"1..2\" was not taken: Range takes a number from 0 to 99999, with \".\" as the "
                     "decimal point."));
    PressKey(Qt::Key_Escape);
    QVERIFY(!weapons->Modified);

    form.NextPath = QString::fromStdString(dir.Write("v.bin", Samples::VehiclesDemo()));
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    auto* vehicles = qobject_cast<TVehiclesWin*>(form.ActiveEditor());
    QVERIFY(vehicles);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(vehicles->ObjectTree));
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Down);  // Weight
    type("1.5");
    QCOMPARE(dialogs.Messages.last(), QString("'1.5' is not a valid integer value"));
    QCOMPARE(editorText(), QString("780"));
    QCOMPARE(form.StatusBar->currentMessage(),
             QString("\"1.5\" was not taken: Weight takes a whole number from 0 to 99999."));
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Down);  // HitPoints
    type("7e");
    QCOMPARE(form.StatusBar->currentMessage(),
             QString("\"7e\" was not taken: HitPoints takes a number from 0 to 99999, with \".\" as the "
                     "decimal point."));
    PressKey(Qt::Key_Escape);
    QVERIFY(!vehicles->Modified);
  }

  void unknownFileTellsTheUserAndOpensNothing_data()
  {
    QTest::addColumn<QByteArray>("bytes");  // the file's content; "-" for no file, "/" for a folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("text")
        << QByteArray("hello")
        << "it does not begin as a vehicles, weapons or scene file does (its first bytes are 68 65 6C 6C)";
    QTest::newRow("lowercase s")
        << QByteArray("s\x01\0\0", 4)
        << "it does not begin as a vehicles, weapons or scene file does (its first bytes are 73 "
           "01 00 00)";
    QTest::newRow("empty") << QByteArray() << "it is empty";
    QTest::newRow("one byte") << QByteArray("P") << "it is too short (1 byte; a game file has at least 4)";
    QTest::newRow("three bytes") << QByteArray("\x01\0\0", 3)
                                 << "it is too short (3 bytes; a game file has at least 4)";
    QTest::newRow("missing") << QByteArray("-") << "there is no such file";
    QTest::newRow("folder") << QByteArray("/") << "it is a folder";
  }

  void unknownFileTellsTheUserAndOpensNothing()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    std::string path = dir.Path("notes.txt");
    if (bytes == "/")
      QVERIFY(QDir().mkpath(QString::fromStdString(path)));
    else if (bytes != "-")
      path = dir.Write("notes.txt", bytes.toStdString());
    form.NextPath = QString::fromStdString(path);
    form.FileOpenExecute();
    // The box keeps its text, then says which file and why, with the warning icon.
    const QStringList expected{"Unknown File Type\n\n" + form.NextPath + ": " + reason + "."};
    QCOMPARE(dialogs.Messages, expected);
    QCOMPARE(dialogs.Warnings, expected);
    QVERIFY(form.EditorWindows().isEmpty());
    QVERIFY(form.MRU.IsEmpty());
  }

  void cancelledDialogDoesNothing()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TTestMainForm form;
    form.FileOpenExecute();
    QCOMPARE(form.DialogRuns, 1);
    QVERIFY(form.EditorWindows().isEmpty());
    QVERIFY(dialogs.Messages.isEmpty());
  }

  void openingAnOpenPathBringsItsWindowToTheFront()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    const QString a = QString::fromStdString(dir.Write("a.bin", Samples::SceneDemo()));
    const QString b = QString::fromStdString(dir.Write("b.def", Samples::WeaponsDemo()));
    form.OpenFile(a);
    form.OpenFile(b);
    QCOMPARE(form.ActiveEditor()->FileName, b.toStdString());
    const QStringList mruBefore = form.MRU.Items();

    form.NextPath = a;
    form.FileOpenExecute();
    QCOMPARE(form.EditorWindows().size(), 2);
    QCOMPARE(form.ActiveEditor()->FileName, a.toStdString());
    QCOMPARE(form.MRU.Items(), mruBefore);

    // A recent-files click on an open path does the same.
    form.MRUClick(b);
    QCOMPARE(form.EditorWindows().size(), 2);
    QCOMPARE(form.ActiveEditor()->FileName, b.toStdString());
    QCOMPARE(form.MRU.Items(), mruBefore);
  }

  void pathDifferingOnlyInCaseOpensASecondWindow()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    // Both spellings exist as files here, whether the file system tells case apart or not.
    const QString lower = QString::fromStdString(dir.Write("scene2.bin", Samples::SceneDemo()));
    const QString upper = QString::fromStdString(dir.Write("SCENE2.BIN", Samples::SceneDemo()));
    form.OpenFile(lower);
#ifdef Q_OS_WIN
    // Windows paths ignore case: both spellings name the one file, whose window comes to the front.
    QVERIFY(form.ActivateIfOpen(upper));
    QCOMPARE(form.EditorWindows().size(), 1);
#else
    QVERIFY(!form.ActivateIfOpen(upper));
    form.OpenFile(upper);
    QCOMPARE(form.EditorWindows().size(), 2);
#endif
    // The recent-files list ignores case: the second spelling is not added.
    QCOMPARE(form.MRU.Items(), QStringList{lower});
  }

  // Another spelling of an open file, or another name of it, brings its window to the front.
  void anotherNameOfAnOpenFileBringsItsWindowToTheFront()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    std::filesystem::create_directory(std::filesystem::u8path(dir.Path("sub")));
    const std::string path = dir.Write("scene2.bin", Samples::SceneDemo());
    const std::string second = dir.Path("second.bin");
    std::filesystem::create_hard_link(std::filesystem::u8path(path), std::filesystem::u8path(second));
    form.OpenFile(QString::fromStdString(path));
    for (const std::string& name : {dir.Root() + "/sub/../scene2.bin", second}) {
      QVERIFY2(form.ActivateIfOpen(QString::fromStdString(name)), name.c_str());
      QCOMPARE(form.EditorWindows().size(), 1);
    }
    QVERIFY(!form.ActivateIfOpen(QString::fromStdString(dir.Write("other.bin", Samples::SceneDemo()))));
  }

  void activateIfOpenWalksEveryEditorChild()
  {
    TTestStore store;
    TTestMainForm form;
    form.show();
    auto* first = new TPlainWin("Vehicles Editor - /g/v.bin", "/g/v.bin");
    auto* other = new TPlainWin("Weapons Editor - /g/w.def", "/g/w.def");
    auto* second = new TPlainWin("Scene2 Editor - /g/v.bin", "/g/v.bin");
    auto* foreign = new TPlainWin("Notes - /g/n.txt", "/g/n.txt");
    QMdiSubWindow* firstChild = AddChild(form, first);
    AddChild(form, other);
    AddChild(form, second);
    AddChild(form, foreign);

    QVERIFY(form.ActivateIfOpen("/g/v.bin"));
    // Every match is brought forward, from the last child down to the first.
    QCOMPARE(form.MdiArea->currentSubWindow(), firstChild);
#ifdef Q_OS_WIN
    QVERIFY(form.ActivateIfOpen("/g/V.bin"));  // Windows paths ignore case
#else
    QVERIFY(!form.ActivateIfOpen("/g/V.bin"));
#endif
    // Children whose caption names no editor kind are not compared.
    QVERIFY(!form.ActivateIfOpen("/g/n.txt"));
  }

  void recentEntryOfADeletedFileSaysUnknownAndStays()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    const QString gone = QString::fromStdString(dir.Write("old.bin", Samples::SceneDemo()));
    const QString kept = QString::fromStdString(dir.Write("kept.def", Samples::WeaponsDemo()));
    form.OpenFile(kept);
    form.OpenFile(gone);
    for (QMdiSubWindow* child : form.MdiArea->subWindowList())
      child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QFile::remove(gone));
    QCOMPARE(form.MRU.Items(), (QStringList{gone, kept}));

    // Click the entries through the submenu as the user would.
    const QList<QAction*> entries = form.MenuItemRecent->actions();
    QCOMPARE(entries[0]->text(), "&1 " + gone);
    QCOMPARE(entries[1]->text(), "&2 " + kept);
    entries[0]->trigger();
    QCOMPARE(dialogs.Messages, QStringList{"Unknown File Type\n\n" + gone + ": there is no such file."});
    QVERIFY(form.EditorWindows().isEmpty());
    QCOMPARE(form.MRU.Items(), (QStringList{gone, kept}));

    entries[1]->trigger();
    QCOMPARE(form.EditorWindows().size(), 1);
    QCOMPARE(form.EditorWindows()[0]->FileName, kept.toStdString());
    QCOMPARE(form.MRU.Items(), (QStringList{gone, kept}));
    QCOMPARE(dialogs.Messages.size(), 1);
  }

  void elevenOpenedFilesLeaveTheTenNewestInTheMenu()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(!form.MenuItemRecent->isEnabled());
    QStringList paths;
    for (int i = 0; i < 11; ++i) {
      paths.prepend(QString::fromStdString(dir.Write("f" + std::to_string(i) + ".bin", Samples::SceneDemo())));
      form.OpenFile(paths.first());
    }
    QVERIFY(form.MenuItemRecent->isEnabled());
    QCOMPARE(form.MRU.Items(), paths.mid(0, 10));
    QStringList shown;
    for (QAction* entry : form.MenuItemRecent->actions())
      if (entry->isVisible())
        shown << entry->text();
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown[0], "&1 " + paths[0]);
    QCOMPARE(shown[9], "1&0 " + paths[9]);
  }

  // At the first start the system places the main window, at the size it gives a new window: three
  // quarters of the screen's free area, but room for three editors on a small screen.
  void emptyStoreGivesTheDefaults()
  {
    TTestStore store;
    TTestMainForm form;
    QVERIFY(!form.testAttribute(Qt::WA_Moved));
    const QSize free = form.screen()->availableGeometry().size();
    QCOMPARE(form.size(),
             QSize(free.width() * 3 / 4, free.height() * 3 / 4).expandedTo(QSize(1024, 700)).boundedTo(free));
    QCOMPARE(QSize(form.WindowWidth, form.WindowHeight), form.size());
    QVERIFY(form.MRU.IsEmpty());
    QVERIFY(!form.MenuItemRecent->isEnabled());
    QVERIFY(!form.FileSaveAction->isEnabled());
  }

  void settingsRoundTrip()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    const QString a = QString::fromStdString(dir.Write("a.bin", Samples::SceneDemo()));
    const QString b = QString::fromStdString(dir.Write("b.def", Samples::WeaponsDemo()));
    {
      TTestMainForm form;
      form.show();
      form.move(321, 123);
      form.resize(640, 480);
      form.OpenFile(a);
      form.OpenFile(b);
      form.FileSaveAction->setEnabled(true);
      form.FileExit1->trigger();
    }
    {
      auto raw = store.Open();
      QCOMPARE(raw->value("WindowLeft").toInt(), 321);
      QCOMPARE(raw->value("WindowTop").toInt(), 123);
      QCOMPARE(raw->value("WindowWidth").toInt(), 640);
      QCOMPARE(raw->value("WindowHeight").toInt(), 480);
    }
    TTestMainForm again;
    QCOMPARE(again.pos(), QPoint(321, 123));
    QCOMPARE(again.size(), QSize(640, 480));
    QCOMPARE(again.MRU.Items(), (QStringList{b, a}));
    QVERIFY(again.MenuItemRecent->isEnabled());
  }

  void unreadableValuesTakeTheirDefaults()
  {
    TTestStore store;
    {
      auto raw = store.Open();
      raw->setValue("WindowLeft", "left");
      raw->setValue("WindowHeight", 333);
    }
    TTestMainForm form;
    QCOMPARE(form.pos(), QPoint(200, 115));
    QCOMPARE(form.size(), QSize(390, 333));
  }

  void saveIsEnabledOnlyWhenTheFileMenuOpens()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    QVERIFY(!form.FileSaveAction->isEnabled());
    emit form.MenuFile->aboutToShow();
    QVERIFY(!form.FileSaveAction->isEnabled());

    form.OpenFile(QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo())));
    QMdiSubWindow* weaponsChild = form.MdiArea->currentSubWindow();
    form.OpenFile(QString::fromStdString(dir.Write("s.bin", Samples::SceneDemo())));
    QMdiSubWindow* sceneChild = form.MdiArea->currentSubWindow();
    form.MdiArea->setActiveSubWindow(weaponsChild);
    form.ActiveEditor()->Modified = true;
    QVERIFY(!form.FileSaveAction->isEnabled());  // an edit alone changes nothing
    emit form.MenuFile->aboutToShow();
    QVERIFY(form.FileSaveAction->isEnabled());

    form.MdiArea->setActiveSubWindow(sceneChild);
    QCOMPARE(form.ActiveEditor()->Modified, false);
    QVERIFY(form.FileSaveAction->isEnabled());  // stays until the menu opens again
    emit form.MenuFile->aboutToShow();
    QVERIFY(!form.FileSaveAction->isEnabled());
  }

  void saveGoesToTheActiveEditor()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    form.OpenFile(QString::fromStdString(dir.Write("v.bin", Samples::VehiclesDemo())));
    QMdiSubWindow* vehicles = form.MdiArea->currentSubWindow();
    form.OpenFile(QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo())));
    QVERIFY(dialogs.Messages.isEmpty());

    form.FileSaveActionExecute();
    QCOMPARE(dialogs.Messages, QStringList{"Weapon File Saved"});
    form.MdiArea->setActiveSubWindow(vehicles);
    form.FileSaveActionExecute();
    QCOMPARE(dialogs.Messages, (QStringList{"Weapon File Saved", "Vehicle File Saved"}));
  }

  void revertToBackupFollowsTheActiveEditor()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    QCOMPARE(form.FileRevertAction->text(), QString("Revert to Backup..."));
    // In the File menu right after Save.
    const QList<QAction*> file = form.MenuFile->actions();
    QCOMPARE(file.indexOf(form.FileRevertAction), file.indexOf(form.FileSaveAction) + 1);
    emit form.MenuFile->aboutToShow();
    QVERIFY(!form.FileRevertAction->isEnabled());

    const std::string original = Samples::WeaponsDemo();
    const std::string path = dir.Write("w.def", original);
    form.OpenFile(QString::fromStdString(path));
    auto* weapons = qobject_cast<TWeaponsWin*>(form.ActiveEditor());
    QVERIFY(weapons);
    emit form.MenuFile->aboutToShow();
    QVERIFY(!form.FileRevertAction->isEnabled());  // no backup before the first save

    weapons->WeaponsFile.RecordAt(0)->TotalRounds = 77;
    weapons->Modified = true;
    form.FileSaveActionExecute();
    QCOMPARE(dialogs.Messages, QStringList{"Weapon File Saved"});
    QVERIFY(TScratchDir::Read(path) != original);
    emit form.MenuFile->aboutToShow();
    QVERIFY(form.FileRevertAction->isEnabled());

    form.FileRevertAction->trigger();
    QCOMPARE(dialogs.Questions.size(), 1);
    QCOMPARE(QString::fromStdString(ByteDifferences(original, TScratchDir::Read(path))), QString());
    QCOMPARE(weapons->WeaponsFile.Records()[0].TotalRounds, Samples::WeaponsDemoRecords()[0].TotalRounds);
  }

  void changedFileIsToldWhenItsWindowIsActivated()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.show();
    const std::string path = dir.Write("v.bin", Samples::VehiclesDemo());
    form.OpenFile(QString::fromStdString(path));
    QMdiSubWindow* vehicles = form.MdiArea->currentSubWindow();
    form.OpenFile(QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo())));
    TEditorWin* editor = EditorOf(vehicles);
    QVERIFY(!editor->ChangedBar);

    dir.Write("v.bin", Samples::VehiclesDemo() + "appended by another program");
    form.MdiArea->setActiveSubWindow(vehicles);
    QVERIFY(editor->ChangedBar && editor->ChangedBar->isVisible());
    QVERIFY(dialogs.Messages.isEmpty());
  }

  void saveGoesToTheEditorOfTheCaptionsKindOnly()
  {
    TTestStore store;
    TTestMainForm form;
    form.show();
    // A window whose caption claims a kind its class is not must not be saved as that kind.
    auto* pretender = new TPlainWin("Vehicles Editor - /g/v.bin", "/g/v.bin");
    AddChild(form, pretender);
    form.FileSaveActionExecute();
    QCOMPARE(pretender->Saves, 0);
    // With no window at all Save does nothing.
    form.MdiArea->closeAllSubWindows();
    form.FileSaveActionExecute();
  }

  void aWindowsKindIsItsOwnRowWhateverItsFirstLetter()
  {
    TTestStore store;
    // A planted fourth kind whose caption begins with S as the scene's does, asked first.
    TFileKind sounds = SceneKind;
    sounds.Name = "sounds";
    sounds.CaptionPrefix = "Sounds Editor - ";
    sounds.Number = 4;
    const TKindWindow soundsWindow{&sounds, nullptr, nullptr, nullptr, nullptr, nullptr};
    std::vector<const TKindWindow*> kinds{&soundsWindow};
    kinds.insert(kinds.end(), KindWindows::All().begin(), KindWindows::All().end());

    struct TCase {
      const TFileKind* kind;
      QString caption;
      const TFileKind* row;  // the row OfWindow gives, or null
    };
    const std::vector<TCase> cases{
        {&SceneKind, "Scene2 Editor - /g/s.bin", &SceneKind},
        {&sounds, "Sounds Editor - /g/s.bin", &sounds},
        {&VehiclesKind, "Vehicles Editor - /g/v.bin", &VehiclesKind},
        // A caption that does not begin as its kind's names no kind of the window's.
        {&SceneKind, "Weapons Editor - /g/s.bin", nullptr},
        {&WeaponsKind, "", nullptr},
        // A window of no kind, or of one outside the registry, has no row whatever its caption.
        {nullptr, "Scene2 Editor - /g/s.bin", nullptr},
        {&sounds, "Sounds Editor - /g/s.bin", nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const TCase& c = cases[i];
      TKindWin win(c.kind, c.caption);
      const bool planted = i + 1 < cases.size();
      const TKindWindow* row = planted ? KindWindows::OfWindow(&win, kinds) : KindWindows::OfWindow(&win);
      QVERIFY2((row ? row->Kind : nullptr) == c.row, qPrintable(QString::number(i) + ": " + c.caption));
    }
    QVERIFY(KindWindows::NamesAKind("Sounds Editor - /g/s.bin", kinds));
    QVERIFY(KindWindows::NamesAKind("Scene2 Editor - /g/s.bin"));
    QVERIFY(!KindWindows::NamesAKind("Notes - /g/n.txt", kinds));
    QVERIFY(!KindWindows::NamesAKind("", kinds));

    // The main window gives each window it opens its kind's row, and saves it by that row.
    TScratchDir dir;
    TTestMainForm form;
    for (const TKindWindow* kind : KindWindows::All()) {
      const std::string bytes = kind->Kind == &SceneKind     ? Samples::SceneDemo()
                                : kind->Kind == &WeaponsKind ? Samples::WeaponsDemo()
                                                             : Samples::VehiclesDemo();
      form.OpenFile(QString::fromStdString(dir.Write(kind->Kind->GameFileName, bytes)));
      QCOMPARE(KindWindows::OfWindow(form.ActiveEditor()), kind);
    }
  }

  void editCommandsWorkOnTheFocusedTextEditor()
  {
    TTestStore store;
    TTestMainForm form;
    auto* editor = new TPlainWin("Scene2 Editor - /g/s.bin", "/g/s.bin");
    auto* line = new QLineEdit("alpha beta", editor);
    editor->layout()->addWidget(line);
    AddChild(form, editor);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    line->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), line);

    line->deselect();
    QVERIFY(!form.EditCut1->isEnabled());
    QVERIFY(!form.EditCopy1->isEnabled());
    line->setSelection(0, 5);
    QVERIFY(form.EditCut1->isEnabled());
    QVERIFY(form.EditCopy1->isEnabled());

    form.EditCut1->trigger();
    QCOMPARE(line->text(), QString(" beta"));
    QCOMPARE(QApplication::clipboard()->text(), QString("alpha"));
    QVERIFY(form.EditPaste1->isEnabled());
    line->end(false);
    form.EditPaste1->trigger();
    QCOMPARE(line->text(), QString(" betaalpha"));

    line->setReadOnly(true);
    line->selectAll();
    QVERIFY(!form.EditCut1->isEnabled());
    QVERIFY(form.EditCopy1->isEnabled());
  }

  // Edit > Cut and Edit > Paste, reached through the menu bar by the keyboard, do in an
  // in-place editor what Ctrl+X and Ctrl+V do.
  void editMenuInAnInPlaceEditor_data()
  {
    QTest::addColumn<bool>("menu");
    QTest::newRow("Ctrl+X, Ctrl+V") << false;
    QTest::newRow("Edit > Cut, Edit > Paste") << true;
  }
  void editMenuInAnInPlaceEditor()
  {
    QFETCH(bool, menu);
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1000, 800);
    QVERIFY(ShowActive(form));
    form.OpenFile(QString::fromStdString(dir.Write("w.def", Samples::WeaponsDemo())));
    auto* win = qobject_cast<TWeaponsWin*>(form.ActiveEditor());
    QVERIFY(win);
    win->StringTree->setFocus();
    win->StringTree->setCurrentItem(win->StringTree->GetItem(0));  // "Object"
    PressKey(Qt::Key_F2);
    QLineEdit* editor = win->TreeEdit->Editor();
    QVERIFY(editor);
    QCOMPARE(editor->selectedText(), QString("wpn_pocketrev"));
    editor->setSelection(4, 6);  // "pocket"
    // Alt takes the focus to the menu bar, Right and Down open the Edit menu.
    // Down moves to the entry (over the disabled ones), Return takes it.
    const auto command = [&](QAction* entry, int key) {
      if (!menu) {
        PressKey(key, Qt::ControlModifier);
        return;
      }
      PressKey(Qt::Key_Alt, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.MainMenu));
      PressKey(Qt::Key_Right);
      PressKey(Qt::Key_Down);
      QTRY_VERIFY(form.MenuEdit->isVisible());
      for (int i = 0; i < form.MenuEdit->actions().size() && form.MenuEdit->activeAction() != entry; ++i)
        QTest::keyClick(form.MenuEdit, Qt::Key_Down);
      QCOMPARE(form.MenuEdit->activeAction(), entry);
      QTest::keyClick(form.MenuEdit, Qt::Key_Return);
      QTRY_VERIFY(!form.MenuEdit->isVisible());
    };
    command(form.EditCut1, Qt::Key_X);
    QCOMPARE(win->StringTree->OpenEditor(), win->TreeEdit);
    QCOMPARE(editor->text(), QString("wpn_rev"));
    QCOMPARE(QApplication::clipboard()->text(), QString("pocket"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
    editor->setCursorPosition(3);
    command(form.EditPaste1, Qt::Key_V);
    QCOMPARE(editor->text(), QString("wpnpocket_rev"));
    PressKey(Qt::Key_Return);
    QCOMPARE(win->WeaponsFile.Records()[0].Object, std::string("wpnpocket_rev"));
  }

  // A command's status tip goes once the command has run.
  void statusTipGoesAfterTheCommand()
  {
    TTestStore store;
    TTestMainForm form;
    form.show();
    QStatusTipEvent tip(form.FileOpen1->statusTip());
    QApplication::sendEvent(form.ToolBar, &tip);
    QCOMPARE(form.StatusBar->currentMessage(), QString("Open a file"));
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    QCOMPARE(form.DialogRuns, 1);
    QCOMPARE(form.StatusBar->currentMessage(), QString());
  }

  // The Window menu lists the windows, the active one checked; Ctrl+F6 and Ctrl+Tab go to the
  // next window, with Shift to the one before.
  void windowMenuListsAndSwitchesWindows()
  {
    TTestStore store;
    TTestMainForm form;
    form.resize(800, 600);
    QVERIFY(ShowActive(form));
    QMdiSubWindow* a = AddChild(form, new TPlainWin("Scene2 Editor - a&b", "a"));
    QMdiSubWindow* b = AddChild(form, new TPlainWin("Scene2 Editor - b", "b"));
    form.MdiArea->setActiveSubWindow(b);
    emit form.MenuWindow->aboutToShow();
    QStringList entries;
    for (QAction* action : form.MenuWindow->actions())
      if (action->isVisible() && !action->isSeparator())
        entries << action->text() + (action->isChecked() ? " *" : "");
    QCOMPARE(entries, (QStringList{"&Cascade", "Tile &Horizontally", "Tile &Vertically", "&Arrange All",
                                   "&Minimize All", "&1 Scene2 Editor - a&&b", "&2 Scene2 Editor - b *"}));
    a->showMinimized();
    form.MenuWindow->actions().at(form.MenuWindow->actions().size() - 2)->trigger();
    QCOMPARE(form.MdiArea->activeSubWindow(), a);
    QVERIFY(!a->isMinimized());

    const QList<QPair<QKeySequence, QMdiSubWindow*>> switches = {
        {QKeySequence(Qt::CTRL | Qt::Key_F6), b},
        {QKeySequence(Qt::CTRL | Qt::Key_F6), a},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), b},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), a},
    };
    for (const auto& [keys, next] : switches) {
      QTest::keySequence(&form, keys);
      QCOMPARE(form.MdiArea->activeSubWindow(), next);
    }
  }

  void windowCommandsArrangeTheEditors()
  {
    TTestStore store;
    TTestMainForm form;
    form.resize(800, 600);
    form.show();
    emit form.MenuWindow->aboutToShow();
    QVERIFY(!form.WindowCascade1->isEnabled());
    QVERIFY(!form.WindowTileVertical1->isEnabled());

    QMdiSubWindow* a = AddChild(form, new TPlainWin("Scene2 Editor - a", "a"));
    QMdiSubWindow* b = AddChild(form, new TPlainWin("Scene2 Editor - b", "b"));
    emit form.MenuWindow->aboutToShow();
    QVERIFY(form.WindowTileVertical1->isEnabled());
    const QRect area = form.MdiArea->viewport()->rect();

    form.WindowTileVertical1->trigger();  // side by side
    QCOMPARE(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    QCOMPARE(b->geometry(), QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));

    form.WindowTileHorizontal1->trigger();  // one above the other
    QCOMPARE(a->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    QCOMPARE(b->geometry(), QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));

    // Cascade: each window a title bar lower than the one behind, the active one on top.
    QMdiSubWindow* c = AddChild(form, new TPlainWin("Scene2 Editor - c", "c"));
    form.MdiArea->setActiveSubWindow(b);
    form.WindowCascade1->trigger();
    const QList<QMdiSubWindow*> stack = form.MdiArea->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stack.last(), b);
    for (int i = 1; i < stack.size(); ++i) {
      const int titleBar = stack[i - 1]->widget()->geometry().top();
      QVERIFY(titleBar > 10);
      QCOMPARE(stack[i]->y() - stack[i - 1]->y(), titleBar);
      QCOMPARE(stack[i]->x() - stack[i - 1]->x(), titleBar);
    }
    QCOMPARE(stack.first()->pos(), QPoint(0, 0));
    QCOMPARE(stack.last()->geometry().bottomRight(), area.bottomRight());
    delete c;

    form.WindowMinimizeAll1->trigger();
    QVERIFY(a->isMinimized());
    QVERIFY(b->isMinimized());
    form.WindowArrangeAll1->trigger();
    QCOMPARE(a->geometry().bottom(), area.bottom());
    QCOMPARE(b->geometry().left(), a->geometry().right() + 1);
  }

  // Each editor window opens a title bar's height lower and further right than the one opened
  // before it, inside the area, and back at the top left when the next would not fit.
  void newWindowsAreStaggered()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    form.resize(900, 560);
    QCoreApplication::processEvents();
    const QRect area = form.MdiArea->viewport()->rect();
    QList<QPoint> places;
    int step = 0;
    for (int i = 0; i < 6; ++i) {
      form.OpenFile(QString::fromStdString(dir.Write("v" + std::to_string(i) + ".bin", Samples::VehiclesDemo())));
      QMdiSubWindow* child = form.MdiArea->currentSubWindow();
      QVERIFY(area.contains(child->geometry()));
      step = child->widget()->y();
      places << child->pos();
    }
    QVERIFY(step > 10);
    const QSize size = form.MdiArea->subWindowList().first()->size();
    const int fit = (area.height() - size.height()) / step + 1;  // windows down the area before it wraps
    QVERIFY(fit >= 2 && fit < places.size());
    for (int i = 0; i < places.size(); ++i)
      QCOMPARE(places[i], QPoint(step, step) * (i % fit));

    // After the last window closed, the next one opens at the top left again; one after a
    // window moved by the user opens below that one.
    while (!form.MdiArea->subWindowList().isEmpty())
      delete form.MdiArea->subWindowList().first();
    form.OpenFile(QString::fromStdString(dir.Write("a.bin", Samples::VehiclesDemo())));
    QCOMPARE(form.MdiArea->currentSubWindow()->pos(), QPoint(0, 0));
    form.MdiArea->currentSubWindow()->move(40, 10);
    form.OpenFile(QString::fromStdString(dir.Write("b.bin", Samples::VehiclesDemo())));
    QCOMPARE(form.MdiArea->currentSubWindow()->pos(), QPoint(40 + step, 10 + step));
  }

  // In a main window smaller than the editors (as at its first start), each window fills the
  // area: the next one is made smaller by the step so that it still shows the captions above
  // it, until it would be smaller than half the area; then it starts again at the top left.
  void windowsAsLargeAsTheAreaAreStaggeredToo()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(390, 300);
    QVERIFY(ShowActive(form));
    const QRect area = form.MdiArea->viewport()->rect();
    QList<QRect> placed;
    for (int i = 0; i < 12; ++i) {
      form.OpenFile(QString::fromStdString(dir.Write("v" + std::to_string(i) + ".bin", Samples::VehiclesDemo())));
      placed << form.MdiArea->currentSubWindow()->geometry();
    }
    QCOMPARE(placed[0], area);
    const int step = form.MdiArea->subWindowList().first()->widget()->y();
    QVERIFY(step > 10);
    int wrap = 1;
    while (wrap < placed.size() && placed[wrap].topLeft() != QPoint(0, 0))
      ++wrap;
    QVERIFY(wrap >= 3 && wrap < placed.size());
    for (int i = 0; i < placed.size(); ++i) {
      const QPoint offset = QPoint(step, step) * (i % wrap);
      QCOMPARE(placed[i], QRect(offset, area.size() - QSize(offset.x(), offset.y())));
      QVERIFY(placed[i].width() >= area.width() / 2 && placed[i].height() >= area.height() / 2);
    }
    // The next offset would leave less than half the area.
    QVERIFY(area.height() - step * wrap < area.height() / 2 || area.width() - step * wrap < area.width() / 2);
  }

  // The first start says at the top that Close and Exit discard unsaved changes unless the
  // preferences say to ask, with a button that opens them; once closed, or once the program asks,
  // the notice does not come back.
  void firstStartNotice_data()
  {
    QTest::addColumn<QString>("how");  // "close", "ask" (Preferences..., asking turned on), "cancel"
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("closed") << "close" << false;
    QTest::newRow("asking turned on") << "ask" << false;
    QTest::newRow("preferences cancelled") << "cancel" << true;
  }

  void firstStartNotice()
  {
    QFETCH(QString, how);
    QFETCH(bool, comesBack);
    TTestStore store;
    {
      TTestMainForm form;
      QVERIFY(ShowActive(form));
      QVERIFY(form.NoticeBar && form.NoticeBar->isVisible());
      QCOMPARE(form.NoticeBar->findChild<QLabel*>("NoticeText")->text(),
               QString("Close and Exit discard unsaved changes unless Edit > Preferences... says to ask."));
      QVERIFY(form.NoticeBar->geometry().bottom() <
              form.MdiArea->mapTo(form.NoticeBar->parentWidget(), QPoint(0, 0)).y());
      if (how == "close") {
        form.NoticeBar->findChild<QToolButton*>("NoticeClose")->click();
      } else {
        bool seen = false;
        QTimer::singleShot(0, &form, [&] {
          auto* preferences = qobject_cast<TPreferencesForm*>(QApplication::activeModalWidget());
          seen = preferences != nullptr;
          if (!preferences)
            return;
          preferences->AskToSaveCheckBox->setChecked(true);
          how == "ask" ? preferences->accept() : preferences->reject();
        });
        form.NoticeBar->findChild<QPushButton*>("NoticePreferences")->click();
        QVERIFY(seen);
        QCOMPARE(form.Preferences.AskToSave, how == "ask");
      }
      QCOMPARE(form.NoticeBar != nullptr, comesBack);
    }
    TTestMainForm again;
    QCOMPARE(again.NoticeBar != nullptr, comesBack);
  }

  // Three editors opened in a main window of a 1280 x 800 screen show their record names and their
  // grid's labels whole, inside the area, each below and right of the one before.
  void editorsOpenWholeAndStaggered()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    QVERIFY(ShowActive(form));
    form.resize(1024, 700);  // the least the first start gives
    QCoreApplication::processEvents();
    const QRect area = form.MdiArea->viewport()->rect();
    form.OpenFile(QString::fromStdString(dir.Write("vehicles.bin", Samples::VehiclesDemo())));
    form.OpenFile(QString::fromStdString(dir.Write("predmety.def", Samples::WeaponsDemo())));
    form.OpenFile(QString::fromStdString(dir.Write("scene2.bin", Samples::SceneDemo())));
    const QList<QMdiSubWindow*> children = form.MdiArea->subWindowList();
    QCOMPARE(children.size(), 3);
    for (int i = 0; i < children.size(); ++i) {
      QMdiSubWindow* child = children[i];
      auto* editor = qobject_cast<TEditorWin*>(child->widget());
      QVERIFY2(area.contains(child->geometry()), qPrintable(editor->Caption()));
      if (i > 0)
        QVERIFY(child->x() > children[i - 1]->x() && child->y() > children[i - 1]->y());
      QVERIFY(child->width() >= area.width() * 3 / 4 && child->height() >= area.height() * 3 / 4);
      // The grid's labels, and the names of the records listed, are not cut.
      TElTree* grid = editor->StringTree;
      QVERIFY2(grid->columnWidth(TElTree::MainColumn) >= grid->LabelsWidth(), qPrintable(editor->Caption()));
      const QFontMetrics names = editor->ObjectTree->fontMetrics();
      for (QTreeWidgetItemIterator it(editor->ObjectTree, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        const QRect shown = editor->ObjectTree->visualItemRect(*it);
        if (shown.isValid())
          QVERIFY2(shown.left() + names.horizontalAdvance((*it)->text(0)) <= editor->ObjectTree->viewport()->width(),
                   qPrintable((*it)->text(0)));
      }
    }
  }

  // A window opened while the active one is maximised opens maximised; restored, each is staggered
  // below the one opened before it, as if none had been maximised.
  void windowsOpenedOverAMaximisedOneAreStaggered()
  {
    TTestStore store;
    TRecordingDialogs dialogs;
    TScratchDir dir;
    TTestMainForm form;
    form.resize(1024, 700);
    QVERIFY(ShowActive(form));
    form.OpenFile(QString::fromStdString(dir.Write("a.bin", Samples::VehiclesDemo())));
    QMdiSubWindow* first = form.MdiArea->currentSubWindow();
    const QPoint firstPlace = first->pos();
    const int step = first->widget()->y();
    first->showMaximized();
    form.OpenFile(QString::fromStdString(dir.Write("b.bin", Samples::VehiclesDemo())));
    form.OpenFile(QString::fromStdString(dir.Write("c.bin", Samples::VehiclesDemo())));
    const QList<QMdiSubWindow*> children = form.MdiArea->subWindowList();
    QCOMPARE(children.size(), 3);
    QVERIFY(form.MdiArea->currentSubWindow()->isMaximized());
    for (QMdiSubWindow* child : children)
      child->showNormal();
    for (int i = 0; i < children.size(); ++i)
      QCOMPARE(children[i]->pos(), firstPlace + QPoint(step, step) * i);
  }

  void webLinksOpenTheSiteAndTheForum()
  {
    TTestStore store;
    TTestMainForm form;
    TUrlRecorder recorder;
    QDesktopServices::setUrlHandler("http", &recorder, "Open");
    QDesktopServices::setUrlHandler("https", &recorder, "Open");
    form.VisitWebSiteAction->trigger();
    form.VisitForumsAction->trigger();
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");

    const QUrl site(VELKORA_WEBSITE_URL);
    QCOMPARE(recorder.Urls.size(), 2);
    QCOMPARE(recorder.Urls[0], site);
    QCOMPARE(recorder.Urls[1].host(), site.host());
    QCOMPARE(recorder.Urls[1].path(), QString("/modules.php"));
    QCOMPARE(recorder.Urls[1].query(), QString("name=Forums"));
    QCOMPARE(form.VisitWebSiteAction->text(), QString("Website - ") + VELKORA_WEBSITE_NAME);
  }
};

QTEST_MAIN(TMainFormTest)

#include "MainFormTest.moc"
