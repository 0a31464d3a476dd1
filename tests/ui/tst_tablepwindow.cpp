// What a screen reader hears of the table P window: its column headings as
// words and each cell by its stop, its column and its mark, in the shipped
// English language, read through Qt's accessibility interfaces.

#include "combinations/qt/tablepwindow.h"
#include "files/language.h"
#include "files/settings.h"
#include "model/cells.h"
#include "model/project.h"
#include "support/recordingplatform.h"
#include "ui/common/textgrid.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace marlune;

namespace {

// Three stops (the second named, the third not), three fixed-combination
// sets, four ripieni, a crescendo, the automatic pedal with four keyboards
// and ten cancellers, in English.
std::unique_ptr<Model> englishProject(Platform &p)
{
    auto m = std::make_unique<Model>();
    m->cfgdir = m->lingdir = MARLUNE_LANG_DIR;
    initsettings(*m, SettingsReset::Everything);
    m->cfgset[static_cast<std::size_t>(SettingElement::LanguageDigit)] = "1";
    loadling(*m, p);
    initproject(*m, ProjectReset::Everything);
    m->prffile = "ORGAN.PRF";
    m->ncorg = 1;
    m->sysmode = 2;
    m->cfgset[static_cast<std::size_t>(SettingElement::WindowMode)] = "3";
    m->regtab[reg::Count] = 3;
    m->tasttab[tast::Count] = 4;
    for (int k = 1; k <= 4; ++k)
        m->tasttab[tastrecBase(k) + tastrec::ParallelGroup] = 0;
    m->funztab[FxFixedCombinations][fx::Count] = 3;
    m->funztab[FxRipieni][fx::Count] = 4;
    m->funztab[FxCrescendo][fx::Count] = 12;
    m->funztab[FxAutoPedal][fx::Count] = 1;
    m->funztab[FxCancellers][fx::Count] = 10;
    m->regname[1] = nameSlotPrefix('r', 2) + "Trompette 8'";
    m->tabprows = inittabprows(*m);
    return m;
}

QAccessibleTableInterface *tableOf(TextGrid *grid)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(grid);
    return iface ? iface->tableInterface() : nullptr;
}

// The accessible cell of a body cell, in grid coordinates (from 1, 1).
QAccessibleInterface *cellOf(QAccessibleTableInterface *table, int row, int column)
{
    return table->cellAt(row - 1, column - 1);
}

} // namespace

class TestTablePWindow : public QObject {
    Q_OBJECT
private slots:
    // Each heading says the function and which of its cells the column is;
    // the narrow columns between the functions say nothing.
    void headingsSayWhatTheColumnIs()
    {
        RecordingPlatform p;
        auto m = englishProject(p);
        TablePWindow w(*m, p);
        QAccessibleTableInterface *table = tableOf(w.grid());
        QVERIFY(table);
        const struct {
            int column;
            const char *name;
        } cases[] = {
            {4, "Fixed combination 1 MF"},
            {50, "Automatic pedal, Keyboard 3"},
            {62, "Canceller 9"},
            {80, "P number"},
            {61, ""},
        };
        // A screen reader walks the table's children: the corner, then the
        // heading of each column, then the rows.
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w.grid());
        for (const auto &c : cases) {
            QAccessibleInterface *heading = grid->child(c.column);
            QVERIFY(heading);
            QCOMPARE(heading->role(), QAccessible::ColumnHeader);
            // The narrow columns show blanks and say nothing.
            QCOMPARE(heading->text(QAccessible::Name).trimmed(), QString::fromLatin1(c.name));
        }
    }

    // A cell says its stop (with its name when it has one), its column and
    // its mark, and says the new mark once it is typed.
    void cellsSayStopColumnAndMark()
    {
        RecordingPlatform p;
        auto m = englishProject(p);
        TablePWindow w(*m, p);
        w.show();
        QAccessibleTableInterface *table = tableOf(w.grid());
        QVERIFY(table);
        const struct {
            int row, column;
            const char *name;
        } cases[] = {
            {2, 2, "Stop 2 Trompette 8', Fixed combination 1 PP: ."},
            {3, 26, "Stop 3, Ripieno 1: ."},
            {1, 43, "Stop 1, Crescendo: .."},
            {1, 80, "Stop 1, P number: ..."},
            {1, 20, ""}, // a fourth set the organ does not have
        };
        for (const auto &c : cases) {
            QAccessibleInterface *cell = cellOf(table, c.row, c.column);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), QString::fromLatin1(c.name));
        }

        w.grid()->setFocus();
        w.grid()->selectCell(2, 2);
        QTest::keyClick(w.grid(), Qt::Key_A);
        QCOMPARE(cellOf(table, 2, 2)->text(QAccessible::Name), QStringLiteral("Stop 2 Trompette 8', Fixed combination 1 PP: A"));
    }
};

QTEST_MAIN(TestTablePWindow)
#include "tst_tablepwindow.moc"
