#include "app/MainForm.h"

#include "app/ClipboardCommands.h"
#include "app/ExchangeCommands.h"
#include "app/Html.h"
#include "app/Images.h"
#include "app/MergeForm.h"
#include "app/RecordCommands.h"
#include "app/Settings.h"
#include "app/UndoCommands.h"
#include "binfile/CodePage.h"
#include "binfile/FileSystem.h"
#include "kinds/FileKinds.h"
#include "kinds/KindWindows.h"
#include "scene/SceneAdapter.h"
#include "ui/Dialogs.h"
#include "ui/DrawnIcons.h"
#include "ui/EditorFrame.h"
#include "ui/ErrorReport.h"
#include "ui_MainForm.h"
#include "vehicles/VehiclesAdapter.h"
#include "weapons/WeaponsAdapter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

TMainForm* MainForm = nullptr;

const char* const TMainForm::AboutHtml = QT_TRANSLATE_NOOP(
    "TMainForm",
    "<html><body link=\"#FFFFCC\" text=\"#FFFFFF\" bgcolor=\"#000000\">"
    "<p>&nbsp;</p>"
    "<p align=\"center\"><b>Velkora (Game Value Editor)</b></p>"
    "<p align=\"center\"><b>Version $VERSION_NUMBER$</b></p>"
    "<p align=\"center\">Written By: <a href=\"mailto:team@velkora.example.org\">The Velkora Team</a></p>"
    "<p align=\"center\">Special Thanks To:</p>"
    "<p align=\"center\">The People at <a href=\"https://www.qt.io\">The Qt Project</a></p>"
    "</body></html>");

