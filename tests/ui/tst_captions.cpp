// Every caption of every window fits its control in every shipped language.
//
// Each window is opened on the offscreen platform with the real language
// files, and every visible caption is measured in the font the control
// really uses: labels (wrapped where they wrap), push buttons, check boxes,
// option buttons, frame titles, the items of lists that cannot scroll
// sideways (up to a trailing run of filler dots, which is meant to run out
// of sight) and the entries of a menu bar. A button whose caption wraps
// (property "captionWraps", see ui/common/wrappingoption.h) may use the
// lines its height holds.
//
// The same windows also show that a screen reader can tell every caption-
// less control apart by its own name, and that every control the window
// disables draws greyed.
//
// ADDING A WINDOW: append one line to windowOpeners() below, e.g.
//
//     {"stops", [](Model &m, Platform &p) { return shown(std::make_unique<StopsWindow>(m, p)); }},
//
// The opener gets a model with the language, the default settings and an
// empty project already loaded; it may fill the model first (a window that
// needs a project or an organ body) and may drive the window into a state
// worth measuring (a mode chosen by one of its options) before returning it.
// A window with several states adds one line per state.

#include "editors/qt/keyboardswindow.h"
#include "combinations/qt/addressdetailwindow.h"
#include "combinations/qt/adjcombswindow.h"
#include "combinations/qt/ctuwindow.h"
#include "combinations/qt/outputgroupswindow.h"
#include "combinations/qt/tablepwindow.h"
#include "combinations/qt/lineeditorwindow.h"
#include "editors/qt/exprwindow.h"
#include "editors/qt/fauxwindow.h"
#include "editors/qt/reversibleswindow.h"
#include "editors/qt/stopswindow.h"
#include "files/language.h"
#include "files/settings.h"
#include "model/cells.h"
#include "model/project.h"
#include "platform/core/platform.h"
#include "print/qt/printwindow.h"
#include "setup/qt/baseprofilewindow.h"
#include "setup/qt/helpwindow.h"
#include "setup/qt/languagewindow.h"
#include "setup/qt/mainwindow.h"
#include "setup/qt/projectprofilewindow.h"
#include "setup/qt/structurewindow.h"
#include "support/recordingplatform.h"
#include "transmission/qt/transmissionwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMultiMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <functional>
#include <memory>

using namespace marlune;

namespace {

using Opener = std::function<std::unique_ptr<QWidget>(Model &, Platform &)>;

struct WindowOpener {
    const char *name;
    Opener open;
};

std::unique_ptr<QWidget> shown(std::unique_ptr<QWidget> w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("window not exposed");
    return w;
}

std::unique_ptr<QWidget> mainWindowWithLists(Model &m, Platform &p)
{
    m.ncorg = 5;
    auto w = std::make_unique<MainWindow>(m, p);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()) || !QTest::qWaitFor([&] { return w->activationCount() >= 1; }))
        qWarning("main window not activated");
    w->wipestart(WipeMode::AtOnce);
    return w;
}

// The line editor on a line of an installation with memory selectors in the
// service mode, so that its selector frame shows; in either picker style.
Opener lineEditor(int style)
{
    return [style](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        m.tasttab[tast::Count] = 2;
        m.tasttab[tastrecBase(1) + tastrec::Keys] = 61;
        m.tasttab[tastrecBase(2) + tastrec::Keys] = 30;
        m.regtab[reg::Count] = 20;
        m.grptab[0][grp::Count] = 1;
        m.grptab[0][grprecBase(1) + grprec::Outputs] = 64;
        m.cfgset[6] = m.serviceCode;
        m.funztab[FxMemorySelectors][memsel::Selectors] = 4;
        m.ctustyle = style;
        EditorLine line;
        line.keyboard = 1;
        line.firstKey = 1;
        line.lastKey = 61;
        line.firstOutput = 1;
        line.stops = {5, 12, 0, 0, 0, 0};
        line.selector = 10;
        LineExchange(m.xchgblk).handOver(line, 1, 1);
        return shown(std::make_unique<LineEditorWindow>(m, p));
    };
}

template <class Window>
Opener profileMode(int mode)
{
    return [mode](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        auto w = std::make_unique<Window>(m, p);
        if (mode >= 0)
            w->option[mode]->click();
        return shown(std::move(w));
    };
}

