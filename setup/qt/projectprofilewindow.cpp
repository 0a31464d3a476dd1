/*
 * Turns list gestures and button presses into calls on a ProjectProfileEditor and redraws the
 * dialog from that editor's state. The constructor wires the handlers; those that edit end in
 * refresh(), which reads back the title, the lists, the enabled buttons and the chosen mode. Since
 * refresh() also lays out the left list, it can make room when the coupler list appears. OK closes
 * the dialog only if the editor accepts; otherwise the window stays open and is redrawn.
 */
#include "setup/qt/projectprofilewindow.h"

#include "platform/qt/qtplatform.h"
#include "ui/common/accessiblenames.h"
#include "ui/common/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace marlune {

ProjectProfileWindow::ProjectProfileWindow(Model &m, Platform &p, QWidget *parent)
    : ProfileDialog(m, p, parent), editor_(m, offeredCouplers(m))
{
    using namespace profilelayout;
    label3 = new QLabel(text(m.text("PROUAC")), framain);
    // The coupler list is narrow: a caption longer than it takes a second
    // line (see refresh).
    label3->setWordWrap(true);
    list3 = new ProfileList(framain);

    for (int i = 0; i < 6; ++i)
        connect(option[i], &QRadioButton::clicked, this, [this, i] {
            editor_.chooseMode(i);
            refresh();
        });
    // Takes the list signal and the editor method as member pointers, both carrying a row number.
    // The inner lambda copies gesture, so the connection still works after the constructor has
    // returned.
    auto forward = [this](ProfileList *list, void (ProfileList::*signal)(int),
                          void (ProjectProfileEditor::*gesture)(int)) {
        connect(list, signal, this, [this, gesture](int row) {
            (editor_.*gesture)(row);
            refresh();
        });
    };
    forward(list1, &ProfileList::rowClicked, &ProjectProfileEditor::clickSource);
    forward(list1, &ProfileList::rowDoubleClicked, &ProjectProfileEditor::doubleClickSource);
    forward(list3, &ProfileList::rowClicked, &ProjectProfileEditor::clickCoupler);
    forward(list3, &ProfileList::rowDoubleClicked, &ProjectProfileEditor::doubleClickCoupler);
    forward(list2, &ProfileList::rowClicked, &ProjectProfileEditor::clickDest);
    // From the keyboard: moving chooses, Return or Space does what the
    // double-click does.
    forward(list1, &ProfileList::rowMoved, &ProjectProfileEditor::clickSource);
    forward(list1, &ProfileList::rowActivated, &ProjectProfileEditor::doubleClickSource);
    forward(list3, &ProfileList::rowMoved, &ProjectProfileEditor::clickCoupler);
    forward(list3, &ProfileList::rowActivated, &ProjectProfileEditor::doubleClickCoupler);
    // The destination list has its own keyboard methods: a mouse click calls clickDest, moving
    // calls pointDest. The other two lists reuse their mouse methods for the keys.
    forward(list2, &ProfileList::rowMoved, &ProjectProfileEditor::pointDest);
    forward(list2, &ProfileList::rowActivated, &ProjectProfileEditor::activateDest);
    connect(cmdins, &QPushButton::clicked, this, [this] {
        editor_.pressInsert();
        refresh();
    });
    connect(cmdcan, &QPushButton::clicked, this, [this] {
        editor_.remove();
        refresh();
    });
    connect(cmdcant, &QPushButton::clicked, this, [this] {
        editor_.clearAll(p_);
        refresh();
    });
    connect(cmdok, &QPushButton::clicked, this, [this] {
        if (editor_.accept(p_))
            QDialog::accept();
        else
            refresh();
    });
    connect(cmdesc, &QPushButton::clicked, this, &ProjectProfileWindow::reject);
    connect(cmdhlp, &QPushButton::clicked, this, &ProjectProfileWindow::showListHelp);

    placeAndColour();
    QPalette pal = label3->palette();
    pal.setColor(QPalette::WindowText, kCaptionColour);
    label3->setPalette(pal);
    refresh();
}

void ProjectProfileWindow::refresh()
{
    using namespace profilelayout;
    setWindowTitle(shownText(editor_.title()));
    const bool couplers = editor_.couplersShown();
    // With couplers shown, the left list gives up the coupler width and a gap of 100 twips, so the
    // two lists together still span kListWidth.
    const float sourceWidth = couplers ? kListWidth - kCouplerWidth - 100 : kListWidth;
    list1->setGeometry(twipsRect(kLeftX, kListTop, sourceWidth, kListHeight, this));
    label1->setGeometry(twipsRect(kLeftX, kCaptionTop, sourceWidth, kCaptionHeight, this));
    // The coupler caption wraps within the list's width; the list starts
    // below the lines the caption needs, so no word of it is cut.
    const QRect caption = twipsRect(kLeftX + sourceWidth + 100, kCaptionTop, kCouplerWidth, kCaptionHeight, this);
    const QRect list = twipsRect(kLeftX + sourceWidth + 100, kListTop, kCouplerWidth, kListHeight, this);
    const int need =
        label3->fontMetrics().boundingRect(QRect(0, 0, caption.width(), 100000), Qt::TextWordWrap, label3->text()).height();
    // If the wrapped caption needs 32 pixels and has 18, extra is 14: the label grows by 14 and
    // the list's top moves down by 14 while its bottom stays. A caption that fits gives 0.
    const int extra = std::max(0, need - caption.height());
    label3->setGeometry(caption.adjusted(0, 0, 0, extra));
    list3->setGeometry(list.adjusted(0, extra, 0, 0));
    list3->setVisible(couplers);
    label3->setVisible(couplers);
    lblName->setText(text(editor_.modeTitle()));
    // Named for screen readers by the list shown and the side it stands on.
    nameAfterRow(list1, lblName->text(), label1->text());
    nameAfterRow(list2, lblName->text(), label2->text());
    nameAfter(list3, label3);
    list1->show(editor_.source());
    list2->show(editor_.dest());
    list3->show(editor_.couplers());
    cmdins->setEnabled(editor_.insertEnabled());
    cmdcan->setEnabled(editor_.removeEnabled());
    for (int i = 0; i < 6; ++i)
        option[i]->setEnabled(editor_.optionEnabled(i));
    // setChecked() does not emit clicked, so the chooseMode() handler is not run again from here.
    // The mode indexes option directly and must lie in 0 to 5.
    option[editor_.mode()]->setChecked(true);
}

void openProjectProfileWindow(Model &m, Platform &p, QWidget *parent)
{
    // The hourglass stays up while the window loads.
    std::optional<BusyPointer> busy(std::in_place, p);
    ProjectProfileWindow w(m, p, parent);
    // Ends the hourglass before exec(), which returns only when the dialog closes; otherwise the
    // pointer would stay busy while the user works in the window.
    busy.reset();
    w.exec();
}

} // namespace marlune
