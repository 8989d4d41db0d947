#pragma once
#include <QDialog>

class QTextBrowser;

namespace Ui {
class HtmlForm;
}

// A resizable tool window that shows one page of HTML under a caption; the About box.
class THtmlForm : public QDialog {
  Q_OBJECT
public:
  // `owner` is the main window, which the window is centred on.
  explicit THtmlForm(QWidget* owner = nullptr);
  ~THtmlForm() override;

  // Sets the caption and shows `html` in HTMLView with every "$VERSION_NUMBER$" replaced
  // by VersionText. Does not show the window.
  void SetHtml(const QString& caption, const QString& html);
  // Shows the window modally, centred on its owner; returns when it is closed.
  virtual int ShowModal();

  QTextBrowser* HTMLView;
  // The main window's version text, which it gives the window before setting a page.
  QString VersionText;

private:
  Ui::HtmlForm* ui_;
};

extern THtmlForm* HtmlForm;
