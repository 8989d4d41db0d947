#pragma once
#include <QCheckBox>

#include <functional>

// A check box shown in a grid cell in place of text. OnClick fires after the user
// changed its state; SetChecked from code does not fire it. The box never takes the focus:
// the grid keeps it, and the box shows the focus mark while its row is the grid's current row.
class TElCellCheckBox : public QCheckBox {
  Q_OBJECT
public:
  explicit TElCellCheckBox(QWidget* parent = nullptr);
  void SetBorderWidth(int width);
  bool GetChecked() const { return isChecked(); }
  void SetChecked(bool checked);
  void SetFocusMark(bool shown);
  bool FocusMark() const { return focusMark_; }
  std::function<void(QObject* sender)> OnClick;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool focusMark_ = false;
};
