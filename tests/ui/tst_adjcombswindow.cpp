// The adjustable-combinations window opened from the main window: a
// particular piston group with three stops is stored and found again.
#include "combinations/qt/adjcombswindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "support/keytexts.h"
#include "ui/common/numberpair.h"
#include "support/modaldrive.h"
#include "support/recordingplatform.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace marlune;
using namespace marlune::testing;

namespace {

void whenShown(std::function<void(AdjCombWindow &)> act) { testing::whenShown<AdjCombWindow>(std::move(act)); }

} // namespace

class AdjCombWindowTest : public QObject, private MainWindowRig {
    Q_OBJECT


private slots:
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProject(model);
            keysAsTexts(model);
            model.funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
        }));
    }
    void cleanup() { stop(); }

    void addsAParticularGroupAndFindsItAgain()
    {
        whenShown([](AdjCombWindow &dlg) {
            typeInto(dlg, "Text3", QStringLiteral("2"));
            typeInto(dlg, "Text4", QStringLiteral("1"));
            auto *stops = dlg.findChild<QListWidget *>(QStringLiteral("List1"));
            QVERIFY(stops && stops->isEnabled());
            for (int row : {1, 2, 4}) {
                doubleClickAsUser(stops, row);
            }
            auto *group = dlg.findChild<QListWidget *>(QStringLiteral("List2"));
            QCOMPARE(group->count(), 3);
            QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        const auto &par = m->funztab[FxParticularCombinations];
        QCOMPARE(int(par[particularcomb::Groups]), 1);
        QCOMPARE(int(par[particularcomb::PistonsPerGroup]), 2);
        QCOMPARE(int(par[particularcomb::HeaderFirst]), 3 + 256 * 2);
        QCOMPARE(m->modnum, -1);

        std::vector<int> found;
        whenShown([&found](AdjCombWindow &dlg) {
            found = dlg.editor().lists[0];
            auto *group = dlg.findChild<QListWidget *>(QStringLiteral("List2"));
            QCOMPARE(group->count(), 3);
            dlg.reject();
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        QCOMPARE(found, (std::vector<int>{2, 3, 5}));
    }

    void escWritesNothing()
    {
        const Funztab before = m->funztab;
        m->modnum = 0;
        whenShown([](AdjCombWindow &dlg) {
            typeInto(dlg, "Text1", QStringLiteral("9"));
            QTest::mouseClick(dlg.escButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::AdjustableCombinations);
        QCOMPARE(m->modnum, 0);
        QCOMPARE(m->funztab[FxGeneralCombinations][generalcomb::Pistons],
                 before[FxGeneralCombinations][generalcomb::Pistons]);
    }

    void noGeneralPistonsDisablesTheParticularFrame()
    {
        whenShown([](AdjCombWindow &dlg) {
            typeInto(dlg, "Text1", QStringLiteral("0"));
            QVERIFY(!dlg.findChild<QLineEdit *>(QStringLiteral("Text2"))->isEnabled());
            QVERIFY(!dlg.findChild<QListWidget *>(QStringLiteral("List1"))->isEnabled());
            QVERIFY(!dlg.findChild<QRadioButton *>(QStringLiteral("Opt2_0"))->isEnabled());
            dlg.reject();
        });
        w->openwindow(WindowCode::AdjustableCombinations);
    }
};

QTEST_MAIN(AdjCombWindowTest)
#include "tst_adjcombswindow.moc"
