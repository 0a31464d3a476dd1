#pragma once
// An option button of a group whose choice the window's editor makes: a
// click or an arrow key only asks (the `clicked` signal), and the window
// shows the editor's answer with setChosen(), which may leave every option
// of the group unchosen or refuse the one clicked.
//
// It stays a real option button for the keyboard and for screen readers:
// it is reported as an option button, its group (the option buttons with
// the same parent) is one Tab stop, the chosen option, and the arrow keys
// move through the group in the order the options are seen (row by row,
// left to right), from the last back to the first, choosing as they go.
//
//   auto *none = new OptionButton(text("FUNZNO"), frame);
//   connect(none, &OptionButton::clicked, this, [this] { ed_.setFixed(0); sync(); });
//   ...
//   none->setChosen(ed_.fixed == 0);        // in sync()

#include <QRadioButton>

namespace marlune {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent = nullptr);
    OptionButton(const QString &text, QWidget *parent);

    // Sets the state from the program (no signal). The chosen option
    // becomes its group's Tab stop.
    void setChosen(bool on);

    // The enabled, visible options of this option's group, in the order
    // they are seen.
    QList<OptionButton *> group() const;

protected:
    // A click leaves the state to the program.
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace marlune