namespace {

// Set in the settings store once the user has closed the first start's notice.
const char* const NoticeClosedKey = "NoticeClosed";

// The editor of a child, or null for a child that is no editor window.
TEditorWin* EditorOf(QMdiSubWindow* child) { return child ? qobject_cast<TEditorWin*>(child->widget()) : nullptr; }

// Whether `editor` is an editor window whose caption's first letter names a kind: how the main
// window tells its editor windows where it reads their kind by the caption.
bool NamedAsAKind(const TEditorWin* editor) { return editor && KindWindows::NamesAKind(editor->Caption()); }

// Whether `editor` is an editor window of a kind of the registry.
bool OfAKind(const TEditorWin* editor) { return editor && KindWindows::Of(editor->Kind()); }

// Splits an action's "short|long" hint: the short text is the tool tip, the long one the
// status bar text. A hint without a bar serves as both.
void SetHint(QAction* action, const QString& hint)
{
  const int bar = hint.indexOf('|');
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), ui_(new Ui::MainForm)
{
  ui_->setupUi(this);
  MdiArea = ui_->MdiArea;
  MainMenu = ui_->MainMenu;
  ToolBar = ui_->ToolBar;
  StatusBar = ui_->StatusBar;
  MenuFile = ui_->MenuFile;
  MenuEdit = ui_->MenuEdit;
  MenuWindow = ui_->MenuWindow;
  MenuHelp = ui_->MenuHelp;
  MenuItemRecent = ui_->MenuItemRecent;
  MenuItemOnTheWeb = ui_->MenuItemOnTheWeb;
  FileOpen1 = ui_->FileOpen1;
  FileSaveAction = ui_->FileSaveAction;
  FileClose1 = ui_->FileClose1;
  FileExit1 = ui_->FileExit1;
  EditUndoAction = ui_->EditUndoAction;
  EditRedoAction = ui_->EditRedoAction;
  FileExportAction = ui_->FileExportAction;
  FileImportAction = ui_->FileImportAction;
  FileExportChangesAction = ui_->FileExportChangesAction;
  FileApplyPatchAction = ui_->FileApplyPatchAction;
  FileCompareAction = ui_->FileCompareAction;
  EditCut1 = ui_->EditCut1;
  EditCopy1 = ui_->EditCopy1;
  EditPaste1 = ui_->EditPaste1;
  WindowCascade1 = ui_->WindowCascade1;
  WindowTileHorizontal1 = ui_->WindowTileHorizontal1;
  WindowTileVertical1 = ui_->WindowTileVertical1;
  WindowArrangeAll1 = ui_->WindowArrangeAll1;
  WindowMinimizeAll1 = ui_->WindowMinimizeAll1;
  HelpAboutAction = ui_->HelpAboutAction;
  VisitWebSiteAction = ui_->VisitWebSiteAction;
  VisitForumsAction = ui_->VisitForumsAction;
  // Revert to Backup... follows Save in the File menu.
  FileRevertAction = new QAction(tr("Revert to Backup..."), this);
  FileRevertAction->setObjectName("FileRevertAction");
  MenuFile->insertAction(FileClose1, FileRevertAction);
  EditPreferencesAction = new QAction(tr("Pre&ferences..."), this);
  EditPreferencesAction->setObjectName("EditPreferencesAction");
  ModifiedLabel = new QLabel(StatusBar);
  ModifiedLabel->setObjectName("ModifiedLabel");
  ModifiedLabel->setToolTip(tr("Whether the active window has unsaved changes"));
  ModifiedLabel->hide();
  StatusBar->addPermanentWidget(ModifiedLabel);
  // A message gets the whole bar: the label steps aside while one is shown, so that it cuts none.
  connect(StatusBar, &QStatusBar::messageChanged, this, [this] { UpdateModifiedState(); });
  // Merge Mods... follows Compare With....
  FileMergeAction = new QAction(tr("Mer&ge Mods..."), this);
  FileMergeAction->setObjectName("FileMergeAction");
  MenuFile->insertAction(MenuFile->actions().value(MenuFile->actions().indexOf(FileCompareAction) + 1),
                         FileMergeAction);
  SetupActions();
  // The program's own icon, which the editor windows and the dialogs take over.
  setWindowIcon(ProgramIcon());

  VersionText.clear();
  FormCreate();
}

TMainForm::~TMainForm()
{
  // Destroying the window's widgets moves the focus and activates other MDI children;
  // nothing of that may reach this half-destroyed window.
  clipboardCommands_.reset();
  undoCommands_.reset();
  recordActions_.reset();
  disconnect(MdiArea, nullptr, this, nullptr);
  delete ui_;
}

void TMainForm::SetupActions()
{
  // The commands: each action's hint (the tool tip, then after a bar the status bar text), its
  // image from the image list, and what it runs; the object names, texts, shortcuts and menus are
  // the form's, or given where the action is made.
  const struct {
    QAction* TMainForm::*action;
    const char* hint;          // null for the form's own
    int image;                 // -1 for none
    void (TMainForm::*run)();  // null where another object runs the command
    bool guarded = false;      // a failure of `run` is reported in a message box
  } commands[] = {
      {&TMainForm::FileOpen1, QT_TR_NOOP("Open|Open a file"), 7, &TMainForm::FileOpenExecute},
      {&TMainForm::FileSaveAction, QT_TR_NOOP("Save|Save current file"), 8, &TMainForm::FileSaveActionExecute},
      {&TMainForm::FileClose1, QT_TR_NOOP("Close|Close current file"), -1, &TMainForm::FileClose1Execute},
      {&TMainForm::FileRevertAction,
       QT_TR_NOOP("Revert to Backup|Put back the copy of the file made before Velkora first wrote to it"), -1,
       &TMainForm::FileRevertActionExecute},
      {&TMainForm::FileExit1, QT_TR_NOOP("Exit|Exit application"), -1, &TMainForm::FileExit1Execute},
      {&TMainForm::FileExportAction, nullptr, -1, &TMainForm::FileExportActionExecute},
      {&TMainForm::FileImportAction, nullptr, -1, &TMainForm::FileImportActionExecute},
      {&TMainForm::FileExportChangesAction, nullptr, -1, &TMainForm::FileExportChangesActionExecute},
      {&TMainForm::FileApplyPatchAction, nullptr, -1, &TMainForm::FileApplyPatchActionExecute},
      {&TMainForm::FileCompareAction, nullptr, -1, &TMainForm::FileCompareActionExecute},
      {&TMainForm::FileMergeAction, QT_TR_NOOP("Merge Mods|Merge several mods of one stock file, value by value"), -1,
       &TMainForm::FileMergeActionExecute},
      {&TMainForm::EditUndoAction, QT_TR_NOOP("Undo|Undoes the last change"), -1, nullptr},
      {&TMainForm::EditRedoAction, QT_TR_NOOP("Redo|Redoes the last undone change"), -1, nullptr},
      {&TMainForm::EditCut1, QT_TR_NOOP("Cut|Cuts the selection and puts it on the Clipboard"), 0, nullptr},
      {&TMainForm::EditCopy1, QT_TR_NOOP("Copy|Copies the selection and puts it on the Clipboard"), 1, nullptr},
      {&TMainForm::EditPaste1, QT_TR_NOOP("Paste|Inserts Clipboard contents"), 2, nullptr},
      {&TMainForm::EditPreferencesAction,
       QT_TR_NOOP("Preferences|Whether to ask about unsaved changes, when Save is enabled, and the "
                  "code page of the game's text"),
       -1, &TMainForm::EditPreferencesActionExecute},
      {&TMainForm::WindowCascade1, QT_TR_NOOP("Cascade"), 17, &TMainForm::Cascade},
      {&TMainForm::WindowTileHorizontal1, QT_TR_NOOP("Tile Horizontally"), 15, &TMainForm::TileHorizontally},
      {&TMainForm::WindowTileVertical1, QT_TR_NOOP("Tile Vertically"), 16, &TMainForm::TileVertically},
      {&TMainForm::WindowArrangeAll1, QT_TR_NOOP("Arrange All"), -1, &TMainForm::ArrangeIcons},
      {&TMainForm::WindowMinimizeAll1, QT_TR_NOOP("Minimize All"), -1, &TMainForm::MinimizeAll},
      {&TMainForm::HelpAboutAction, QT_TR_NOOP("About|Displays program information, version number, and copyright"), -1,
       &TMainForm::HelpAboutActionExecute, true},
      {&TMainForm::VisitWebSiteAction, nullptr, -1, &TMainForm::VisitWebSiteActionExecute},
      {&TMainForm::VisitForumsAction, nullptr, -1, &TMainForm::VisitForumsActionExecute},
  };
  for (const auto& command : commands) {
    QAction* action = this->*command.action;
    if (command.hint)
      SetHint(action, tr(command.hint));
    if (command.image >= 0)
      action->setIcon(ImageListIcon(command.image));
    if (command.run && command.guarded)
      connect(action, &QAction::triggered, this,
              [this, run = command.run] { Guarded([this, run] { (this->*run)(); }); });
    else if (command.run)
      connect(action, &QAction::triggered, this, command.run);
  }
  VisitWebSiteAction->setText(tr("Website - %1").arg(QStringLiteral(VELKORA_WEBSITE_NAME)));

  // Open shows its image and caption; the other tool bar buttons show their images only.
  OpenButton = qobject_cast<QToolButton*>(ToolBar->widgetForAction(FileOpen1));
  OpenButton->setObjectName("OpenButton");
  OpenButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  OpenButton->setFixedSize(75, 24);
  OpenButton->setAutoRaise(true);
  for (QAction* a : {EditCut1, EditCopy1, EditPaste1})
    if (QWidget* button = ToolBar->widgetForAction(a))
      button->setFixedSize(24, 24);
  for (QWidget* button : ToolBar->findChildren<QToolButton*>())
    button->setFocusPolicy(Qt::NoFocus);  // clicking a button leaves the focused editor focused
  ToolBar->setFixedHeight(32);
  ToolBar->setAccessibleName(tr("Main tool bar"));
  NameToolBarButtons(*ToolBar);
  StatusBar->setFixedHeight(19);

  connect(MenuFile, &QMenu::aboutToShow, this, [this] { UpdateExchangeActions(); });
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateExchangeActions(); });
  clipboardCommands_ =
      std::make_unique<TClipboardCommands>(EditCut1, EditCopy1, EditPaste1, [this] { return ActiveEditor(); });
  EditRedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  undoCommands_ = std::make_unique<TUndoCommands>(EditUndoAction, EditRedoAction, [this] { return ActiveEditor(); });
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateModifiedState(); });
  // Ctrl+S reaches this shortcut only while Save is disabled, when it has the keys to itself.
  saveOffShortcut_ = new QShortcut(FileSaveAction->shortcut(), this);
  saveOffShortcut_->setEnabled(!FileSaveAction->isEnabled());
  connect(FileSaveAction, &QAction::changed, this,
          [this] { saveOffShortcut_->setEnabled(!FileSaveAction->isEnabled()); });
  connect(saveOffShortcut_, &QShortcut::activated, this, [this] { SaveShortcutRefused(); });

  connect(MenuFile, &QMenu::aboutToShow, this, [this] {
    FileMenuClick();
    UpdateWindowActions();
  });
  connect(MenuEdit, &QMenu::aboutToShow, clipboardCommands_.get(), &TClipboardCommands::Update);
  connect(MenuEdit, &QMenu::aboutToShow, undoCommands_.get(), &TUndoCommands::Update);
  connect(MenuWindow, &QMenu::aboutToShow, this, [this] {
    UpdateWindowActions();
    UpdateWindowList();
  });
  windowListSeparator_ = MenuWindow->addSeparator();
  windowListSeparator_->setVisible(false);

  // Switching between the editor windows from the keyboard, as in other MDI programs.
  const struct {
    QKeySequence keys;
    bool next;
  } switches[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), true},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false},
                  {QKeySequence(Qt::CTRL | Qt::Key_F6), true},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), false}};
  for (const auto& s : switches) {
    auto* shortcut = new QShortcut(s.keys, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, next = s.next] { next ? MdiArea->activateNextSubWindow() : MdiArea->activatePreviousSubWindow(); });
  }
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateWindowActions(); });
  connect(MdiArea, &QMdiArea::subWindowActivated, undoCommands_.get(), &TUndoCommands::EditorActivated);

  // The recent-files entries: fixed actions whose captions follow the list.
  MenuItemRecent->setToolTipsVisible(true);
  for (int i = 0; i < TRecentFiles::MaxEntries; ++i) {
    QAction* entry = MenuItemRecent->addAction(QString());
    entry->setVisible(false);
    connect(entry, &QAction::triggered, this, [this, i] {
      const QString path = MRU.Items().value(i);
      if (!path.isEmpty())
        MRUClick(path);
    });
    recentActions_.append(entry);
  }

  // A command's status tip is stale once the command has run.
  for (QAction* action : findChildren<QAction*>())
    connect(action, &QAction::triggered, StatusBar, &QStatusBar::clearMessage);
  // These commands clear the status bar themselves, as some of them leave a message there.
  recordActions_ = std::make_unique<TRecordActions>(MainMenu, MenuWindow->menuAction(), MenuFile, FileCompareAction,
                                                    MenuEdit, [this] { return ActiveEditor(); });
  connect(MdiArea, &QMdiArea::subWindowActivated, recordActions_.get(), &TRecordActions::Update);
  // Preferences... ends the Edit menu, after the commands on many records.
  MenuEdit->addSeparator();
  MenuEdit->addAction(EditPreferencesAction);

  UpdateWindowActions();
}

