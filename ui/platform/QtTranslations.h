#pragma once

class QCoreApplication;

namespace volnaris::platform {

/** Loads Qt's own Russian texts (dialog buttons, questions) when the system has them. */
void InstallQtTranslations(QCoreApplication& app);

}  // namespace volnaris::platform
