// Qt's own texts (the buttons of the file dialogs) in the language of the
// program's texts, from the Qt translations the system has.
#pragma once

namespace z62 {

// Loads the Qt translation of the current language type; English needs none.
void ApplyQtTranslation();

}  // namespace z62
