#pragma once

class QCoreApplication;

namespace widgets {

// Makes Qt's own texts Swedish whatever the user's locale, since the whole
// program speaks Swedish: the file dialogs, the text fields' menu and the
// message boxes' buttons. Qt's Swedish catalogue serves, where installed,
// and the program's own completes it.
void InstallSwedishToolkitTexts(QCoreApplication& application);

}  // namespace widgets
