#pragma once
// Closes the next modal window a click opens and remembers its title, so a
// test can press a button that shows a window modally without blocking.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace marlune::testing {

inline std::shared_ptr<QString> closeNextModalWindow()
{
    auto title = std::make_shared<QString>();
    QTimer::singleShot(0, [title] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            *title = w->windowTitle();
            w->close();
        }
    });
    return title;
}

} // namespace marlune::testing
