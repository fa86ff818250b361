#pragma once

namespace tolvane {

class MainWindow;

// The start-up after the window is made hidden: centre it on the primary
// screen, run its created event (tooltips, the announcement check, which may
// end the program) and only then show it.
void StartWindow(MainWindow& window);

}  // namespace tolvane
