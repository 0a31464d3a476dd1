/*
 * Shows the main window over a fully reset project with a recording platform in place of the real
 * one, and passes once the window is exposed under a title with program name and version.
 */
#include "model/project.h"
#include "platform/core/platform.h"
#include "setup/qt/mainwindow.h"
#include "support/recordingplatform.h"

#include <QtTest>

#include <memory>

using namespace marlune;

class StartupSmoke : public QObject {
    Q_OBJECT
private slots:
    void mainWindowShowsTitlePrefix()
    {
        auto model = std::make_unique<Model>();
        RecordingPlatform platform;
        initproject(*model, ProjectReset::Everything);
        MainWindow w(*model, platform);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral(" Tavon - Marlune V2.2 - ")));
    }
};

QTEST_MAIN(StartupSmoke)
#include "tst_startup_smoke.moc"
