#include "app/Progress.h"

#include "app/WindowPlace.h"
#include "kinds/KindWindows.h"
#include "ui/GameText.h"
#include "ui_ProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstring>

TProgressForm* ProgressForm = nullptr;

namespace {

// While it lives, the repaint and re-layout requests of every window but one are held back; they
// are posted again when it goes, so those windows repaint once the caller's work lets events
// through. Doing that work while the pop-up waits for its exposure, and again once the caller has
// changed them, would cost a short load more than its reading.
class TOwnRepaintsOnly : public QObject {
public:
  explicit TOwnRepaintsOnly(QWidget* own) : own_(own) { QCoreApplication::instance()->installEventFilter(this); }
  ~TOwnRepaintsOnly() override
  {
    QCoreApplication::instance()->removeEventFilter(this);
    for (const auto& [receiver, type] : held_)
      if (receiver)
        QCoreApplication::postEvent(receiver, new QEvent(type), Qt::LowEventPriority);
  }
  TOwnRepaintsOnly(const TOwnRepaintsOnly&) = delete;
  TOwnRepaintsOnly& operator=(const TOwnRepaintsOnly&) = delete;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override
  {
    const QEvent::Type type = event->type();
    if ((type != QEvent::UpdateRequest && type != QEvent::LayoutRequest) || receiver == own_ ||
        receiver == own_->windowHandle())
      return false;
    const auto request = std::make_pair(QPointer<QObject>(receiver), type);
    if (!held_.contains(request))
      held_.append(request);
    return true;
  }

private:
  QWidget* own_;
  QList<std::pair<QPointer<QObject>, QEvent::Type>> held_;
};

// Statuses and titles come tens of thousands of times in a load, most of them a record's name
// of 8 to 32 bytes: these copy and compare such texts with a few word moves instead of a call
// into the C library, which cost more than all the rest of a status.
void CopyText(char* to, const char* from, size_t count)
{
  if (count >= 8 && count <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count > 16 && count <= 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else {
    std::memcpy(to, from, count);
  }
}

bool SameText(const std::string& a, const std::string& b)
{
  const size_t count = a.size();
  if (count != b.size())
    return false;
  if (count < 8 || count > 16)
    return a == b;
  uint64_t x[2], y[2];
  std::memcpy(&x[0], a.data(), 8);
  std::memcpy(&x[1], a.data() + count - 8, 8);
  std::memcpy(&y[0], b.data(), 8);
  std::memcpy(&y[1], b.data() + count - 8, 8);
  return x[0] == y[0] && x[1] == y[1];
}

}  // namespace

const char* const TProgressForm::Patterns[3] = {
    "*",
    "-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-",
    "***********************************",
};

TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui_(new Ui::ProgressForm)
{
  ui_->setupUi(this);
  Label = ui_->Label;
  DisplayLabel = ui_->DisplayLabel;
  setFixedSize(180, 38);
  // The pop-up only tells what is going on: showing it leaves the active window and its focus
  // where they are (taking them would repaint the main window twice per use, and could leave no
  // window active once the pop-up is hidden).
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

TProgressForm::~TProgressForm() { delete ui_; }

void TProgressForm::Show()
{
  // A Show just after a Hide goes on with the same operation and its clock; so does a Show within
  // the operation (one user of the pop-up calling another).
  const bool goesOn = wanted_ || (hidden_.isValid() && hidden_.elapsed() < SameOperationWithin && operation_.isValid());
  if (!goesOn)
    operation_.start();
  wanted_ = true;
  unchecked_ = 0;
  lastUpdate_.invalidate();
  updatedSinceShow_ = false;
  // Without a delay the pop-up comes now, and its first status updates it; otherwise the first
  // status after the delay brings it.
  if (ShowDelay <= 0 && !onScreen_)
    ComeOnScreen();
}

void TProgressForm::ComeOnScreen()
{
  CentreOn(*this, parentWidget());
  onScreen_ = true;
  lastMainRepaint_.start();  // the main window is as drawn as it was
  show();
  // A new window paints only once the window system has exposed it, and the caller's long work
  // processes no events: the next update waits for the exposure (WaitForExposure), so that the
  // pop-up appears showing the latest status rather than what it showed last time.
}

bool TProgressForm::WaitForExposure()
{
  // A pop-up still on screen (one caller showing it again within another's work) needs no waiting.
  const auto exposed = [this] { return windowHandle() && windowHandle()->isExposed() && testAttribute(Qt::WA_Mapped); };
  if (exposed())
    return false;
  // Briefly, user input stays queued, and the other windows' repaints wait for the caller's work.
  TOwnRepaintsOnly deferOthers(this);
  QElapsedTimer waited;
  waited.start();
  do
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  while (!exposed() && waited.elapsed() < 200);
  return true;
}

void TProgressForm::SetCaption(const std::string& caption)
{
  // Callers set the same title again and again (once per record while a tree is built).
  if (SameText(caption, caption_))
    return;
  caption_ = caption;
  setWindowTitle(KindWindows::ShownProgressTitle(caption));
}

void TProgressForm::KeepStatus(const std::string& status, int pattern)
{
  statusPattern_ = pattern;
  // Most statuses are short: copied into a buffer of the form's own, which costs less than
  // assigning a string.
  statusLength_ = status.size();
  if (statusLength_ <= sizeof statusText_)
    CopyText(statusText_, status.data(), statusLength_);
  else
    statusLong_ = status;
  statusPending_ = true;
}

void TProgressForm::SetStatus(const std::string& status)
{
  const int pattern = Phase;
  Phase = Phase == 2 ? 0 : Phase + 1;
  if (!onScreen_) {
    // Off screen a status only steps the animation; the clock is read for every 16th (reading it
    // costs more than the rest of a status), and once the operation has gone on for ShowDelay the
    // pop-up comes with this status.
    if (!wanted_ || (ShowDelay > 0 && (++unchecked_ < 16 || (unchecked_ = 0, operation_.elapsed() < ShowDelay))))
      return;
    KeepStatus(status, pattern);
    ComeOnScreen();
    UpdateLabels();
    return;
  }
  KeepStatus(status, pattern);
  // Setting the labels and painting for every status would dominate long work of many records.
  // The clock is read for every 16th status only.
  if (updatedSinceShow_ && UpdateInterval > 0 && ++unchecked_ < 16)
    return;
  unchecked_ = 0;
  if (Due(lastUpdate_))
    UpdateLabels();
}

void TProgressForm::UpdateLabels()
{
  DisplayLabel->setText(QString::fromLatin1(Patterns[statusPattern_]));
  const char* text = statusLength_ <= sizeof statusText_ ? statusText_ : statusLong_.data();
  // The status is mostly a record's name: game text, shown in the windows' mapping.
  Label->setText(GameText(std::string(text, statusLength_)));
  statusPending_ = false;
  // The exposure of a pop-up just shown paints it with these texts; one on screen is repainted
  // (a hidden one keeps them for the next time it is painted).
  if (isVisible() && !WaitForExposure())
    repaint();
  lastUpdate_.start();
  updatedSinceShow_ = true;
}

void TProgressForm::Hide()
{
  wanted_ = false;
  hidden_.start();
  // Long work processes no events: once the event loop runs again, the handler that did the work
  // has returned, and the next Show starts an operation of its own, however soon it comes.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!wanted_)
          operation_.invalidate();
      },
      Qt::QueuedConnection);
  if (!onScreen_)
    return;
  // The last status is shown before the pop-up goes.
  if (statusPending_)
    UpdateLabels();
  onScreen_ = false;
  hide();
}

