/*
 * Builds the main window, with three empty group boxes side by side in one grid row.
 */
#include "ui/main/mainwindow.h"

#include "platform/qt/qtplatform.h"

#include <QGroupBox>
#include <QGridLayout>

namespace marlune {

MainWindow::MainWindow(Model &model, Platform &platform, QWidget *parent)
    : QMainWindow(parent), model_(model), platform_(platform)
{
    // Read once here, so a later change to prffile leaves the title as it was.
    setWindowTitle(qs(std::string(kTitlePrefix) + model_.prffile));
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    grid->addWidget(new QGroupBox(central), 0, 0);
    grid->addWidget(new QGroupBox(central), 0, 1);
    grid->addWidget(new QGroupBox(central), 0, 2);
    setCentralWidget(central);
    resize(800, 600);
}

} // namespace marlune
