#pragma once
// The project-structure window (window code 12 of the dispatcher): the
// number of organ bodies, the system mode and, in the service mode, the
// memory-selector structure. Shown modally; the rules live in
// setup/core/projectstructure.h, this class only mirrors them in widgets.

#include "model/model.h"
#include "setup/core/projectstructure.h"
#include "platform/core/platform.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace marlune {

class OptionButton;

class StructureWindow : public QDialog {
    Q_OBJECT
public:
    StructureWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    const StructureForm &form() const { return form_; }

public slots:
    // ESC, the ESC button and the close box; refused while the system mode
    // of the project is undefined.
    void reject() override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void setCaptions();
    void sync();
    void onOk();

    Model &m_;
    Platform &p_;
    StructureForm form_;

    QFrame *framain_ = nullptr;
    QGroupBox *frame3_ = nullptr, *frame1_ = nullptr;
    QLabel *labmast_ = nullptr, *labslave_ = nullptr, *label1_ = nullptr, *label3_ = nullptr;
    QScrollBar *hsnmast_ = nullptr, *hsnslave_ = nullptr;
    QLineEdit *textmast_ = nullptr, *textslave_ = nullptr, *text1_ = nullptr, *text2_ = nullptr;
    OptionButton *option2_[3] = {};
    OptionButton *option1_[2] = {};
    QCheckBox *check1_ = nullptr;
    QPushButton *cmdok_ = nullptr, *cmdesc_ = nullptr;
};

} // namespace marlune
