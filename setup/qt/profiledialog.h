#pragma once
// What the base-profile and project-profile windows share: the main frame
// with the mode options, the mode title, the source and destination lists
// with their captions and the command buttons, all captioned from the
// language table, and the list widget that reports clicks the way the list
// editors expect them.

#include "model/model.h"
#include "setup/core/profileeditors.h"
#include "platform/core/platform.h"

#include <QDialog>
#include <QListWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace marlune {

// A list whose mouse presses and double-clicks go to the editor rather than
// to the list's own selection logic: the editor decides what is selected.
// A press reports rowClicked, a double-click rowDoubleClicked (after the
// press of its first click). From the keyboard, moving onto a row (arrows,
// Home, End, a typed letter) reports rowMoved, and Return or Space on the
// chosen row reports rowActivated; Return or Space on a row the cursor
// merely rests on chooses it first. Taking the focus reports nothing, so
// tabbing through a list never changes the profile.
class ProfileList : public QListWidget {
    Q_OBJECT
public:
    explicit ProfileList(QWidget *parent = nullptr);
    // Shows the rows (rebuilt only when they changed) and the selection.
    void show(const PickList &list);

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void rowMoved(int row);
    void rowActivated(int row);

protected:
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    ProfileDialog(Model &m, Platform &p, QWidget *parent);

    // Controls, named as the windows' designs name them; public for tests.
    QGroupBox *framain = nullptr;
    QGroupBox *frame2 = nullptr;
    std::array<QRadioButton *, 6> option{};
    QLabel *lblName = nullptr, *label1 = nullptr, *label2 = nullptr;
    ProfileList *list1 = nullptr, *list2 = nullptr;
    QPushButton *cmdins = nullptr, *cmdcan = nullptr, *cmdcant = nullptr;
    QPushButton *cmdok = nullptr, *cmdesc = nullptr, *cmdhlp = nullptr;

protected:
    // Shows the help topic of the list editors.
    void showListHelp();
    // Places the window by the window mode and colours it.
    void placeAndColour();
    static QString text(const std::string &bytes);

    Model &m_;
    Platform &p_;
};

// Geometry of the shared controls, in twips inside the main frame.
namespace profilelayout {
inline constexpr float kListTop = 1750, kListHeight = 4450;
inline constexpr float kLeftX = 240, kRightX = 4900, kListWidth = 4440;
inline constexpr float kCaptionTop = 1450, kCaptionHeight = 280;
inline constexpr float kCouplerWidth = 1900;
} // namespace profilelayout

} // namespace marlune
