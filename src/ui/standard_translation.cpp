/*
 * Tries two folders in turn with one translator and installs it at the first load that succeeds.
 */
#include "ui/standard_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tolvane {

bool InstallStandardTranslation(QCoreApplication& application) {
  // Owned by the application, because installTranslator takes no ownership and the translator must
  // outlive this call.
  auto* translator = new QTranslator(&application);
  const QString folders[] = {
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
      QLibraryInfo::path(QLibraryInfo::TranslationsPath),
  };
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
  }
  delete translator;
  return false;
}

}  // namespace tolvane
