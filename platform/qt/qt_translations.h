// Qt's own texts (the message box's "Show Details...", the standard buttons) in Japanese, as the program's are.
#pragma once

// Loads Qt's Japanese translations (Debian's qt6-translations-l10n) into the running application,
// whatever the user's locale, since every other text of the program is Japanese too. False when
// they are not installed: Qt's texts then stay English. Call once, after the QApplication is made.
bool InstallQtTranslations();