// Four proportional keyboards in proportional system mode, with every
// switch of the window on: the other caption of each switch.
std::unique_ptr<QWidget> proportionalKeyboards(Model &m, Platform &p)
{
    m.sysmode = 2;
    m.tasttab[tast::Count] = 4;
    for (int k = 1; k <= 4; ++k) {
        const int b = tastrecBase(k);
        m.tasttab[b + tastrec::Keys] = 61;
        m.tasttab[b + tastrec::PropDown] = 99;
        m.tasttab[b + tastrec::PropUp] = 99;
        m.tasttab[b + tastrec::PropOffset] = 75;
    }
    m.tasttab[tast::XchgCount] = 1;
    m.tasttab[tast::XchgSwitch] = 1;
    m.tasttab[tast::XchgLamps] = 1;
    for (int f : {FxProportionalMode, FxPalletOpening})
        for (int i : {fx::Count, fx::CmdType, fx::Lamps})
            m.funztab[f][i] = 1;
    return shown(std::make_unique<KeyboardsWindow>(m, p));
}

// Pistons, one piston group and own levels: every control of the window shows.
std::unique_ptr<QWidget> adjCombWithGroups(Model &m, Platform &p)
{
    m.regtab[reg::Count] = 10;
    m.regtab[reg::ControlKind] = 1;
    auto &gen = m.funztab[FxGeneralCombinations];
    auto &par = m.funztab[FxParticularCombinations];
    gen[generalcomb::Pistons] = 4;
    gen[generalcomb::Levels] = 1;
    par[particularcomb::Groups] = 1;
    par[particularcomb::PistonsPerGroup] = 2;
    par[particularcomb::OwnLevels] = 3;
    par[particularcomb::HeaderFirst] = packGroupHeader(2, 1);
    par[particularcomb::StopsFirst] = 1;
    par[particularcomb::StopsFirst + 1] = 2;
    return shown(std::make_unique<AdjCombWindow>(m, p));
}

// Every function in use: each switch shows its other caption.
std::unique_ptr<QWidget> fauxAllUsed(Model &m, Platform &p)
{
    m.tasttab[tast::Count] = 2;
    for (int row : {FxFixedCombinations, FxRipieni, FxCrescendo, FxAutoPedal, FxCancellers, FxTransposer, FxRadio})
        m.funztab[row][fx::Count] = 1;
    for (const auto &c : kFauxChecks)
        m.funztab[c.row][c.param] = 1;
    m.funztab[FxMidi][midi::Channels] = 4;
    m.funztab[FxCrescendo][crescendo::LampCount] = 12;
    return shown(std::make_unique<FauxWindow>(m, p));
}

// Twenty output groups in proportional mode: both pages, the GP column.
std::unique_ptr<QWidget> outputGroups(Model &m, Platform &p)
{
    m.sysmode = 2;
    m.ncorg = 2;
    m.grptab[0][grp::Count] = 20;
    return shown(std::make_unique<OutputGroupsWindow>(m, p));
}

// Two output groups: the rows of groups 3 to 16 are disabled.
std::unique_ptr<QWidget> twoOutputGroups(Model &m, Platform &p)
{
    m.grptab[0][grp::Count] = 2;
    return shown(std::make_unique<OutputGroupsWindow>(m, p));
}

// Output groups with lines: the summary frame shows.
std::unique_ptr<QWidget> addressDetails(Model &m, Platform &)
{
    m.grptab[0][grp::Count] = 2;
    for (int g = 1; g <= 2; ++g)
        m.grptab[0][grprecBase(g) + grprec::Proportional] = 0;
    m.xchgblk[xchg::DetailView] = 1;
    return shown(std::make_unique<AddressDetailWindow>(m));
}

// Three stops with every function of table P in use, with a transcoding
// path or with none chosen yet.
Opener tableP(bool path)
{
    return [path](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        m.regtab[reg::Count] = 3;
        m.tasttab[tast::Count] = 4;
        m.funztab[FxFixedCombinations][fx::Count] = 4;
        m.funztab[FxRipieni][fx::Count] = 16;
        m.funztab[FxCrescendo][fx::Count] = 20;
        m.funztab[FxAutoPedal][fx::Count] = 1;
        m.funztab[FxCancellers][fx::Count] = 24;
        m.prjset[prj::TranscodingFile] = path ? "/data/ORGAN.NUM" : "";
        m.tabprows = inittabprows(m);
        return shown(std::make_unique<TablePWindow>(m, p));
    };
}

