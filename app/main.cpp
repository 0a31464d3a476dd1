/*
 * Checks that a display is reachable, builds the model and the Qt platform, lets startup fill the
 * model from the program's folder and the screen size in twips, then shows the main window and
 * runs the event loop. Model and platform are declared before the window, so they outlive it.
 */
#include "files/language.h"
#include "setup/core/startup.h"
#include "model/model.h"
#include "model/settingslist.h"
#include "platform/qt/qtplatform.h"
#include "ui/common/keyboardrules.h"
#include "ui/common/twips.h"
#include "setup/qt/mainwindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    const char *qpa = std::getenv("QT_QPA_PLATFORM");
    // Qt ends the process itself when it finds no display, so this test must come before
    // QApplication. A non-empty QT_QPA_PLATFORM, such as "offscreen", passes without one.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(qpa && *qpa)) {
        std::fprintf(stderr,
                     "marlune: no display found. Run it on a desktop session, or under a virtual\n"
                     "display with:  xvfb-run -a %s\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    marlune::installKeyboardRules();
    auto model = std::make_unique<marlune::Model>();
    marlune::QtPlatform platform;

    float screenWidth = 0, screenHeight = 0;
    marlune::screenTwips(screenWidth, screenHeight);
    marlune::startup(*model, platform, marlune::pathBytes(QCoreApplication::applicationDirPath()), screenWidth,
                     screenHeight);
    // Qt's own buttons and dialogs speak the program's language.
    marlune::applyQtLanguage(marlune::languageDigit(*model));

    marlune::MainWindow window(*model, platform);
    window.show();
    // Exit writes the settings file when the run changed it.
    return app.exec();
}
