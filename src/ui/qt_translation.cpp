// Qt's own texts in the current language.
#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "config/texts.h"

namespace z62 {

void ApplyQtTranslation() {
    // Owned by the application, so that it goes when the application goes.
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    QCoreApplication::removeTranslator(translator);
    const char* name = nullptr;
    switch (CurrentLanguageType()) {
        case LanguageType::Simplified: name = "qtbase_zh_CN"; break;
        case LanguageType::Traditional: name = "qtbase_zh_TW"; break;
        case LanguageType::English: return;
    }
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace z62
