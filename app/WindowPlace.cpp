#include "app/WindowPlace.h"

#include <QWidget>

// Centres a window's frame on another's by moving its top-left corner.
void CentreOn(QWidget& window, const QWidget* over)
{
  if (!over)
    return;
  QRect area = window.frameGeometry();
  area.moveCenter(over->frameGeometry().center());
  window.move(area.topLeft());
}