// The print window with one of its panels shown (0: none), as its menu
// commands show them.
Opener printWindowPanel(int panel)
{
    return [panel](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        m.ncorg = 2;
        auto w = std::make_unique<PrintWindow>(m, p);
        QGroupBox *panels[] = {nullptr, w->chartPanel(), w->customPanel(), w->sheetPanel()};
        if (panel > 0)
            panels[panel]->show();
        if (panel == 2)
            w->menuAction(static_cast<int>(PrintCommand::CustomPrint))->trigger();
        return shown(std::move(w));
    };
}

// Ten stops and three keyboards, with the right-hand list chosen by
// optlist(which): each choice gives the list's heading another caption.
Opener stopsWithList(int which)
{
    return [which](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        m.regtab[reg::Count] = 10;
        m.tasttab[tast::Count] = 3;
        auto w = std::make_unique<StopsWindow>(m, p);
        w->findChild<QRadioButton *>(QStringLiteral("optlist_%1").arg(which))->click();
        return shown(std::move(w));
    };
}

// Ten stops, three reversibles, with or without lamps (the switch's two captions).
Opener reversiblesWithLamps(bool lamps)
{
    return [lamps](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        m.regtab[reg::Count] = 10;
        m.regtab[reg::ControlKind] = 1;
        m.funztab[FxGeneralCombinations][generalcomb::Pistons] = 4;
        auto &row = m.funztab[FxReversibles];
        row[fx::Count] = 3;
        for (int i = 0; i < 3; ++i)
            row[reversibles::StopFirst + i] = static_cast<Cell>(i + 1);
        row[fx::Lamps] = lamps ? 1 : 0;
        return shown(std::make_unique<ReversiblesWindow>(m, p));
    };
}

// Two output groups, the first proportional with three lines, memory
// selectors in use: the selector column and the status line's note show.
std::unique_ptr<QWidget> combinationLines(Model &m, Platform &p)
{
    m.ncorg = 2;
    m.tasttab[tast::Count] = 2;
    m.tasttab[tastrecBase(1) + tastrec::Keys] = 61;
    m.tasttab[tastrecBase(2) + tastrec::Keys] = 32;
    m.regtab[reg::Count] = 20;
    m.funztab[FxMemorySelectors][memsel::Selectors] = 32;
    auto &g = m.grptab[0];
    g[grp::Count] = 2;
    g[grprecBase(1) + grprec::Outputs] = 61;
    g[grprecBase(1) + grprec::Proportional] = 1;
    g[grprecBase(1) + grprec::Lines] = 3;
    g[grprecBase(2) + grprec::Lines] = 0;
    m.grpname[0][0] = nameSlotPrefix('g', 1) + "Grand-Orgue Positif";
    for (int n = 0; n < 3; ++n) {
        EditorLine l;
        l.keyboard = 1;
        l.firstKey = 1 + 12 * n;
        l.lastKey = 12 + 12 * n;
        l.firstOutput = 1 + 12 * n;
        l.stops = {n + 1, 12, 13, 14, 15, 16};
        l.selector = 256 - n;
        putLine(m.ctutab[0], n + 1, wordsFromLine(l));
    }
    return shown(std::make_unique<CtuWindow>(m, p));
}

// The coupler-line window, asked to make or to remove the coupler lines:
// it shows the job and how to go back.
Opener couplerLines(int job)
{
    return [job](Model &m, Platform &p) -> std::unique_ptr<QWidget> {
        m.xchgblk[xchg::Command] = static_cast<Cell>(job);
        return shown(std::make_unique<CouplerLineWindow>(m, p, nullptr));
    };
}

