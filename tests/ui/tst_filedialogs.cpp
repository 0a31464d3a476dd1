// The program's file dialogs as a user meets them: Qt's own dialog in each
// of the program's languages, every filter naming its patterns once, every
// column header of the detail view whole.

#include "files/language.h"
#include "files/settings.h"
#include "model/model.h"
#include "platform/qt/qtplatform.h"
#include "support/recordingplatform.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace marlune;

namespace {

struct SeenDialog {
    bool shown = false;
    QStringList filters;
    QStringList cutHeaders;
};

// The headers of the detail view that do not fit their columns, or whose
// column lies beyond the view's right edge.
QStringList cutHeaders(QTreeView *view)
{
    QStringList cut;
    QHeaderView *header = view->header();
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
        const int need = header->fontMetrics().horizontalAdvance(text) + margin;
        const int right = header->sectionViewportPosition(i) + header->sectionSize(i);
        if (need > header->sectionSize(i) || right > view->viewport()->width())
            cut << QStringLiteral("\"%1\" needs %2 px, has %3 (right edge %4 of %5)")
                       .arg(text)
                       .arg(need)
                       .arg(header->sectionSize(i))
                       .arg(right)
                       .arg(view->viewport()->width());
    }
    return cut;
}

// Looks at the next file dialog once it has laid itself out, then cancels it.
std::shared_ptr<SeenDialog> lookAtNextFileDialog()
{
    auto seen = std::make_shared<SeenDialog>();
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, seen] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll->stop();
        poll->deleteLater();
        seen->shown = true;
        if (auto *types = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                seen->filters << types->itemText(i);
        auto *view = dlg->findChild<QTreeView *>(QStringLiteral("treeView"));
        // The dialog takes its size in its first passes of the event loop.
        (void)QTest::qWaitFor([&] { return view && cutHeaders(view).isEmpty(); }, 1000);
        seen->cutHeaders = view ? cutHeaders(view) : QStringList{QStringLiteral("no detail view")};
        dlg->reject();
    });
    poll->start();
    return seen;
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { applyQtLanguage('1'); }

    void filtersNameTheirPatternsOnce()
    {
        QCOMPARE(qtNameFilters("Progetti Marlune (*.PRF)|*.PRF|Tutti i file (*.*)|*.*"),
                 (QStringList{"Progetti Marlune (*.PRF *.prf)", "Tutti i file (*.*)"}));
        QCOMPARE(qtNameFilters("File numerici (*.NUM;*.NU?)|*.NUM;*.NU?"),
                 (QStringList{"File numerici (*.NUM *.num *.NU? *.nu?)"}));
        // A description without patterns gets them; one that names other
        // text in brackets earlier keeps it.
        QCOMPARE(qtNameFilters("PDF|*.pdf"), (QStringList{"PDF (*.pdf *.PDF)"}));
        QCOMPARE(qtNameFilters("Marlune (V2) cfg file(PLXCF*.vbe)|PLXCF*.VBE"),
                 (QStringList{"Marlune (V2) cfg file (PLXCF*.VBE plxcf*.vbe)"}));
    }

    void theOpenDialogShowsWholeHeadersAndFilters_data()
    {
        QTest::addColumn<char>("digit");
        for (char d : {'0', '1', '2', '3', '4'})
            QTest::addRow("CONSTF%c", d) << d;
    }

    // Opened as the project's Open command opens it, in each language with
    // Qt's own texts in that language.
    void theOpenDialogShowsWholeHeadersAndFilters()
    {
        QFETCH(char, digit);
        if (!applyQtLanguage(digit))
            QSKIP("Qt's translation of this language is not installed");
        auto m = std::make_unique<Model>();
        RecordingPlatform quiet;
        m->cfgdir = m->lingdir = MARLUNE_LANG_DIR;
        initsettings(*m, SettingsReset::Everything);
        m->cfgset[4] = std::string(1, digit);
        loadling(*m, quiet);

        QtPlatform p;
        FileDialogRequest req;
        req.title = m->text("MENFIL2");
        req.filter = m->text("LOADFILE");
        req.filterIndex = 2;
        req.initialDir = MARLUNE_LANG_DIR;
        auto seen = lookAtNextFileDialog();
        QCOMPARE(p.openFile(req), std::string());
        QVERIFY(seen->shown);
        QVERIFY2(seen->cutHeaders.isEmpty(), qPrintable(seen->cutHeaders.join(QStringLiteral("\n    "))));
        QCOMPARE(seen->filters.size(), 2);
        for (const QString &f : seen->filters)
            QCOMPARE(f.count(QLatin1Char('(')), 1);
        QVERIFY(seen->filters[1].endsWith(QStringLiteral("(*.PRF *.prf)")));
    }
};

QTEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
