#pragma once
// The address-detail view: the address block of each keyboard, or of each
// ordinary or proportional output group of the current organ body, with the
// merged combination-line count of the body's groups. Read-only; what it
// lists is combinations/core/addressdetail.h's.

#include "combinations/core/addressdetail.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace marlune {

class AddressDetailWindow : public QDialog {
    Q_OBJECT
public:
    AddressDetailWindow(Model &m, QWidget *parent = nullptr);

    const AddressDetail &detail() const { return detail_; }
    QListWidget *list(int n) const { return lists_[n - 1]; } // List1..List6
    QGroupBox *frame(int n) const { return frames_[n - 1]; }  // Frame1..Frame3
    QLabel *summaryLabel() const { return label1_; }

private:
    AddressDetail detail_;
    std::array<QGroupBox *, 3> frames_{};
    std::array<QListWidget *, 6> lists_{};
    QLabel *label1_ = nullptr;
    QPushButton *cmdesc_ = nullptr;
};

// Shows the window modally (window code AddressDetails); the mode is in
// word 0 of the exchange block.
void openAddressDetailWindow(Model &m, QWidget *parent);

} // namespace marlune
