#pragma once
// The base-profile window: the base orders of the input and output kinds
// and the stop, keyboard and output-group name vocabularies of the settings
// file, and the import of the vocabularies from an older settings file.

#include "setup/qt/profiledialog.h"

#include <memory>

class QLineEdit;

namespace marlune {

class BaseProfileWindow : public ProfileDialog {
    Q_OBJECT
public:
    BaseProfileWindow(Model &m, Platform &p, QWidget *parent = nullptr);

    BaseProfileEditor &editor() { return editor_; }

    QLineEdit *txtName = nullptr;
    QPushButton *cmdrecfile = nullptr;

public slots:
    void reject() override; // Annul and the Escape key

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void chooseMode(int mode);
    void importVocabularies();
    bool leaveAllowed();

    BaseProfileEditor editor_;
};

// Shows the window modally (window code 14).
void openBaseProfileWindow(Model &m, Platform &p, QWidget *parent);

} // namespace marlune
