#pragma once
// The shell of every editor window: a modal dialog of 9585 x 7240 twips
// with its main frame `Framain`, placed by the window mode (centred, or
// maximised with the frame moved), titled by the editor title rule, with
// OK, ESC and help buttons and the face colours. A window derives from it,
// builds its controls on mainFrame() in twips, and writes its working
// copies back in commit():
//
//   class StopsWindow : public EditorWindow {
//   public:
//       StopsWindow(Model &m, Platform &p, QWidget *parent)
//           : EditorWindow(m, p, {"FrmREGIS", "REGCAP", kHelpTopicList, true, true}, parent)
//       {
//           auto *count = new NumberPair(mainFrame(), {0, 255}, 3, "hsnreg", "Textnreg");
//           count->place(rect(240, 600, 2000, 260), rect(2400, 560, 600, 330));
//           placeButtons(rect(3000, 6600, 1400, 420), rect(4600, 6600, 1400, 420),
//                        rect(8800, 6600, 420, 420));
//           finishLoad();            // placing, colours, title, captions
//       }
//   protected:
//       bool commit() override { /* write back; false keeps the window open */ return true; }
//   };
//
// The keyboard meets the window's controls in the order they are seen, then
// OK, ESC and help; the window opens on its first field (a command button is
// none), so that an early Return never confirms it. Each help button, whose caption is "?", is named
// for screen readers by its topic ("Help: KEYBOARDS").
//
// ESC, the Escape key and the close box write nothing. A window that uses
// escflag (spec.usesEscFlag) gets closeCleanup() called when its clean-up
// is due (close box, or ESC); returning false keeps it open.

#include "model/model.h"
#include "platform/core/platform.h"

#include <QDialog>
#include <QRect>

#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;

namespace marlune {

// Help topics as the help window numbers them.
enum HelpTopic : int {
    kHelpTopicCombinations = 1, // HLAGG
    kHelpTopicAutoLines = 2,    // HLAUTLINE
    kHelpTopicLines = 3,        // HCTU
    kHelpTopicList = 4,         // HLIST
    kHelpTopicKeyboards = 5,    // HTAS
    kHelpTopicTableP = 6,       // HLTP
    kHelpTopicExpressions = 7,  // HLESP
    kHelpTopicRipieni = 8,      // HLRIPI
};

struct EditorWindowSpec {
    const char *objectName;    // the window's name, for tests ("FrmTAST")
    const char *titleKey;      // language key of the title text
    int helpTopic = 0;         // stored in hlptopic by the help button; 0: no help button
    bool perBody = false;      // the title names the organ body when there are two or more
    bool usesEscFlag = false;  // ESC sets escflag and the close handler runs closeCleanup()
};

// Background of the labels that alternate with the face colour (&HC8DFE3).
inline const QColor kAltFaceColour{227, 223, 200};

class EditorWindow : public QDialog {
    Q_OBJECT
public:
    EditorWindow(Model &model, Platform &platform, const EditorWindowSpec &spec, QWidget *parent = nullptr);

    Model &model() { return m_; }
    Platform &platform() { return p_; }
    const EditorWindowSpec &spec() const { return spec_; }

    // The main frame, 9585 x 7240 twips: build every control on it.
    QFrame *mainFrame() const { return framain_; }
    QPushButton *okButton() const { return cmdok_; }
    QPushButton *escButton() const { return cmdesc_; }
    QPushButton *helpButton() const { return cmdhlp_; }

    // A rectangle given in twips, in pixels of this window.
    QRect rect(float left, float top, float width, float height) const;
    // Positions of the OK, ESC and help buttons (twips rectangles from rect()).
    void placeButtons(const QRect &ok, const QRect &esc, const QRect &help);

    // Stores the window's topic in hlptopic and shows the help window.
    void showHelp();
    // The same for a second help button with a topic of its own.
    void showHelp(int topic);

    // Names a further help button (one with a topic of its own) by its topic.
    void nameHelpButton(QAbstractButton *button, int topic) const;

    // The language text of a key, for a widget.
    QString text(const char *key) const;
    // A caption label and a command button on `parent` with the text of
    // `key`, named for the tests, at a rectangle from rect().
    QLabel *addLabel(QWidget *parent, const char *name, const char *key, const QRect &r);
    QPushButton *addButton(QWidget *parent, const char *name, const char *key, const QRect &r);

    // Who shows the help window: the program registers it once at start.
    static void setHelpShower(std::function<void(const Model &, QWidget *)> shower);

public slots:
    // ESC button and Escape key.
    void reject() override;

protected:
    // To be called at the end of the derived window's constructor, after
    // every control exists: title, button captions, placing, face colours.
    void finishLoad();
    // Headings in the caption colour.
    static void setHeadingColour(QLabel *label);
    // OK: validate, write back, normalise. False keeps the window open.
    virtual bool commit() = 0;
    // Windows with usesEscFlag: clean-up and questions at closing by ESC or
    // the close box. False keeps the window open.
    virtual bool closeCleanup(bool closeBox);

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ok();
    // The window's own controls in the order they are seen (not OK, ESC and
    // help).
    QList<QWidget *> fields() const;
    // The fields, then OK, ESC and help.
    void orderTabStops();
    // escflag windows: runs the close handler and closes unless refused.
    void closeWithHandler(bool closeBox);

    Model &m_;
    Platform &p_;
    EditorWindowSpec spec_;
    QFrame *framain_ = nullptr;
    QPushButton *cmdok_ = nullptr, *cmdesc_ = nullptr, *cmdhlp_ = nullptr;
};

} // namespace marlune
