/*
 * Declares the main window and the fixed start of its title.
 */
#pragma once

#include "model/model.h"
#include "platform/core/platform.h"

#include <QMainWindow>

namespace marlune {

inline constexpr const char *kTitlePrefix = " Tavon - Marlune V2.2 - ";

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Model &model, Platform &platform, QWidget *parent = nullptr);

    Model &model() { return model_; }

private:
    // Held by reference, so both objects must outlive the window.
    Model &model_;
    Platform &platform_;
};

} // namespace marlune
