#pragma once
// The help window: the lines of one help topic in a fixed-pitch list.

#include "model/model.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace marlune {

inline constexpr const char *kHelpTitleSuffix = "  -  HELP";

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the topic in model.hlptopic (1..8), as the help buttons set it.
    HelpWindow(const Model &model, QWidget *parent = nullptr);

    QListWidget *list() const { return list_; }

private:
    void sethelpwin();

    QListWidget *list_ = nullptr;
    QPushButton *cmdesc_ = nullptr;
};

// Shows the help topic in model.hlptopic modally.
void showHelpWindow(const Model &model, QWidget *parent);

} // namespace marlune
