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
// Every status steps the animation, but the labels are set and the window repainted at most
// once per UpdateInterval: always for the first status after Show, and for the last one before
// Hide; statuses in between only leave their text for the next update. The repaints of the main
// window during a long operation keep the same pace, counted from Show.
class TProgressForm : public QDialog, public TProgress {
  Q_OBJECT
public:
  // The three animation patterns, in the order they appear.
  static const char* const Patterns[3];
  // Shortest time between two updates of the labels and repaints, in milliseconds (about 30 a second).
  static constexpr qint64 RepaintInterval = 33;

  // `owner` is the main window, which the pop-up is centred on and keeps drawn.
  explicit TProgressForm(QWidget* owner = nullptr);
  ~TProgressForm() override;

  void Show() override;
  void SetCaption(const std::string& caption) override;
  void SetStatus(const std::string& status) override;
  void Hide() override;
  void RepaintMain() override;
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

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  // Puts the latest status and its pattern on the labels and repaints the pop-up.
  void UpdateLabels();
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
  bool updatedSinceShow_ = false;  // lastUpdate_ is valid (kept apart: it is cheaper to test)
  QElapsedTimer lastUpdate_;       // invalid until the first update after each Show
  QElapsedTimer lastMainRepaint_;  // since Show or the last repaint of the main window
  QProgressDialog* waiting_ = nullptr;
};

extern TProgressForm* ProgressForm;