// The proportional system with its learning input, three sliders with
// steps and signalling, parallel sliders with two commands, selector and
// lamps: every control of the window open, each switch with its other caption.
std::unique_ptr<QWidget> expressionsAllInUse(Model &m, Platform &p)
{
    namespace ex = expressions;
    m.sysmode = 2;
    auto &row = m.funztab[FxExpressions];
    row[ex::OnOff] = 5;
    for (int s = 0; s < ex::Sliders; ++s) {
        row[ex::steps(s)] = 8;
        row[ex::outputs(s)] = 8;
        row[ex::coding(s)] = 1;
        row[ex::signalling(s)] = 2;
    }
    row[ex::SpecialCount] = 2;
    row[ex::SpecialType] = 1;
    row[ex::SpecialLamps] = 1;
    row[ex::ParallelMode] = 0;
    const Cell words[] = {1, 1, 0, 0, 3, 0, 1, 1};
    for (int i = 0; i < 8; ++i)
        row[ex::SpecialWordsFirst + i] = words[i];
    return shown(std::make_unique<ExprWindow>(m, p));
}

const std::vector<WindowOpener> &windowOpeners()
{
    static const std::vector<WindowOpener> openers{
        {"main", mainWindowWithLists},
        {"language", [](Model &m, Platform &p) { return shown(std::make_unique<LanguageWindow>(m, p)); }},
        {"help",
         [](Model &m, Platform &) {
             m.hlptopic = 4;
             return shown(std::make_unique<HelpWindow>(m));
         }},
        {"structure", [](Model &m, Platform &p) { return shown(std::make_unique<StructureWindow>(m, p)); }},
        {"base profile", profileMode<BaseProfileWindow>(-1)},
        {"base profile 1", profileMode<BaseProfileWindow>(1)},
        {"base profile 2", profileMode<BaseProfileWindow>(2)},
        {"base profile 3", profileMode<BaseProfileWindow>(3)},
        {"base profile 4", profileMode<BaseProfileWindow>(4)},
        {"project profile", profileMode<ProjectProfileWindow>(-1)},
        {"project profile 1", profileMode<ProjectProfileWindow>(1)},
        {"project profile 2", profileMode<ProjectProfileWindow>(2)},
        {"project profile 3", profileMode<ProjectProfileWindow>(3)},
        {"project profile 4", profileMode<ProjectProfileWindow>(4)},
        {"keyboards", [](Model &m, Platform &p) { return shown(std::make_unique<KeyboardsWindow>(m, p)); }},
        {"keyboards proportional", proportionalKeyboards},
        {"adjustable combinations", [](Model &m, Platform &p) { return shown(std::make_unique<AdjCombWindow>(m, p)); }},
        {"adjustable combinations, piston groups", adjCombWithGroups},
        {"output groups", outputGroups},
        {"output groups, two groups", twoOutputGroups},
        {"address details", addressDetails},
        {"table P", tableP(true)},
        {"table P, no transcoding file", tableP(false)},
        {"line editor", lineEditor(0)},
        {"line editor numeric", lineEditor(1)},
        {"combination lines", combinationLines},
        {"coupler lines, make", couplerLines(0)},
        {"coupler lines, remove", couplerLines(1)},
        {"auxiliary functions", [](Model &m, Platform &p) { return shown(std::make_unique<FauxWindow>(m, p)); }},
        {"auxiliary functions, all used", fauxAllUsed},
        {"transmission", [](Model &m, Platform &p) { return shown(std::make_unique<TransmissionWindow>(m, p)); }},
        {"print", printWindowPanel(0)},
        {"print, one chart", printWindowPanel(1)},
        {"print, custom print", printWindowPanel(2)},
        {"print, one sheet", printWindowPanel(3)},
        {"stops", [](Model &m, Platform &p) { return shown(std::make_unique<StopsWindow>(m, p)); }},
        {"stops, unison list", stopsWithList(0)},
        {"stops, stop outputs", stopsWithList(1)},
        {"reversibles, no lamps", reversiblesWithLamps(false)},
        {"reversibles, lamps", reversiblesWithLamps(true)},
        {"expressions", [](Model &m, Platform &p) { return shown(std::make_unique<ExprWindow>(m, p)); }},
        {"expressions, all in use", expressionsAllInUse},
    };
    return openers;
}

// A model with the shipped language `digit`, the default settings and an
// empty project, as the program has it after start-up.
std::unique_ptr<Model> languageModel(int digit, Platform &p)
{
    auto m = std::make_unique<Model>();
    m->cfgdir = m->lingdir = MARLUNE_LANG_DIR;
    initsettings(*m, SettingsReset::Everything);
    m->cfgset[4] = std::string(1, static_cast<char>('0' + digit));
    loadling(*m, p);
    convbasekeys(*m, KeyConversion::KeysToTexts);
    initproject(*m, ProjectReset::Everything);
    return m;
}

