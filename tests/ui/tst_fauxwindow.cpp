// The auxiliary-functions window opened from the main window: one value
// changed in each frame, OK, and the model holds them.
#include "editors/qt/fauxwindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/keytexts.h"
#include "support/recordingplatform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

void whenShown(std::function<void(FauxWindow &)> drive)
{
    QTimer::singleShot(0, [drive] {
        auto *w = qobject_cast<FauxWindow *>(QApplication::activeModalWidget());
        QVERIFY(w);
        drive(*w);
        if (w->isVisible()) // a failed check must not leave the window open
            w->reject();
    });
}

void typeInto(QWidget *w, const char *name, const QString &text)
{
    auto *box = w->findChild<QLineEdit *>(QString::fromLatin1(name));
    QVERIFY(box);
    box->selectAll();
    QTest::keyClicks(box, text);
}

// On the box itself: a check box takes clicks only on its box and caption.
void tick(QWidget *dlg, const char *name)
{
    auto *b = dlg->findChild<QCheckBox *>(QString::fromLatin1(name));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

template <class W>
W *child(QWidget *w, const char *name)
{
    auto *c = w->findChild<W *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

} // namespace

class FauxWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Model> m;
    std::unique_ptr<RecordingPlatform> p;
    std::unique_ptr<MainWindow> w;

private slots:
    void init()
    {
        m = std::make_unique<Model>();
        p = std::make_unique<RecordingPlatform>();
        w = std::make_unique<MainWindow>(*m, *p);
        smallProject(*m);
        keysAsTexts(*m);
        registerProgramWindows(*w);
        QVERIFY(openOnProject(*w));
        m->modnum = 0;
    }
    void cleanup()
    {
        w.reset();
        p.reset();
        m.reset();
    }

    void oneValuePerFrameThenOk()
    {
        QVERIFY(w->hooks().windows.has(WindowCode::AuxiliaryFunctions));
        whenShown([](FauxWindow &dlg) {
            QTest::mouseClick(child<QRadioButton>(&dlg, "Option3"), Qt::LeftButton);
            typeInto(&dlg, "Text1", QStringLiteral("20")); // ripieni: 16 at most
            QCOMPARE(child<QLineEdit>(&dlg, "Text1")->text(), QStringLiteral("16"));
            typeInto(&dlg, "Text2", QStringLiteral("12"));
            typeInto(&dlg, "Text4", QStringLiteral("8"));
            tick(&dlg, "Check7");
            typeInto(&dlg, "Text3", QStringLiteral("10"));
            tick(&dlg, "Check11");
            QVERIFY(child<QCheckBox>(&dlg, "Check12")->isEnabled());
            tick(&dlg, "Check16");
            tick(&dlg, "Check6");
            QCOMPARE(child<QCheckBox>(&dlg, "Check6")->text(), QStringLiteral("FUNZUS"));
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AuxiliaryFunctions);
        const auto &F = m->funztab;
        QCOMPARE(int(F[FxFixedCombinations][fx::Count]), 3);
        QCOMPARE(int(F[FxRipieni][fx::Count]), 16);
        QCOMPARE(int(F[FxCrescendo][fx::Count]), 12);
        QCOMPARE(int(F[FxCrescendo][crescendo::LampCount]), 8);
        QCOMPARE(int(F[FxAutoPedal][fx::Count]), 1);
        QCOMPARE(int(F[FxCancellers][fx::Count]), 10);
        QCOMPARE(int(F[FxTransposer][fx::Count]), 1);
        QCOMPARE(int(F[FxRadio][fx::Count]), 1);
        QCOMPARE(int(F[FxMidi][midi::Channels]), 4); // two keyboards
        QCOMPARE(m->modnum, -1);
    }

    void escWritesNothing()
    {
        const Funztab before = m->funztab;
        whenShown([](FauxWindow &dlg) {
            typeInto(&dlg, "Text3", QStringLiteral("5"));
            QTest::mouseClick(dlg.escButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AuxiliaryFunctions);
        QCOMPARE(m->funztab[FxCancellers][fx::Count], before[FxCancellers][fx::Count]);
        QCOMPARE(m->modnum, 0);
    }
};

QTEST_MAIN(FauxWindowTest)
#include "tst_fauxwindow.moc"
