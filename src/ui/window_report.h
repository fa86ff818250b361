#pragma once

namespace tolvane {

class MainWindow;

// For tests of the installed program, which no test can reach inside:
// when the environment variable TOLVANE_WINDOW_REPORT names a file, once
// the event loop runs and the window has ended the listing a folder named
// on the command line started, the program writes there in UTF-8 what the window
// shows ("title=", "visible=", "directory=" for DirectoryBox, one "row="
// per name in the list's first column), saves a picture of the window
// beside it (the same name with ".png" added) and ends with exit code 0.
// Without the variable nothing happens.
void ReportWindowWhenAsked(MainWindow& window);

}  // namespace tolvane