// ---- start and end

void TMainForm::FormCreate()
{
  VersionInfo.ReadInfo(QCoreApplication::applicationFilePath().toStdString());
  VersionText = QString::fromStdString(VersionInfo.GetValue(2));

  std::unique_ptr<QSettings> reg = OpenSettings();
  // At the first start the store holds no place yet: the system places the window, at the size
  // it gives a new window, a large share of the screen.
  bool firstStart = true;
  for (const char* name : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"})
    firstStart = firstStart && !reg->contains(name);
  // A missing or unreadable value takes its default.
  const auto read = [&reg](const char* name, int fallback) {
    bool ok = false;
    const int value = reg->value(name).toInt(&ok);
    return ok ? value : fallback;
  };
  WindowLeft = read("WindowLeft", 200);
  WindowTop = read("WindowTop", 115);
  WindowHeight = read("WindowHeight", 300);
  WindowWidth = read("WindowWidth", 390);
  MRU.Load(*reg);
  UpdateRecentMenu();
  Preferences.Load(*reg);
  if (Preferences.Theme != Theme::Applied())
    Theme::Apply(Preferences.Theme);
  // The game's text is read in the chosen code page from the first file on (the automatic one
  // until a choice is kept).
  if (reg->contains("GameCodePage"))
    TCodePage::SetGame(Preferences.GameCodePage);
  if (!reg->value(NoticeClosedKey).toBool())
    ShowNotice();

  if (firstStart) {
    const QSize size = DefaultWindowSize();
    WindowWidth = size.width();
    WindowHeight = size.height();
    resize(size);
    return;
  }
  move(WindowLeft, WindowTop);
  resize(WindowWidth, WindowHeight);
}

void TMainForm::ShowNotice()
{
  // Above the area of the editor windows, which stays the central widget's child.
  QWidget* area = takeCentralWidget();
  auto* central = new QWidget(this);
  central->setObjectName("CentralWidget");
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  NoticeBar = new QWidget(central);
  NoticeBar->setObjectName("NoticeBar");
  NoticeBar->setAutoFillBackground(true);
  NoticeBar->setBackgroundRole(QPalette::ToolTipBase);
  auto* row = new QHBoxLayout(NoticeBar);
  row->setContentsMargins(6, 2, 2, 2);
  auto* text =
      new QLabel(tr("Close and Exit discard unsaved changes unless Edit > Preferences... says to ask."), NoticeBar);
  text->setObjectName("NoticeText");
  text->setForegroundRole(QPalette::ToolTipText);
  text->setWordWrap(true);  // one line where there is room; a small window is not widened for it
  row->addWidget(text, 1);
  auto* preferences = new QPushButton(tr("&Preferences..."), NoticeBar);
  preferences->setObjectName("NoticePreferences");
  preferences->setToolTip(tr("Choose whether to ask about unsaved changes"));
  row->addWidget(preferences);
  QToolButton* close = NewCloseButton(NoticeBar, "NoticeClose", tr("Close"), tr("Close"));
  row->addWidget(close);
  column->addWidget(NoticeBar);
  column->addWidget(area, 1);
  setCentralWidget(central);
  connect(preferences, &QPushButton::clicked, this, [this] {
    EditPreferencesActionExecute();
    // Once the program asks, the notice has said what it had to.
    if (Preferences.AskToSave)
      CloseNotice();
  });
  connect(close, &QToolButton::clicked, this, [this] { CloseNotice(); });
}

void TMainForm::CloseNotice()
{
  if (!NoticeBar)
    return;
  std::unique_ptr<QSettings> reg = OpenSettings();
  reg->setValue(NoticeClosedKey, 1);
  reg->sync();
  NoticeBar->hide();
  NoticeBar->deleteLater();
  NoticeBar = nullptr;
}

QSize TMainForm::DefaultWindowSize() const
{
  // Three quarters of the screen's free area each way, as Windows gives a new window, but no less
  // than shows three editor windows side by side on a small screen.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QSize free = screen ? screen->availableGeometry().size() : QSize(1280, 800);
  const QSize share(free.width() * 3 / 4, free.height() * 3 / 4);
  return share.expandedTo(QSize(1024, 700)).boundedTo(free);
}

void TMainForm::FormClose()
{
  // Left and top are the window's outer position; the size is the window without the
  // system frame, which is known before the window is shown, so a run restores exactly
  // what the previous one left.
  WindowLeft = pos().x();
  WindowTop = pos().y();
  WindowWidth = width();
  WindowHeight = height();
  std::unique_ptr<QSettings> reg = OpenSettings();
  reg->setValue("WindowLeft", WindowLeft);
  reg->setValue("WindowTop", WindowTop);
  reg->setValue("WindowWidth", WindowWidth);
  reg->setValue("WindowHeight", WindowHeight);
  MRU.Save(*reg);
  reg->sync();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
  // Unsaved changes in editor windows are discarded without a question, unless the user asked
  // for one: then each window with unsaved changes is shown and asked about in turn, and
  // Cancel, or a save that failed, keeps the program running.
  if (Preferences.AskToSave)
    for (QMdiSubWindow* child : MdiArea->subWindowList()) {
      TEditorWin* editor = EditorOf(child);
      if (!editor || !editor->Modified)
        continue;
      ActivateEditor(child);
      if (!AskToSave(editor)) {
        event->ignore();
        return;
      }
    }
  exiting_ = true;
  FormClose();
  event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Close && Preferences.AskToSave && !exiting_) {
    auto* editor = qobject_cast<TEditorWin*>(watched);
    if (editor && editor->Modified && !AskToSave(editor)) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::AskToSave(TEditorWin* editor)
{
  const int choice = Ask(tr("%1 has unsaved changes. Save them?").arg(QString::fromStdString(editor->FileName)),
                         {tr("Save"), tr("Discard"), tr("Cancel")});
  if (choice == 1)
    return true;
  if (choice != 0)
    return false;
  Guarded([editor] {
    if (OfAKind(editor))
      editor->SaveFile();
  });
  return !editor->Modified;
}

void TMainForm::FileExit1Execute() { close(); }

void TMainForm::FileClose1Execute() { MdiArea->closeActiveSubWindow(); }

// ---- opening files

QString TMainForm::ChooseOpenPath()
{
  const QString filters = KindWindows::OpenFilters();
  QString selected = filters.section(";;", 0, 0);
  // Paths are kept in the system's own spelling, so captions and the recent-files list
  // show C:\Game\vehicles.bin on Windows.
  return QDir::toNativeSeparators(QFileDialog::getOpenFileName(this, tr("Open Scene, Vehicle, Weapon File"), QString(),
                                                               filters, &selected, QFileDialog::HideNameFilterDetails));
}

void TMainForm::FileOpenExecute()
{
  const QString path = ChooseOpenPath();
  if (path.isEmpty())
    return;
  if (ActivateIfOpen(path))
    return;
  OpenFile(path);
}

void TMainForm::MRUClick(const QString& path)
{
  // The entry stays in the list whatever happens.
  if (!ActivateIfOpen(path))
    OpenFile(path);
}

bool TMainForm::ActivateIfOpen(const QString& path)
{
  const std::string wanted = path.toStdString();
  const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
  bool found = false;
  for (int i = children.size() - 1; i >= 0; --i) {
    TEditorWin* editor = EditorOf(children[i]);
    if (!NamedAsAKind(editor))
      continue;
    if (Files::SameFile(editor->FileName, wanted)) {
      ActivateEditor(children[i]);
      found = true;
    }
  }
  return found;
}

int TMainForm::DetectFileKind(const QString& path)
{
  // The window's own probe reads the first bytes; the registry tells the kind from them, by the
  // rule the command-line tool and the bulk commands use too.
  if (ProbeFile.Open(path.toStdString()) == -1)
    return -1;
  const std::string first = ProbeFile.Size >= 4 ? ProbeFile.ReadBlock(0, 4) : std::string();
  ProbeFile.Close();
  const TFileKind* kind = Kinds::OfBytes(first);
  return kind ? kind->Number : -1;
}

QString TMainForm::UnknownKindReason(const QString& path)
{
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::u8path(path.toStdString());
  if (ProbeFile.Open(path.toStdString()) == -1) {
    if (std::filesystem::is_directory(file, ec))
      return tr("it is a folder");
    if (!std::filesystem::exists(file, ec))
      return tr("there is no such file");
    return tr("it cannot be opened for reading");
  }
  const int32_t size = ProbeFile.Size;
  const std::string first = ProbeFile.ReadBlock(0, std::min<int32_t>(size, 4));
  ProbeFile.Close();
  if (size == 0)
    return tr("it is empty");
  if (size < 4)
    return tr("it is too short (%1 %2; a game file has at least 4)")
        .arg(size)
        .arg(size == 1 ? tr("byte") : tr("bytes"));
  QStringList bytes;
  for (const char c : first)
    bytes << QStringLiteral("%1").arg(static_cast<unsigned char>(c), 2, 16, QChar('0')).toUpper();
  return tr("it does not begin as a vehicles, weapons or scene file does (its first bytes are %1)")
      .arg(bytes.join(' '));
}

void TMainForm::OpenFile(const QString& path)
{
  // The kind's number, the kind's row that carries it, and the kind's window.
  const TKindWindow* kind = KindWindows::Of(Kinds::Numbered(DetectFileKind(path)));
  if (!kind) {
    ShowWarning(tr("Unknown File Type\n\n%1: %2.").arg(path, UnknownKindReason(path)));
    return;
  }
  if (MRU.Add(path))
    UpdateRecentMenu();
  CreateEditor(*kind, path);
}

void TMainForm::CreateEditor(const TKindWindow& kind, const QString& path)
{
  TEditorWin* editor = kind.NewWindow();
  editor->SetCaption(QString::fromLatin1(kind.Kind->CaptionPrefix) + path);
  QMdiSubWindow* child = MdiArea->addSubWindow(editor);
  editor->installEventFilter(this);
  connect(editor, &TEditorWin::ModifiedChanged, this, [this] { UpdateModifiedState(); });
  // A window opened while the active one is maximised opens maximised too, as in other MDI
  // programs; its place for when it is restored is staggered all the same.
  const QMdiSubWindow* active = MdiArea->currentSubWindow();
  const bool maximized = active && active->isMaximized();
  child->resize(OpeningSize(*editor, *child));
  child->show();
  if (child->isMaximized())
    child->showNormal();
  PlaceNewWindow(child);
  UpdateWindowActions();
  Guarded([&] { editor->LoadFile(path.toStdString()); });
  // The records' names are known now: the window grows to show them, within the area's room.
  if (!child->isMaximized() && MdiArea->isVisible()) {
    const int room = MdiArea->viewport()->width() - child->x();
    const int wanted = std::min(OpeningSize(*editor, *child).width(), room);
    if (wanted > child->width())
      child->resize(wanted, child->height());
  }
  if (maximized)
    child->showMaximized();
  // Reading showed the progress pop-up, which took the activation away from the new window.
  ActivateEditor(child);
}

QSize TMainForm::OpeningSize(const TEditorWin& editor, const QMdiSubWindow& child) const
{
  // The frame's share: the child's size less its editor's, once it has laid them out.
  const QWidget* inner = child.widget();
  const QSize frame = inner && inner->isVisible()
                          ? child.size() - inner->size()
                          : QSize(2 * child.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth),
                                  child.style()->pixelMetric(QStyle::PM_TitleBarHeight));
  QSize size = editor.DesignSize().expandedTo(QSize(editor.FittingWidth(), 0) + QSize(frame.width(), 0));
  if (!MdiArea->isVisible())
    return size;
  const QSize area = MdiArea->viewport()->size();
  return size.expandedTo(QSize(area.width() * 3 / 4, area.height() * 3 / 4)).boundedTo(area);
}

void TMainForm::PlaceNewWindow(QMdiSubWindow* child)
{
  // The step is the height of a window's title bar, as Cascade lays them out.
  const QWidget* inner = child->widget();
  const int step =
      std::max(1, inner && inner->y() > 0 ? inner->y() : child->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  // Below the window opened last, where it is now, or for a maximised one where it was placed.
  QPoint place(0, 0);
  if (lastPlaced_ && lastPlaced_ != child && lastPlaced_->isVisible() && !lastPlaced_->isMinimized())
    place = (lastPlaced_->isMaximized() ? lastPlace_ : lastPlaced_->pos()) + QPoint(step, step);
  const QRect area = MdiArea->viewport()->rect();
  QSize size = child->size();
  if (!area.contains(QRect(place, size))) {
    // A window as large as the area would always hide the one before it: it is made smaller by
    // the offset instead, while that leaves it at least half the area.
    const QSize room = area.size() - QSize(place.x(), place.y());
    const bool fillsArea = size.width() >= area.width() || size.height() >= area.height();
    if (fillsArea && place != QPoint(0, 0) && room.width() >= area.width() / 2 && room.height() >= area.height() / 2)
      size = size.boundedTo(room);
    else
      place = QPoint(0, 0);
  }
  child->setGeometry(QRect(place, size));
  lastPlaced_ = child;
  lastPlace_ = place;
}

void TMainForm::CreateSceneEditor(const QString& path) { CreateEditor(*KindWindows::Of(&SceneKind), path); }
void TMainForm::CreateWeaponsEditor(const QString& path) { CreateEditor(*KindWindows::Of(&WeaponsKind), path); }
void TMainForm::CreateVehiclesEditor(const QString& path) { CreateEditor(*KindWindows::Of(&VehiclesKind), path); }

// ---- the active editor

TEditorWin* TMainForm::ActiveEditor() const { return EditorOf(MdiArea->currentSubWindow()); }

void TMainForm::BringToFront(QMdiSubWindow* child)
{
  if (!child)
    return;
  if (child->isMinimized())
    child->showNormal();
  child->raise();
  MdiArea->setActiveSubWindow(child);
  // The keyboard goes to the control of the window that had it last, else to its first one;
  // this also holds when the main window gets the activation back later from a pop-up or a
  // message, which would otherwise give the focus back to a control in another window.
  QWidget* inner = child->widget();
  QWidget* focus = inner ? inner->focusWidget() : nullptr;
  for (QWidget* w = inner ? inner->nextInFocusChain() : nullptr; !focus && w && w != inner; w = w->nextInFocusChain())
    if (inner->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(inner) && (w->focusPolicy() & Qt::TabFocus))
      focus = w;
  if (focus)
    focus->setFocus(Qt::OtherFocusReason);
  if (isVisible() && !isActiveWindow())
    activateWindow();
}

void TMainForm::ActivateEditor(QMdiSubWindow* child)
{
  BringToFront(child);
  // Activating a child may give the keyboard to whichever control the MDI area picks (the
  // filter field of a window just opened, the last control used in one chosen again).
  if (TEditorWin* editor = EditorOf(child))
    editor->FocusRecords();
}

QList<TEditorWin*> TMainForm::EditorWindows() const
{
  QList<TEditorWin*> editors;
  for (QMdiSubWindow* child : MdiArea->subWindowList())
    if (TEditorWin* editor = EditorOf(child))
      editors.append(editor);
  return editors;
}

void TMainForm::FileSaveActionExecute()
{
  TEditorWin* editor = ActiveEditor();
  const QPointer<QMdiSubWindow> child = MdiArea->currentSubWindow();
  const QPointer<QWidget> focus = editor ? editor->focusWidget() : nullptr;
  // A window saves when its caption names the kind of its class; a caption that does not match
  // its window's class saves nothing.
  Guarded([&] {
    if (KindWindows::OfWindow(editor))
      editor->SaveFile();
  });
  // Saving shows messages and may read the file again, disabling the focused control for a
  // moment: the window saved stays the active one, with the focus where it was.
  if (child) {
    if (focus && focus->isEnabled() && child->isAncestorOf(focus))
      focus->setFocus();
    BringToFront(child);
  }
}

void TMainForm::FileRevertActionExecute()
{
  TEditorWin* editor = ActiveEditor();
  if (OfAKind(editor))
    Guarded([&] { editor->RevertToBackup(); });
}

void TMainForm::UpdateModifiedState()
{
  TEditorWin* editor = ActiveEditor();
  const QString state = !editor ? QString() : editor->Modified ? tr("Unsaved changes") : tr("No unsaved changes");
  ModifiedLabel->setText(state);
  // A screen reader says what the label shows.
  ModifiedLabel->setAccessibleName(state);
  ModifiedLabel->setVisible(!state.isEmpty() && StatusBar->currentMessage().isEmpty());
  if (Preferences.SaveInStep)
    FileSaveAction->setEnabled(OfAKind(editor) && editor->Modified);
}

void TMainForm::SaveShortcutRefused()
{
  TEditorWin* editor = ActiveEditor();
  if (!OfAKind(editor) || !editor->Modified)
    return;
  StatusBar->showMessage(
      tr("Not saved: Save is enabled when the File menu opens. Choose File > Save, or turn on "
         "\"Keep Save in step with the active window\" in Edit > Preferences."));
}

void TMainForm::FileMenuClick()
{
  // Save follows the active window as it was the last time the File menu opened; with
  // "Keep Save in step with the active window" on, the window's state changes set it too.
  TEditorWin* editor = ActiveEditor();
  if (!editor)
    FileSaveAction->setEnabled(false);
  else if (NamedAsAKind(editor))
    FileSaveAction->setEnabled(editor->Modified);
  // Revert to Backup... needs an editor window whose file has a backup.
  std::error_code ec;
  FileRevertAction->setEnabled(
      OfAKind(editor) && !editor->FileName.empty() &&
      std::filesystem::is_regular_file(std::filesystem::u8path(TFileGuard::BackupPath(editor->FileName)), ec));
}

// ---- the bulk commands

void TMainForm::UpdateExchangeActions()
{
  const bool active = ActiveEditor() != nullptr;
  for (QAction* a :
       {FileExportAction, FileImportAction, FileExportChangesAction, FileApplyPatchAction, FileCompareAction})
    a->setEnabled(active);
}

void TMainForm::FileExportActionExecute()
{
  if (TEditorWin* editor = ActiveEditor())
    Guarded([editor] { ExchangeCommands::Export(*editor); });
}

void TMainForm::FileImportActionExecute()
{
  if (TEditorWin* editor = ActiveEditor())
    Guarded([editor] { ExchangeCommands::Import(*editor); });
}

void TMainForm::FileExportChangesActionExecute()
{
  if (TEditorWin* editor = ActiveEditor())
    Guarded([editor] { ExchangeCommands::ExportChanges(*editor); });
}

void TMainForm::FileApplyPatchActionExecute()
{
  if (TEditorWin* editor = ActiveEditor())
    Guarded([editor] { ExchangeCommands::ApplyPatch(*editor); });
}

void TMainForm::FileCompareActionExecute()
{
  if (TEditorWin* editor = ActiveEditor())
    Guarded([this, editor] { ExchangeCommands::CompareWith(*editor, this); });
}

void TMainForm::FileMergeActionExecute()
{
  TMergeForm* form = findChild<TMergeForm*>();
  if (!form)
    form = new TMergeForm(*this, this);
  form->show();
  form->raise();
  form->activateWindow();
}

// ---- recent files

void TMainForm::UpdateRecentMenu()
{
  for (int i = 0; i < recentActions_.size(); ++i) {
    QAction* entry = recentActions_[i];
    const bool used = i < MRU.Items().size();
    entry->setText(used ? MRU.Caption(i) : QString());
    // The caption may shorten the path; its tool tip and status tip show it whole.
    entry->setStatusTip(used ? MRU.Items()[i] : QString());
    entry->setToolTip(used ? MRU.Items()[i] : QString());
    entry->setVisible(used);
  }
  MenuItemRecent->setEnabled(!MRU.IsEmpty());
  MenuItemRecent->menuAction()->setEnabled(!MRU.IsEmpty());
}

// ---- Window commands

void TMainForm::UpdateWindowActions()
{
  const bool any = !MdiArea->subWindowList().isEmpty();
  for (QAction* a : {WindowCascade1, WindowTileHorizontal1, WindowTileVertical1, WindowArrangeAll1, WindowMinimizeAll1})
    a->setEnabled(any);
  FileClose1->setEnabled(MdiArea->currentSubWindow() != nullptr);
}

void TMainForm::UpdateWindowList()
{
  qDeleteAll(windowListActions_);
  windowListActions_.clear();
  const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
  windowListSeparator_->setVisible(!children.isEmpty());
  for (int i = 0; i < children.size(); ++i) {
    QMdiSubWindow* child = children[i];
    QString title = (child->widget() ? child->widget()->windowTitle() : child->windowTitle()).replace("&", "&&");
    // A window with unsaved changes is marked, its caption left as it is.
    if (const TEditorWin* editor = EditorOf(child); editor && editor->Modified)
      title += " *";
    const QString number = i < 9 ? "&" + QString::number(i + 1) : QString::number(i + 1);
    QAction* entry = MenuWindow->addAction(number + " " + title);
    entry->setCheckable(true);
    entry->setChecked(child == MdiArea->currentSubWindow());
    connect(entry, &QAction::triggered, this,
            [this, child = QPointer<QMdiSubWindow>(child)] { ActivateEditor(child); });
    connect(entry, &QAction::triggered, StatusBar, &QStatusBar::clearMessage);
    windowListActions_.append(entry);
  }
}

QList<QMdiSubWindow*> TMainForm::TileableWindows() const
{
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* child : MdiArea->subWindowList())
    if (child->isVisible() && !child->isMinimized())
      windows.append(child);
  return windows;
}

// Lays the shown editor windows over each other from the top left, each one a title bar's
// height lower and further right than the one behind it, so every title bar stays in view.
// The window on top stays on top. Windows that do not fit in half the area's height start
// again at the top left.
void TMainForm::Cascade()
{
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* child : MdiArea->subWindowList(QMdiArea::StackingOrder))
    if (child->isVisible() && !child->isMinimized())
      windows.append(child);
  if (windows.isEmpty())
    return;
  for (QMdiSubWindow* child : windows)
    child->showNormal();
  const QRect area = MdiArea->viewport()->rect();
  const QWidget* inner = windows.first()->widget();
  const int step = std::max(1, inner ? inner->y() : windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  const int steps = std::min<int>(windows.size(), area.height() / 2 / step + 1);
  const QSize size(area.width() - (steps - 1) * step, area.height() - (steps - 1) * step);
  for (int i = 0; i < windows.size(); ++i) {
    const int offset = (i % steps) * step;
    windows[i]->setGeometry(QRect(QPoint(offset, offset), size));
    windows[i]->raise();
  }
}

void TMainForm::TileHorizontally() { Tile(Qt::Vertical); }

void TMainForm::TileVertically() { Tile(Qt::Horizontal); }

// Gives each shown editor window an equal share of the MDI area, stacked along `direction`.
void TMainForm::Tile(Qt::Orientation direction)
{
  const QList<QMdiSubWindow*> windows = TileableWindows();
  const QRect area = MdiArea->viewport()->rect();
  const int n = windows.size();
  const int length = direction == Qt::Vertical ? area.height() : area.width();
  for (int i = 0; i < n; ++i) {
    windows[i]->showNormal();
    const int from = length * i / n;
    const int to = length * (i + 1) / n;
    // A share smaller than the window can be overlaps the next one, so the values stay readable.
    QRect share =
        direction == Qt::Vertical ? QRect(0, from, area.width(), to - from) : QRect(from, 0, to - from, area.height());
    share.setSize(share.size().expandedTo(windows[i]->minimumSizeHint()));
    windows[i]->setGeometry(share);
  }
}

void TMainForm::ArrangeIcons()
{
  // Minimised windows line up along the bottom edge, left to right, in further rows above.
  const QRect area = MdiArea->viewport()->rect();
  int x = 0;
  int y = area.bottom() + 1;
  int rowHeight = 0;
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    if (!child->isMinimized())
      continue;
    const QSize size = child->size();
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y -= rowHeight;
      rowHeight = 0;
    }
    if (rowHeight == 0)
      rowHeight = size.height();
    child->move(x, y - rowHeight);
    x += size.width();
  }
}

