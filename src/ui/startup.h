#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tolvane {

class MainWindow;

// The start-up after the window is made hidden: place it on the primary
// screen, run its created event (tooltips, the announcement check, which may
// end the program) and only then show it.
void StartWindow(MainWindow& window);

// Where the top-left of a window's frame of frameSize goes on a screen's
// available area: centred, but never left of or above the area, so the
// title bar can always be grabbed even when the window is taller or wider
// than the screen (a fixed-size window at scale 1.5 on 1366 x 768).
// WindowPlace({100, 100}, {0, 0, 300, 200}) == QPoint(100, 50)
// WindowPlace({574, 590}, {0, 0, 911, 482}) == QPoint(168, 0)
[[nodiscard]] QPoint WindowPlace(QSize frameSize, QRect available);

// The size a window of size, framed by frameExtra more, opens at on a
// screen's available area: as it is where it fits, else as large as fits,
// but never below smallest.
// FittedSize({568, 530}, {8, 60}, {0, 0, 911, 482}, {568, 422}) == QSize(568, 422)
[[nodiscard]] QSize FittedSize(QSize size, QSize frameExtra, QRect available, QSize smallest);

}  // namespace tolvane