void TProgressForm::RepaintMain()
{
  // Keeps the main window drawn during long work, at the labels' pace, while the pop-up is on
  // screen: once the interval since it came, or since the last repaint, has passed. Work too
  // short to show the pop-up leaves it to the event loop, which repaints it once the work is done.
  if (!onScreen_ || !Due(lastMainRepaint_))
    return;
  if (QWidget* main = parentWidget())
    main->repaint();
  lastMainRepaint_.start();
}

bool TProgressForm::Wait(const std::string& what, std::chrono::milliseconds waited, std::chrono::milliseconds limit)
{
  if (!waiting_) {
    // In front of the main window, which takes no input meanwhile; the pop-up stays on top.
    waiting_ = new QProgressDialog(QString::fromStdString(what), tr("Cancel"), 0, 0, parentWidget());
    waiting_->setObjectName("WaitingDialog");
    waiting_->setWindowTitle(tr("Waiting"));
    waiting_->setWindowModality(Qt::ApplicationModal);
    waiting_->setMinimumDuration(0);
    waiting_->setAutoReset(false);
    waiting_->setAutoClose(false);
    waiting_->show();
  }
  if (waiting_->wasCanceled() || waited >= limit)
    return false;
  // The step's time passes with the events going on: the dialog is drawn and Cancel can be pressed.
  QEventLoop step;
  QTimer::singleShot(WaitStep, &step, &QEventLoop::quit);
  connect(waiting_, &QProgressDialog::canceled, &step, &QEventLoop::quit);
  step.exec();
  return !waiting_->wasCanceled();
}

void TProgressForm::EndWaiting()
{
  delete waiting_;
  waiting_ = nullptr;
}

void TProgressForm::keyPressEvent(QKeyEvent* event)
{
  // Escape would close a dialog; the pop-up is closed only by its caller.
  if (event->key() == Qt::Key_Escape)
    event->ignore();
  else
    QDialog::keyPressEvent(event);
}

void TProgressForm::closeEvent(QCloseEvent* event) { event->ignore(); }
