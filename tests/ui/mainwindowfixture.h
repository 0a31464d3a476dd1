#pragma once
// A small project built in code for the main window tests, and helpers to
// drive the window.

#include "model/cells.h"
#include "model/project.h"
#include "setup/qt/mainwindow.h"
#include "support/installations.h"
#include "support/keytexts.h"
#include "support/listclicks.h"
#include "support/recordingplatform.h"

#include <QListWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace marlune::testing {

// Two contact keyboards (61 and 32 keys), ten push-button stops, one fixed
// combination with lamps, organ body 1 with two output groups (8 and 4
// outputs) and every stop sounding.
//   inputs:          in01 0..92, in02 93..102, in03 103..108
//   console outputs: out03 0..4, out09 (shown as "Combination stops") 5..14
//   organ outputs:   out01 0..11, out02 12..21
inline void smallProject(Model &m)
{
    initproject(m, ProjectReset::Everything);
    loadKindTexts(m);
    m.prjbase = "ORGAN";
    m.prjdir = "/tmp/Organs/";
    m.prffile = "ORGAN.PRF";
    m.numfile = "ORGAN.NUM";
    m.ascfile = "ORGAN.ASC";
    m.ncons = 1;
    m.ncorg = 1;
    m.sysmode = 0;
    m.tasttab[tast::Count] = 2;
    for (int k = 1; k <= 2; ++k) {
        const int b = tastrecBase(k);
        m.tasttab[b] = k == 1 ? 61 : 32;
        m.tasttab[b + 3] = 0;
        m.tasttab[b + 4] = m.tasttab[b + 5] = m.tasttab[b + 6] = kUnset;
    }
    m.regtab[reg::Count] = 10;
    m.regtab[reg::ControlKind] = 0;
    m.funztab[FxFixedCombinations][fx::Count] = 1;
    m.funztab[FxFixedCombinations][fx::Lamps] = 1;
    auto &g = m.grptab[0];
    g[grp::Count] = 2;
    g[grprecBase(1) + grprec::Outputs] = 8;
    g[grprecBase(2) + grprec::Outputs] = 4;
    g[grprecBase(1) + grprec::Proportional] = g[grprecBase(2) + grprec::Proportional] = 0;
    for (int s = 0; s < 10; ++s)
        m.regusc[0][s] = static_cast<Cell>(s + 1);
    for (auto &e : m.ingrlist)
        e.clear();
    for (auto &e : m.usclist)
        e.clear();
    m.ingrlist[0] = inputKind(1);
    m.ingrlist[1] = inputKind(2);
    m.ingrlist[2] = inputKind(3);
    m.usclist[0] = outputKind(3);
    m.usclist[1] = outputKind(9);
    m.usclist[2] = outputKind(1);
    m.usclist[3] = outputKind(2);
}

// The small project with every other text showing its own key. The keys go
// in first, so the kind texts stay the project's and the address lists read
// as they do in the small project.
inline void smallProjectWithKeyTexts(Model &m)
{
    keysAsTexts(m);
    smallProject(m);
}

inline QString rowText(QListWidget *l, int row) { return l->item(row)->text(); }

// Waits for the first activation, then removes the start-up picture.
inline bool openOnProject(MainWindow &w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    if (!QTest::qWaitFor([&] { return w.activationCount() == 1; }))
        return false;
    w.wipestart(WipeMode::AtOnce);
    return !w.startupPictureVisible();
}

// The main window over a fresh model, as the window tests start it: the
// window is made on the empty model, `prepare` fills the model, and the
// window opens on the project with the start-up picture gone.
// A test whose platform must watch more than RecordingPlatform does names
// its own platform type.
template <class PlatformType = RecordingPlatform>
struct MainWindowRigFor {
    std::unique_ptr<Model> m;
    std::unique_ptr<PlatformType> p;
    std::unique_ptr<MainWindow> w;

    [[nodiscard]] bool start(const std::function<void(Model &)> &prepare)
    {
        m = std::make_unique<Model>();
        p = std::make_unique<PlatformType>();
        w = std::make_unique<MainWindow>(*m, *p);
        prepare(*m);
        return openOnProject(*w);
    }
    void stop()
    {
        w.reset();
        p.reset();
        m.reset();
    }
};
using MainWindowRig = MainWindowRigFor<>;

// Holds Shift, presses on one row, moves to another and releases there.
inline void dragRow(QListWidget *l, int from, int to, bool shiftAtRelease = true)
{
    QTest::mousePress(l->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(l, from));
    QTest::mouseMove(l->viewport(), rowCentre(l, to));
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, shiftAtRelease ? Qt::ShiftModifier : Qt::NoModifier,
                        rowCentre(l, to));
}

} // namespace marlune::testing
