// The combination-lines window: opened by the dispatcher on a small organ
// body, paged, edited through the real line editor, stored by OK; the
// coupler-line window run from it.

#include "combinations/qt/ctuwindow.h"
#include "combinations/qt/lineeditorwindow.h"
#include "mainwindowfixture.h"
#include "model/cells.h"
#include "setup/core/windowcode.h"
#include "setup/qt/mainwindowparts.h"
#include "support/keydrive.h"
#include "support/keytexts.h"
#include "support/modaldrive.h"
#include "support/recordingplatform.h"
#include "ui/common/numberpair.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace marlune;
using namespace marlune::testing;

namespace {

using Words = std::array<Cell, kLineWords>;

Words line(int kbd, int fk, int lk, int fo, int stop, int kind = LineOrdinary)
{
    Words w{};
    w[linectu::Keyboard] = static_cast<Cell>(kbd);
    w[linectu::FirstKey] = static_cast<Cell>(fk);
    w[linectu::LastKey] = static_cast<Cell>(lk);
    w[linectu::FirstOutput] = static_cast<Cell>(fo);
    w[linectu::StopsFirst] = static_cast<Cell>(stop);
    w[linectu::Kind] = static_cast<Cell>(kind);
    return w;
}

// Group 1: 30 lines of the first manual, line n on keys n..n+7 with stop
// n mod 10 + 1; group 2: two lines of the pedalboard. Stop 5 couples the
// pedalboard to the first manual at 8'.
void addLines(Model &m)
{
    std::vector<std::vector<Words>> groups(2);
    for (int n = 1; n <= 30; ++n)
        groups[0].push_back(line(1, n, n + 7, n, n % 10 + 1));
    groups[1].push_back(line(2, 1, 4, 1, 2));
    groups[1].push_back(line(2, 1, 4, 1, 3));
    auto &g = m.grptab[0];
    int i = 1;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        g[grprecBase(static_cast<int>(k) + 1) + grprec::Outputs] = 61;
        g[grprecBase(static_cast<int>(k) + 1) + grprec::Lines] = static_cast<Cell>(groups[k].size());
        for (const Words &w : groups[k]) {
            std::copy(w.begin(), w.end(), m.ctutab[0].begin() + i);
            i += kLineWords;
        }
    }
    m.grpname[0][0] = nameSlotPrefix('g', 1) + "Great";
    m.grpname[0][1] = nameSlotPrefix('g', 2) + "Pedal";
    m.regname[4] = nameSlotPrefix('r', 5) + " Ped  8  I";
}

Words storedLine(const Model &m, int n) { return lineAt(m.ctutab[0], n); }

void whenLinesShown(std::function<void(CtuWindow &)> act) { whenShown<CtuWindow>(std::move(act)); }

QString label3(CtuWindow &w, int r) { return w.numberLabel(r)->isVisible() ? w.numberLabel(r)->text() : QString(); }

int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// The contrast of two colours as screen-reading guidelines measure it,
// 1 (the same) to 21 (black on white).
double contrast(QRgb a, QRgb b)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the pixels of two grabs of one widget that differ at least
// as much as text of low contrast from its background.
double changedShare(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.isNull())
        return 0;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += contrast(before.pixel(x, y), after.pixel(x, y)) >= 2.0;
    return double(changed) / (before.width() * before.height());
}

// The recording platform that also tells the test when the hourglass
// comes and goes.
struct WatchingPlatform : RecordingPlatform {
    std::function<void(bool)> onBusy;
    void setBusy(bool b) override
    {
        RecordingPlatform::setBusy(b);
        if (onBusy)
            onBusy(b);
    }
};

// Counts the paint events the coupler-line window receives.
struct CouplerPaints : QObject {
    int count = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && qobject_cast<CouplerLineWindow *>(o))
            ++count;
        return false;
    }
};

void doubleClickRow(CtuWindow &w, int r)
{
    QLabel *l = w.numberLabel(r);
    QVERIFY(l->isVisible());
    QTest::mouseDClick(l, Qt::LeftButton, {}, l->rect().center());
}

} // namespace

