#pragma once

class QWidget;

namespace tolvane {

// For tests of the installed program, which no test can reach inside:
// when the environment variable TOLVANE_WINDOW_REPORT names a file, once
// the event loop runs, the program writes there in UTF-8 what the window
// shows ("title=", "visible=", "directory=" for DirectoryBox, one "row="
// per name in the list's first column), saves a picture of the window
// beside it (the same name with ".png" added) and ends with exit code 0.
// Without the variable nothing happens.
void ReportWindowWhenAsked(QWidget& window);

}  // namespace tolvane