void TMainForm::MinimizeAll()
{
  for (QMdiSubWindow* child : MdiArea->subWindowList())
    child->showMinimized();
}

// ---- Preferences

void TMainForm::EditPreferencesActionExecute()
{
  // The open files' text stays in the code page it was read in: it changes only with none open.
  const bool filesOpen = !MdiArea->subWindowList().isEmpty();
  TPreferencesForm form(Preferences, this, filesOpen);
  if (form.exec() != QDialog::Accepted)
    return;
  const int codePage = Preferences.GameCodePage;
  Preferences = form.Chosen();
  // At once, in every open window.
  if (Preferences.Theme != Theme::Applied())
    Theme::Apply(Preferences.Theme);
  if (filesOpen)
    Preferences.GameCodePage = codePage;
  else
    TCodePage::SetGame(Preferences.GameCodePage);
  std::unique_ptr<QSettings> reg = OpenSettings();
  Preferences.Save(*reg);
  reg->sync();
  UpdateModifiedState();
}

// ---- Help

void TMainForm::VisitWebSiteActionExecute() { QDesktopServices::openUrl(QUrl(QStringLiteral(VELKORA_WEBSITE_URL))); }

void TMainForm::VisitForumsActionExecute()
{
  const QUrl site(QStringLiteral(VELKORA_WEBSITE_URL));
  QDesktopServices::openUrl(site.resolved(QUrl(QStringLiteral("/modules.php?name=Forums"))));
}

void TMainForm::HelpAboutActionExecute()
{
  if (!HtmlForm)
    return;
  HtmlForm->resize(HtmlForm->width(), 170);
  HtmlForm->resize(300, HtmlForm->height());
  HtmlForm->VersionText = VersionText;
  HtmlForm->SetHtml(tr("About Velkora"), tr(AboutHtml));
  HtmlForm->ShowModal();
}