class CtuWindowTest : public QObject, private MainWindowRigFor<WatchingPlatform> {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(start([](Model &model) {
            smallProjectWithKeyTexts(model);
            addLines(model);
        }));
        m->modnum = 0;
    }
    void cleanup() { stop(); }

    void opensFromTheDispatcherListsAndPages()
    {
        w->tick();
        QVERIFY(w->menuAction(MenuItem::CombinationLines)->isEnabled());
        QVERIFY(w->stripButtonWidget(StripId::CombinationLines)->isEnabled());
        m->xchgblk[xchg::Command] = linecmd::Applied; // the dispatcher clears it
        bool ran = false;
        whenLinesShown([&](CtuWindow &c) {
            ran = true;
            QCOMPARE(c.windowTitle(), QStringLiteral(" Tavon - Marlune V2.2 - COMCTU -  ORGAN.PRF"));
            QVERIFY(!p->busy);
            QCOMPARE(c.statusLine()->text(),
                     QStringLiteral("COMSEL 1   --    ( g1   Great )    --       ( 32 / 768)"));
            QCOMPARE(label3(c, 0), QStringLiteral("1"));
            QCOMPARE(label3(c, 23), QStringLiteral("24"));
            QCOMPARE(label3(c, 24), QString()); // the last line is not shown
            QVERIFY(c.pageBar()->isVisible());
            // The chart is drawn: its first bar runs on the first row's line,
            // right of the line-number labels.
            QVERIFY(c.numberLabel(0)->geometry().right() < c.chart()->width() / 4);
            QVERIFY(darkPixels(c.chart()->image()) > 100);

            // The trough moves a page: 23 lines down, then no further.
            c.pageBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCOMPARE(label3(c, 0), QStringLiteral("24"));
            QCOMPARE(label3(c, 6), QStringLiteral("30"));
            QCOMPARE(label3(c, 7), QString());
            QCOMPARE(label3(c, 24), QStringLiteral("31")); // the new-line row
            c.pageBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QCOMPARE(label3(c, 0), QStringLiteral("24"));
            c.pageBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            QCOMPARE(label3(c, 0), QStringLiteral("23"));

            // Another group by typing; a number above the count shows the count.
            typeInto(c.groupPair()->box(), QStringLiteral("9"));
            QCOMPARE(c.groupPair()->box()->text(), QStringLiteral("2"));
            QCOMPARE(c.session().curgrp, 2);
            QCOMPARE(label3(c, 0), QStringLiteral("1"));
            QCOMPARE(label3(c, 1), QStringLiteral("2"));
            QCOMPARE(label3(c, 24), QStringLiteral("3"));
            QVERIFY(!c.pageBar()->isVisible());
            QVERIFY(c.statusLine()->text().startsWith(QStringLiteral("COMSEL 2   --    ( g2   Pedal )")));

            QTest::keyClick(&c, Qt::Key_Escape); // nothing changed: no question
            QVERIFY(!c.isVisible());
        });
        w->menuAction(MenuItem::CombinationLines)->trigger();
        QVERIFY(ran);
        QVERIFY(p->messages.empty());
        QCOMPARE(m->modnum, 0);
        QCOMPARE(m->xchgblk[xchg::Command], linecmd::Reload);
    }

    void aLineEditedInTheLineEditorIsStoredByOk()
    {
        const Words before3 = storedLine(*m, 3);
        p->replies = {MsgResult::Yes}; // the editor's question before it deletes
        whenLinesShown([&](CtuWindow &c) {
            whenShown<LineEditorWindow>([](LineEditorWindow &e) {
                QCOMPARE(e.stopBox(0)->text(), QStringLiteral("3"));
                typeInto(e.stopBox(0), QStringLiteral("9"));
                QTest::mouseClick(e.okButton(), Qt::LeftButton);
            });
            doubleClickRow(c, 1); // line 2
            QCOMPARE(c.session().line(1, 2).stops[0], 9);

            // Line 3 deleted: 29 lines left in the group.
            whenShown<LineEditorWindow>(
                [](LineEditorWindow &e) { QTest::mouseClick(e.deleteButton(), Qt::LeftButton); });
            doubleClickRow(c, 2);
            QCOMPARE(c.session().lineCount(1), 29);
            QTest::mouseClick(c.okButton(), Qt::LeftButton);
            QVERIFY(!c.isVisible());
        });
        w->openwindow(WindowCode::CombinationLines);
        QCOMPARE(m->modnum, kFlagTrue);
        QCOMPARE(storedLine(*m, 2)[linectu::StopsFirst], 9);
        QCOMPARE(storedLine(*m, 2)[linectu::FirstKey], 2);
        QVERIFY(storedLine(*m, 3) != before3);
        QCOMPARE(storedLine(*m, 3)[linectu::FirstKey], 4);
        QCOMPARE(m->grptab[0][grprecBase(1) + grprec::Lines], 29);
        QCOMPARE(m->grptab[0][grprecBase(2) + grprec::Lines], 2);
        QCOMPARE(storedLine(*m, 30)[linectu::Keyboard], 2); // group 2 follows group 1
        // The coupler question came: stop 5 couples, no coupler line exists.
        QCOMPARE(p->messages.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(p->messages[1].text), QStringLiteral("msgsnounion"));
    }

    void fullScreenStretchesTheTopFrameStatusLineAndChart()
    {
        m->cfgset[2] = "2"; // full-screen window mode
        whenLinesShown([&](CtuWindow &c) {
            c.resize(1000, 700); // as the window manager gives it the screen
            QTRY_COMPARE(c.width(), 1000);
            QCOMPARE(child<QWidget>(c, "Frame1")->width(), 1000);
            QCOMPARE(c.statusLine()->width(), 1000);
            QCOMPARE(c.mainFrame()->geometry(), QRect(0, 0, 1000, 700));
            QCOMPARE(c.chart()->geometry().right() + 1, c.pageBar()->x());
            QCOMPARE(c.pageBar()->geometry().right(), 999);
            QCOMPARE(c.chart()->image().width(), c.chart()->width());
            QVERIFY(darkPixels(c.chart()->image()) > 100);
            c.reject();
        });
        w->openwindow(WindowCode::CombinationLines);
    }

    void aCouplerJobPast768LinesIsRefusedAndTheLinesStay()
    {
        // 576 different pedal lines: with their coupler lines the body
        // would hold 30 + 2 * 576 lines.
        std::vector<Words> pedal;
        for (int fo = 1; fo <= 2; ++fo)
            for (int key = 1; key <= 32; ++key)
                for (int stop : {1, 2, 3, 4, 6, 7, 8, 9, 10})
                    pedal.push_back(line(2, key, key, fo, stop));
        m->grptab[0][grprecBase(2) + grprec::Lines] = static_cast<Cell>(pedal.size());
        int i = 1 + 30 * kLineWords;
        for (const Words &l : pedal) {
            std::copy(l.begin(), l.end(), m->ctutab[0].begin() + i);
            i += kLineWords;
        }
        whenLinesShown([&](CtuWindow &c) {
            QVERIFY(c.statusLine()->text().endsWith(QStringLiteral("( 606 / 768)")));
            whenShown<CouplerLineWindow>([](CouplerLineWindow &g) { QTest::keyClick(&g, Qt::Key_Escape); });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline0"), Qt::LeftButton);
            QCOMPARE(p->messages.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(p->messages[0].text), QStringLiteral("msgctufull"));
            QCOMPARE(c.session().lineCount(2), 576);
            QVERIFY(c.statusLine()->text().endsWith(QStringLiteral("( 606 / 768)")));
            QTest::keyClick(&c, Qt::Key_Escape);
        });
        w->openwindow(WindowCode::CombinationLines);
        QCOMPARE(p->messages.size(), std::size_t(1)); // nothing changed: no question at ESC
        QCOMPARE(m->modnum, 0);
    }

    void theNewLineRowAddsALine()
    {
        whenLinesShown([&](CtuWindow &c) {
            typeInto(c.groupPair()->box(), QStringLiteral("2"));
            QCOMPARE(label3(c, 24), QStringLiteral("3"));
            whenShown<LineEditorWindow>([](LineEditorWindow &e) {
                QCOMPARE(LineExchange(e.model().xchgblk).lineNumber(), 3);
                QCOMPARE(LineExchange(e.model().xchgblk).line().keyboard, 0); // a new line
                typeInto(e.keyboardBox(), QStringLiteral("2"));
                typeInto(e.pickerPair(Picker::FirstKey)->box(), QStringLiteral("5"));
                typeInto(e.pickerPair(Picker::LastKey)->box(), QStringLiteral("8"));
                typeInto(e.pickerPair(Picker::FirstOutput)->box(), QStringLiteral("5"));
                typeInto(e.stopBox(0), QStringLiteral("4"));
                QTest::mouseClick(e.okButton(), Qt::LeftButton);
            });
            doubleClickRow(c, 24);
            QCOMPARE(c.session().lineCount(2), 3);
            QCOMPARE(label3(c, 2), QStringLiteral("3"));
            QCOMPARE(label3(c, 24), QStringLiteral("4"));
            QTest::mouseClick(c.okButton(), Qt::LeftButton);
        });
        w->openwindow(WindowCode::CombinationLines);
        QCOMPARE(m->grptab[0][grprecBase(2) + grprec::Lines], 3);
        const Words added = storedLine(*m, 33);
        QCOMPARE(added[linectu::Keyboard], 2);
        QCOMPARE(added[linectu::FirstKey], 5);
        QCOMPARE(added[linectu::LastKey], 8);
        QCOMPARE(added[linectu::FirstOutput], 5);
        QCOMPARE(added[linectu::StopsFirst], 4);
    }

    // The lines walked, paged, added and opened by keys alone.
    void linesAreWalkedAddedAndOpenedByKeys()
    {
        whenLinesShown([&](CtuWindow &c) {
            QVERIFY(tabTo(c.numberLabel(0)));
            QCOMPARE(c.numberLabel(0)->accessibleName(), QStringLiteral("COMBP 1"));
            // Page Down to the last row shown, then one line further: the
            // chart pages and the focus stays on its row.
            press(Qt::Key_PageDown);
            QCOMPARE(QApplication::focusWidget(), c.numberLabel(23));
            press(Qt::Key_Down);
            QCOMPARE(label3(c, 23), QStringLiteral("25"));
            QCOMPARE(QApplication::focusWidget(), c.numberLabel(23));
            QCOMPARE(c.numberLabel(23)->accessibleName(), QStringLiteral("COMBP 25"));
            press(Qt::Key_PageUp);
            press(Qt::Key_Up);
            QCOMPARE(label3(c, 0), QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), c.numberLabel(0));

            // Group 2: its two lines, then the new-line row.
            QVERIFY(tabTo(c.groupPair()->box()));
            press(Qt::Key_2);
            QCOMPARE(c.session().curgrp, 2);
            QVERIFY(tabTo(c.numberLabel(0)));
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), c.numberLabel(24));
            QCOMPARE(c.numberLabel(24)->accessibleName(), QStringLiteral("COMBP 3"));
            whenShown<LineEditorWindow>([](LineEditorWindow &e) {
                QCOMPARE(LineExchange(e.model().xchgblk).lineNumber(), 3);
                typeInto(e.keyboardBox(), QStringLiteral("2"));
                typeInto(e.pickerPair(Picker::FirstKey)->box(), QStringLiteral("5"));
                typeInto(e.pickerPair(Picker::LastKey)->box(), QStringLiteral("8"));
                typeInto(e.pickerPair(Picker::FirstOutput)->box(), QStringLiteral("5"));
                typeInto(e.stopBox(0), QStringLiteral("4"));
                e.okButton()->setFocus();
                press(Qt::Key_Space);
            });
            press(Qt::Key_Return); // as the double-click on the row
            QCOMPARE(c.session().lineCount(2), 3);
            QCOMPARE(label3(c, 24), QStringLiteral("4"));
            QCOMPARE(c.focusWidget(), c.numberLabel(24));

            // Space opens the line above: the new line 3.
            press(Qt::Key_Up);
            QCOMPARE(QApplication::focusWidget(), c.numberLabel(2));
            int opened = 0;
            whenShown<LineEditorWindow>([&opened](LineEditorWindow &e) {
                opened = LineExchange(e.model().xchgblk).lineNumber();
                e.reject();
            });
            press(Qt::Key_Space);
            QCOMPARE(opened, 3);
            QVERIFY(tabTo(c.okButton()));
            press(Qt::Key_Space);
            QVERIFY(!c.isVisible());
        });
        w->openwindow(WindowCode::CombinationLines);
        QCOMPARE(m->grptab[0][grprecBase(2) + grprec::Lines], 3);
        const Words added = storedLine(*m, 33);
        QCOMPARE(added[linectu::Keyboard], 2);
        QCOMPARE(added[linectu::FirstKey], 5);
        QCOMPARE(added[linectu::StopsFirst], 4);
    }

    void escAfterAChangeAsksAndCancelKeepsTheWindow()
    {
        const Ctutab stored = m->ctutab[0];
        p->replies = {MsgResult::Yes, MsgResult::Cancel, MsgResult::Ok};
        whenLinesShown([&](CtuWindow &c) {
            whenShown<LineEditorWindow>(
                [](LineEditorWindow &e) { QTest::mouseClick(e.deleteButton(), Qt::LeftButton); });
            doubleClickRow(c, 0);
            QTest::mouseClick(c.escButton(), Qt::LeftButton);
            QVERIFY(c.isVisible()); // Cancel: the window and its lines stay
            QCOMPARE(c.session().lineCount(1), 29);
            QCOMPARE(p->messages.size(), std::size_t(2));
            QCOMPARE(QString::fromStdString(p->messages[1].text), QStringLiteral("msgannull"));
            QTest::keyClick(&c, Qt::Key_Escape);
            QVERIFY(!c.isVisible());
        });
        w->openwindow(WindowCode::CombinationLines);
        QCOMPARE(p->messages.size(), std::size_t(3));
        QVERIFY(m->ctutab[0] == stored);
        QCOMPARE(m->modnum, 0);
        QCOMPARE(m->grptab[0][grprecBase(1) + grprec::Lines], 30);
    }

    void theCouplerWindowStandsTitledAndPaintedWhileItWorks()
    {
        CouplerPaints paints;
        qApp->installEventFilter(&paints);
        int jobs = 0, paintsBefore = 0, darkBefore = 0;
        QString titleBefore, jobBefore;
        p->onBusy = [&](bool busy) {
            auto *g = qobject_cast<CouplerLineWindow *>(QApplication::activeModalWidget());
            if (!busy || !g || !g->isVisible())
                return;
            ++jobs;
            titleBefore = g->windowTitle();
            jobBefore = child<QLabel>(*g, "Label1")->text();
            paintsBefore = paints.count;
            darkBefore = darkPixels(g->grab().toImage());
        };
        whenLinesShown([&](CtuWindow &c) {
            // The mouse moves over the window at once: the result is taken
            // over as soon as the job has run.
            whenShown<CouplerLineWindow>([](CouplerLineWindow &g) { QTest::mouseMove(&g, g.rect().center()); });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline0"), Qt::LeftButton);
            QCOMPARE(c.session().lineCount(2), 4);
            QVERIFY(!p->busy);
            QTest::keyClick(&c, Qt::Key_Escape);
        });
        w->openwindow(WindowCode::CombinationLines);
        qApp->removeEventFilter(&paints);
        p->onBusy = nullptr;
        // The hourglass came while the window stood on the screen, painted
        // with its title and what it does.
        QCOMPARE(jobs, 1);
        QCOMPARE(titleBefore, QStringLiteral("LICTU"));
        QCOMPARE(jobBefore, QStringLiteral("COMLINE"));
        QVERIFY(paintsBefore > 0);
        QVERIFY(darkBefore > 100);
    }

    // The line number with the focus shows as plainly as a chosen row of a
    // list: nearly every pixel of it turns over, and back when it is left.
    void theFocusedLineNumberIsMarkedPlainly()
    {
        whenLinesShown([&](CtuWindow &c) {
            RowLabel *row = c.numberLabel(1);
            QVERIFY(row->isVisible());
            c.groupPair()->box()->setFocus();
            const QImage plain = row->grab().toImage();
            QVERIFY(tabTo(row));
            const QImage marked = row->grab().toImage();
            QVERIFY2(changedShare(plain, marked) >= 0.8, qPrintable(QString::number(changedShare(plain, marked))));
            press(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), c.numberLabel(2));
            QCOMPARE(changedShare(plain, row->grab().toImage()), 0.0);
            QTest::keyClick(&c, Qt::Key_Escape);
        });
        w->openwindow(WindowCode::CombinationLines);
    }

    // Without a mouse: the window holds the keyboard, says which key goes
    // back, and Return takes the result over as the mouse does.
    void theCouplerWindowTakesTheKeyboardAndReturnTakesTheResultOver()
    {
        whenLinesShown([&](CtuWindow &c) {
            whenShown<CouplerLineWindow>([](CouplerLineWindow &g) {
                QTRY_VERIFY(g.jobDone());
                QApplication::setActiveWindow(&g);
                QCOMPARE(QApplication::focusWidget(), &g);
                QCOMPARE(g.windowTitle(), QStringLiteral("LICTU"));
                QCOMPARE(g.accessibleDescription(), QStringLiteral("LICTUKEY"));
                press(Qt::Key_Return);
                QVERIFY(!g.isVisible());
            });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline0"), Qt::LeftButton);
            QCOMPARE(c.session().lineCount(2), 4);
            QCOMPARE(c.session().line(2, 2).kind, int(LineCoupler));
            QTest::keyClick(&c, Qt::Key_Escape);
        });
        w->openwindow(WindowCode::CombinationLines);
    }

    void theCouplerWindowKeepsItsResultOnEscAndDropsItOnTheCloseBox()
    {
        whenLinesShown([&](CtuWindow &c) {
            typeInto(c.groupPair()->box(), QStringLiteral("2"));
            QCOMPARE(c.session().curgrp, 2);
            // Generate, left with Esc: the pedal lines get their coupler lines.
            whenShown<CouplerLineWindow>([](CouplerLineWindow &g) {
                QCOMPARE(g.windowTitle(), QStringLiteral("LICTU"));
                QTRY_VERIFY(g.jobDone());
                QTest::keyClick(&g, Qt::Key_Escape);
                QVERIFY(!g.isVisible());
            });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline0"), Qt::LeftButton);
            QCOMPARE(c.session().lineCount(2), 4);
            QCOMPARE(c.session().line(2, 2).kind, int(LineCoupler));
            QCOMPARE(c.session().line(2, 2).keyboard, 1);
            QCOMPARE(c.session().line(2, 2).stops[1], 5);
            QCOMPARE(label3(c, 3), QStringLiteral("4"));
            QCOMPARE(m->xchgblk[xchg::Command], linecmd::Reload);

            // Remove, closed by the close box: nothing is taken over.
            whenShown<CouplerLineWindow>([](CouplerLineWindow &g) { g.close(); });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline1"), Qt::LeftButton);
            QCOMPARE(c.session().lineCount(2), 4);

            // Remove, taken over by the mouse.
            whenShown<CouplerLineWindow>(
                [](CouplerLineWindow &g) { QTest::mouseMove(&g, g.rect().center()); });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline1"), Qt::LeftButton);
            QCOMPARE(c.session().lineCount(2), 2);

            whenShown<CouplerLineWindow>([](CouplerLineWindow &g) { QTest::keyClick(&g, Qt::Key_Escape); });
            QTest::mouseClick(child<QPushButton>(c, "Cmdline0"), Qt::LeftButton);
            QTest::mouseClick(c.okButton(), Qt::LeftButton);
            QVERIFY(!c.isVisible());
        });
        w->openwindow(WindowCode::CombinationLines);
        QVERIFY(p->messages.empty()); // coupler lines exist: no question
        QCOMPARE(m->modnum, kFlagTrue);
        QCOMPARE(m->grptab[0][grprecBase(2) + grprec::Lines], 4);
        QCOMPARE(storedLine(*m, 32)[linectu::Kind], LineCoupler);
    }
};

QTEST_MAIN(CtuWindowTest)
#include "tst_ctuwindow.moc"
