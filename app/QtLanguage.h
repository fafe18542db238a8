#pragma once

class QCoreApplication;

namespace qtlanguage {

// Qt's own texts (the buttons of message boxes, the file dialogs, the edit boxes'
// menus, the calendar) speak Chinese like the rest of the program: Qt's Chinese
// translation from the system's translations folder, and the Chinese locale.
// Returns false when the translation is not installed; Qt then speaks English.
bool useChinese(QCoreApplication &app);

} // namespace qtlanguage
