#pragma once

class QCoreApplication;

namespace tolvane {

// Loads Qt's own Chinese translation, so that standard buttons and dialogs
// read 确定, 取消, 是, 否 like the rest of the window: first from
// translations/ beside the program (as the Windows program ships it), then
// from where Qt keeps its translations. Returns whether one was loaded; the
// English texts stay without it.
bool InstallStandardTranslation(QCoreApplication& application);

}  // namespace tolvane
