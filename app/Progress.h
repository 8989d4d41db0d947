#pragma once
#include "binfile/Progress.h"

#include <QDialog>
#include <QElapsedTimer>

#include <string>

class QLabel;
class QProgressDialog;

namespace Ui {
class ProgressForm;
}

// The progress pop-up shown during long operations: the phase in its title bar, the item
// at hand in `Label`, and a three-step pattern in `DisplayLabel` that changes on every
// update. Stays on top, cannot be closed by the user, and is centred on its owner, the main window.
//
// As desktop progress dialogs do, the pop-up comes on screen only once an operation has gone on
// for ShowDelay: Show starts the operation's clock, and the first status after the delay shows
// the pop-up with that status. An operation shorter than that never shows it, and its statuses
// only step the animation. An operation shown again just after it was hidden (a save that goes on
// after the block replacement it called) keeps its clock, unless the event loop ran in between
// (the work that hid it has ended). Every status steps the animation; once
// on screen, the labels are set and the window repainted at most once per UpdateInterval, and for
// the last status before Hide; statuses in between only leave their text for the next update. The
// repaints of the main window keep the same pace while the pop-up is on screen; work too short to
// show it leaves the main window to the event loop.
class TProgressForm : public QDialog, public TProgress {
  Q_OBJECT
public:
  // The three animation patterns, in the order they appear.
  static const char* const Patterns[3];
  // Shortest time between two updates of the labels and repaints, in milliseconds (about 30 a second).
  static constexpr qint64 RepaintInterval = 33;
  // How long an operation goes on before the pop-up comes on screen, in milliseconds.
  static constexpr qint64 OnScreenAfter = 500;
  // How soon after Hide a Show goes on with the same operation, in milliseconds.
  static constexpr qint64 SameOperationWithin = 100;

  // `owner` is the main window, which the pop-up is centred on and keeps drawn.
  explicit TProgressForm(QWidget* owner = nullptr);
  ~TProgressForm() override;

  void Show() override;
  void SetCaption(const std::string& caption) override;
  void SetStatus(const std::string& status) override;
  void Hide() override;
  void RepaintMain() override;
  bool OnScreen() const override { return onScreen_; }
  // Waiting for another program (Files::TOpening, a save): a dialog titled "Waiting" in front of
  // the main window tells `what`, with a Cancel button, which gives up at once; the events go on
  // meanwhile, so that it can be pressed. Gives up by itself once `limit` has passed.
  bool Wait(const std::string& what, std::chrono::milliseconds waited, std::chrono::milliseconds limit) override;
  void EndWaiting() override;
  // The dialog while a wait goes on, else null.
  QProgressDialog* WaitingDialog() const { return waiting_; }

  QLabel* Label;
  QLabel* DisplayLabel;
  int Phase = 0;  // animation step; never reset, so the cycle runs on across uses
  // The spacing in use; 0 updates the labels and repaints for every status.
  qint64 UpdateInterval = RepaintInterval;
  // The delay in use; 0 brings the pop-up on screen at Show, and its first status paints it.
  qint64 ShowDelay = OnScreenAfter;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // Puts the latest status and its pattern on the labels and repaints the pop-up.
  void UpdateLabels();
  // Keeps `status` as the latest, with the pattern of the step it took.
  void KeepStatus(const std::string& status, int pattern);
  // Brings the pop-up on screen, centred on its owner; the next update of the labels paints it.
  void ComeOnScreen();
  // Waits (briefly, at most) until a pop-up just shown has been exposed, which paints it; false
  // at once when it already was.
  bool WaitForExposure();
  bool Due(const QElapsedTimer& last) const { return !last.isValid() || last.elapsed() >= UpdateInterval; }

  Ui::ProgressForm* ui_;
  std::string caption_;     // the title as last set
  char statusText_[64];     // the latest status, shown or not, when it fits here
  std::string statusLong_;  // else here
  size_t statusLength_ = 0;
  int statusPattern_ = 0;          // the pattern that goes with it
  bool statusPending_ = false;     // the labels do not show the latest status yet
  int unchecked_ = 0;              // statuses since the clock was last read
  bool wanted_ = false;            // between Show and Hide
  bool onScreen_ = false;          // shown by ComeOnScreen, until Hide
  bool updatedSinceShow_ = false;  // lastUpdate_ is valid (kept apart: it is cheaper to test)
  QElapsedTimer operation_;        // since the operation's Show
  QElapsedTimer hidden_;           // since the last Hide
  QElapsedTimer lastUpdate_;       // invalid until the first update after each Show
  QElapsedTimer lastMainRepaint_;  // since the pop-up came on screen or the last repaint of the main window
  QProgressDialog* waiting_ = nullptr;
};

extern TProgressForm* ProgressForm;
