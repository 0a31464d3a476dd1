// The program's file dialogs as a user meets them: Qt's own dialog in each
// of the program's languages, every filter naming its patterns once, every
// column header of the detail view whole.

#include "files/language.h"
#include "files/settings.h"
#include "model/model.h"
#include "model/settingslist.h"
#include "platform/qt/qtplatform.h"
#include "support/recordingplatform.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace marlune;
using marlune::testing::TempDir;

namespace {

struct SeenDialog {
    bool shown = false;
    QStringList filters;
    QStringList cutHeaders;
    QStringList cutCells;
    QMap<QString, QString> dates; // file name -> its text in the date column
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

// The cells of the detail view whose text does not fit their column.
QStringList cutCells(QTreeView *view)
{
    QStringList cut;
    QAbstractItemModel *model = view->model();
    const QModelIndex root = view->rootIndex();
    const int margin = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 2;
    for (int r = 0; r < model->rowCount(root); ++r)
        for (int c = 1; c < model->columnCount(root); ++c) {
            if (view->header()->isSectionHidden(c))
                continue;
            const QString text = model->index(r, c, root).data().toString();
            const int need = view->fontMetrics().horizontalAdvance(text) + margin;
            if (need > view->columnWidth(c))
                cut << QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(need).arg(view->columnWidth(c));
        }
    return cut;
}

// Looks at the next file dialog once it has laid itself out, then cancels it.
std::shared_ptr<SeenDialog> lookAtNextFileDialog(int expectedRows = 0)
{
    auto seen = std::make_shared<SeenDialog>();
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, seen, expectedRows] {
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
        if (view && expectedRows > 0) {
            (void)QTest::qWaitFor(
                [&] { return view->model()->rowCount(view->rootIndex()) >= expectedRows && cutCells(view).isEmpty(); },
                1000);
            seen->cutCells = cutCells(view);
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                seen->dates[view->model()->index(r, 0, view->rootIndex()).data().toString()] =
                    view->model()->index(r, 3, view->rootIndex()).data().toString();
        }
        dlg->reject();
    });
    poll->start();
    return seen;
}

// A model with the shipped language file of `digit` loaded.
std::unique_ptr<Model> modelSpeaking(char digit)
{
    auto m = std::make_unique<Model>();
    RecordingPlatform quiet;
    m->cfgdir = m->lingdir = MARLUNE_LANG_DIR;
    initsettings(*m, SettingsReset::Everything);
    settingText(*m, SettingElement::LanguageDigit) = std::string(1, digit);
    loadling(*m, quiet);
    return m;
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
        auto m = modelSpeaking(digit);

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

    void theDetailViewShowsWholeCellsAndDatesInTheLanguage_data()
    {
        QTest::addColumn<char>("digit");
        QTest::addColumn<QString>("locale");
        QTest::addRow("Italian") << '0' << "it";
        QTest::addRow("English") << '1' << "en";
        QTest::addRow("French") << '2' << "fr";
        QTest::addRow("German") << '3' << "de";
        QTest::addRow("Spanish") << '4' << "es";
    }

    // A folder with a project and a text file, every file shown: the type
    // and date cells are whole, and the dates are written as the program's
    // language writes them, whatever the machine's own settings.
    void theDetailViewShowsWholeCellsAndDatesInTheLanguage()
    {
        QFETCH(char, digit);
        QFETCH(QString, locale);
        if (!applyQtLanguage(digit))
            QSKIP("Qt's translation of this language is not installed");
        TempDir dir;
        dir.write("ORGAN.PRF", "[Marlune]\r\n");
        dir.write("notes.txt", "Voicing notes\r\n");
        auto m = modelSpeaking(digit);

        QtPlatform p;
        FileDialogRequest req;
        req.title = m->text("MENFIL2");
        req.filter = m->text("LOADFILE");
        req.filterIndex = 1;
        req.initialDir = dir.str();
        auto seen = lookAtNextFileDialog(2);
        QCOMPARE(p.openFile(req), std::string());
        QVERIFY(seen->shown);
        QVERIFY2(seen->cutCells.isEmpty(), qPrintable(seen->cutCells.join(QStringLiteral("\n    "))));
        const QDateTime modified = QFileInfo(QString::fromStdString(dir.str() + "/ORGAN.PRF")).lastModified();
        QCOMPARE(seen->dates.value(QStringLiteral("ORGAN.PRF")),
                 QLocale(locale).toString(modified, QLocale::ShortFormat));
    }
};

QTEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