QString withoutMnemonics(QString text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

QString describe(const QWidget *w, const QString &text, int need, int have)
{
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4")
        .arg(QString::fromLatin1(w->metaObject()->className()), text)
        .arg(need)
        .arg(have);
}

void checkButton(const QAbstractButton *b, QStringList &cut)
{
    const QString text = withoutMnemonics(b->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QRect room;
    if (qobject_cast<const QCheckBox *>(b))
        room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    else if (qobject_cast<const QRadioButton *>(b))
        room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    else
        room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    // A button that wraps its caption (property "captionWraps") may use
    // every line its height holds.
    const int flags = b->property("captionWraps").toBool() ? int(Qt::TextWordWrap) : 0;
    const QRect need = b->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
    if (need.width() > room.width() || need.height() > room.height())
        cut << describe(b, text, need.width(), room.width()) +
                   QStringLiteral(" (height %1 of %2)").arg(need.height()).arg(room.height());
}

void checkLabel(const QLabel *l, QStringList &cut)
{
    if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
        return;
    const QRect room = l->contentsRect();
    const QFontMetrics fm = l->fontMetrics();
    const int flags = l->wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, l->text());
    if (need.width() > room.width() || need.height() > room.height())
        cut << describe(l, l->text(), need.width(), room.width()) +
                   QStringLiteral(" (height %1 of %2)").arg(need.height()).arg(room.height());
}

void checkGroupBox(const QGroupBox *box, QStringList &cut)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    if (label.right() >= box->width())
        cut << describe(box, box->title(), label.right() + 1, box->width());
}

void checkList(const QListWidget *list, QStringList &cut)
{
    if (list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        return;
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int have = list->viewport()->width() - margin;
    for (int r = 0; r < list->count(); ++r) {
        QString text = list->item(r)->text();
        const qsizetype filler = text.indexOf(QStringLiteral(" .."));
        if (filler >= 0)
            text.truncate(filler);
        const int need = list->fontMetrics().horizontalAdvance(text);
        if (need > have)
            cut << describe(list, text, need, have);
    }
}

void checkMenuBar(const QMenuBar *bar, QStringList &cut)
{
    for (QAction *a : bar->actions()) {
        if (!a->isVisible() || a->text().isEmpty())
            continue;
        const QRect r = bar->actionGeometry(a);
        if (r.isEmpty() || r.right() >= bar->width())
            cut << describe(bar, a->text(), r.right() + 1, bar->width());
    }
}

// The captions of `window` that do not fit their controls.
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(b, cut);
        else if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, cut);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            checkGroupBox(g, cut);
        else if (auto *list = qobject_cast<QListWidget *>(w))
            checkList(list, cut);
        else if (auto *bar = qobject_cast<QMenuBar *>(w))
            checkMenuBar(bar, cut);
    }
    return cut;
}

// A control with no caption of its own, which a screen reader names by
// its accessible name: text boxes, scroll bars, lists and grids, choosers,
// buttons without text. The parts of a compound control (the scroll bars
// of a list, the box of a spin box) are not counted.
bool needsAName(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QComboBox *>(p))
            return false;
    // The header of a grid, and a list the keyboard never reaches (the slot
    // numbers beside a list), are read with what they stand beside.
    if (qobject_cast<const QHeaderView *>(w) ||
        (qobject_cast<const QAbstractItemView *>(w) && w->focusPolicy() == Qt::NoFocus))
        return false;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().isEmpty();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w);
}

// The controls of `window` that a screen reader could not tell apart: no
// name, or the name of another control of the same kind (a number box and
// its scroll bar are two kinds and share their name).
QStringList unnamedControls(QWidget *window)
{
    QStringList bad;
    QMultiMap<QString, QString> byKindAndName;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !needsAName(w))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        const QString kind = QString::fromLatin1(w->metaObject()->className());
        const QString what = kind + QLatin1Char(' ') + w->objectName();
        if (name.trimmed().isEmpty()) {
            bad << what + QStringLiteral(" has no name");
            continue;
        }
        byKindAndName.insert(kind + QLatin1Char('|') + name, what);
    }
    for (const QString &key : byKindAndName.uniqueKeys()) {
        const QStringList same = byKindAndName.values(key);
        if (same.size() > 1)
            bad << QStringLiteral("\"%1\" names %2")
                       .arg(key.section(QLatin1Char('|'), 1), same.join(QStringLiteral(", ")));
    }
    return bad;
}

