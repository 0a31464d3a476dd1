// The auxiliary-functions window opened from the main window: one value
// changed in each frame, OK, and the model holds them.
#include "editors/qt/fauxwindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/keytexts.h"
#include "support/modaldrive.h"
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

void whenShown(std::function<void(FauxWindow &)> act) { testing::whenShown<FauxWindow>(std::move(act)); }

} // namespace

class FauxWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProject(model);
            keysAsTexts(model);
        }));
        m->modnum = 0;
    }
    void cleanup() { stop(); }

    void oneValuePerFrameThenOk()
    {
        whenShown([](FauxWindow &dlg) {
            QTest::mouseClick(child<QRadioButton>(dlg, "Option3"), Qt::LeftButton);
            typeInto(dlg, "Text1", QStringLiteral("20")); // ripieni: 16 at most
            QCOMPARE(child<QLineEdit>(dlg, "Text1")->text(), QStringLiteral("16"));
            typeInto(dlg, "Text2", QStringLiteral("12"));
            typeInto(dlg, "Text4", QStringLiteral("8"));
            tick(dlg, "Check7");
            typeInto(dlg, "Text3", QStringLiteral("10"));
            tick(dlg, "Check11");
            QVERIFY(child<QCheckBox>(dlg, "Check12")->isEnabled());
            tick(dlg, "Check16");
            tick(dlg, "Check6");
            QCOMPARE(child<QCheckBox>(dlg, "Check6")->text(), QStringLiteral("FUNZUS"));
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
            typeInto(dlg, "Text3", QStringLiteral("5"));
            QTest::mouseClick(dlg.escButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AuxiliaryFunctions);
        QCOMPARE(m->funztab[FxCancellers][fx::Count], before[FxCancellers][fx::Count]);
        QCOMPARE(m->modnum, 0);
    }
};

QTEST_MAIN(FauxWindowTest)
#include "tst_fauxwindow.moc"
