#pragma once

class QWidget;

// Moves the top-level `window` so that its frame is centred on the frame of `over`, the window
// that owns it; leaves it where it is when `over` is null.
void CentreOn(QWidget& window, const QWidget* over);