// The controls of `window` that are disabled (their frame is not) but draw
// exactly as they would enabled: a user cannot see that they do nothing.
QStringList disabledLookingEnabled(QWidget *window)
{
    QStringList bad;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isEnabled() || !w->parentWidget()->isEnabled())
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            // An empty label shows only its fill, when it has one of its own.
            const QColor fill = l->palette().color(QPalette::Active, QPalette::Window);
            const QColor behind = l->parentWidget()->palette().color(QPalette::Active, QPalette::Window);
            const bool ownFill = l->autoFillBackground() && fill != behind;
            if (l->text().isEmpty() && !ownFill)
                continue;
        } else if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) &&
                   !qobject_cast<QAbstractSlider *>(w) && !qobject_cast<QAbstractItemView *>(w) &&
                   !qobject_cast<QGroupBox *>(w)) {
            continue;
        }
        const QImage disabled = w->grab().toImage();
        w->setEnabled(true);
        const QImage enabled = w->grab().toImage();
        w->setEnabled(false);
        if (disabled == enabled)
            bad << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    return bad;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionFitsItsControl_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("window");
        for (int d = 0; d < 5; ++d)
            for (std::size_t i = 0; i < windowOpeners().size(); ++i)
                QTest::addRow("CONSTF%d %s", d, windowOpeners()[i].name) << d << static_cast<int>(i);
    }

    void everyCaptionFitsItsControl()
    {
        QFETCH(int, language);
        QFETCH(int, window);
        RecordingPlatform p;
        auto m = languageModel(language, p);
        QVERIFY2(m->text("POK") != "??", "language file not loaded");
        std::unique_ptr<QWidget> w = windowOpeners()[static_cast<std::size_t>(window)].open(*m, p);
        QVERIFY(w);
        const QStringList cut = cutCaptions(w.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n    "))));
    }

    void everyControlIsNamedByItsOwnCaption_data() { everyCaptionFitsItsControl_data(); }

    // Screen readers tell every text box, scroll bar, list and check box
    // apart by its own caption, not by its frame's.
    void everyControlIsNamedByItsOwnCaption()
    {
        QFETCH(int, language);
        QFETCH(int, window);
        RecordingPlatform p;
        auto m = languageModel(language, p);
        std::unique_ptr<QWidget> w = windowOpeners()[static_cast<std::size_t>(window)].open(*m, p);
        QVERIFY(w);
        const QStringList bad = unnamedControls(w.get());
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("\n    "))));
    }

    void disabledControlsLookDisabled_data()
    {
        QTest::addColumn<int>("window");
        for (std::size_t i = 0; i < windowOpeners().size(); ++i)
            QTest::addRow("%s", windowOpeners()[i].name) << static_cast<int>(i);
    }

    // A control the window disables draws greyed, not as an enabled one.
    void disabledControlsLookDisabled()
    {
        QFETCH(int, window);
        RecordingPlatform p;
        auto m = languageModel(1, p);
        std::unique_ptr<QWidget> w = windowOpeners()[static_cast<std::size_t>(window)].open(*m, p);
        QVERIFY(w);
        const QStringList bad = disabledLookingEnabled(w.get());
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral("\n    "))));
    }

    // The measure itself: a caption made too long for its control is found.
    void aCaptionTooLongIsFound()
    {
        QWidget w;
        auto *option = new QRadioButton(QStringLiteral("Corpo d'organo 1"), &w);
        option->setGeometry(0, 0, option->sizeHint().width() - 8, 20);
        auto *label = new QLabel(QStringLiteral("a fairly long sentence that wraps"), &w);
        label->setWordWrap(true);
        label->setGeometry(0, 30, 60, label->fontMetrics().height());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(cutCaptions(&w).size(), 2);
        option->resize(option->sizeHint().width(), 20);
        label->resize(60, 10 * label->fontMetrics().height());
        QCOMPARE(cutCaptions(&w), QStringList());
    }
};

QTEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
