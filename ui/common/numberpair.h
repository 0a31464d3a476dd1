#pragma once
// A number box with its horizontal scroll bar, kept in step by the pair
// rule of model/editorkit.h: typing clamps the text and moves the bar
// (a number being typed, "2." or "2.5", stays as typed while the bar holds
// its rounded value), moving the bar writes the text, the caret goes to the
// end of the text when it changes and when the box gets the focus. Leaving
// the box (the focus moves on, Return) shows the bar's whole number. What
// a window stores is value() (the bar's value).
//
//   auto *keys = new NumberPair(frame, {0, kMaxKeys}, 2, "hstast0", "Texttast0");
//   keys->place(rect(1200, 900, 1800, 255), rect(3100, 870, 450, 300));
//   keys->bar()->setPageStep(5);
//   connect(keys, &NumberPair::changed, this, [this](int v) { core_.setKeys(0, v); sync(); });
//
// A window whose rules go beyond the pair rule turns it off with
// setAutoRule(false): the pair then only reports typed() and barMoved() and
// the window shows the state its core computed with setState().

#include "model/editorkit.h"

#include <QObject>
#include <QRect>
#include <QString>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace marlune {

class NumberPair : public QObject {
    Q_OBJECT
public:
    NumberPair(QWidget *parent, PairRule rule, int maxLength, const QString &barName, const QString &boxName);

    QLineEdit *box() const { return box_; }
    QScrollBar *bar() const { return bar_; }
    const PairRule &rule() const { return rule_; }

    void place(const QRect &barRect, const QRect &boxRect);
    void setEnabled(bool on);

    // The bar's value: what OK stores.
    int value() const;
    QString text() const;
    // Shows a value from the program (no signal is sent).
    void setValue(int value);
    // Shows a text and a bar value the core decided (no signal is sent).
    void setState(const PairState &state);

    void setAutoRule(bool on) { autoRule_ = on; }

signals:
    // With the automatic rule: the user typed or moved the bar; the pair
    // shows its new state already.
    void changed(int value);
    // Without the automatic rule: the raw text the user typed, and the
    // value the user moved the bar to. Leaving the box while it shows a
    // number mid-way ("2.5" with the bar at 2) sends typed() once more with
    // the bar's whole number, so the window's rule shows it settled.
    void typed(const QString &text);
    void barMoved(int value);
    // Enter in the box, and the box losing the focus.
    void returnPressed();
    void focusLeft();
    void focusEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextEdited(const QString &t);
    void onBarChanged(int v);
    void settle();

    PairRule rule_;
    QLineEdit *box_ = nullptr;
    QScrollBar *bar_ = nullptr;
    bool autoRule_ = true;
};

} // namespace marlune
