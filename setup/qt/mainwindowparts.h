#pragma once
// The main window's own controls: the name lists that carry the drag
// gesture, the picture buttons of the strip and the start-up picture.

#include "setup/qt/stripicons.h"

#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include <array>

namespace marlune {

class MainWindow;

// A list of the address frames. Name lists report their mouse and key
// events to the main window; address lists keep no selection.
class AddressList : public QListWidget {
public:
    AddressList(MainWindow *window, bool nameList, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    MainWindow *window_;
    bool nameList_;
    int pressRow_ = -1;
};

// One picture button of the strip: picture 0 shows one of four looks. A
// tool button, so that screen readers know it as a button (named by its
// tooltip) and the keyboard reaches it: Tab brings the focus and its
// tooltip, Space presses and releases it as the mouse does, Return and
// Enter press it at once.
class StripButtonWidget : public QToolButton {
public:
    StripButtonWidget(MainWindow *window, StripId id, QWidget *parent);
    StripId id() const { return id_; }
    int look() const { return look_; }
    void setLook(int look);
    // The language whose flag the language button shows (0..4).
    void setFlagLanguage(int language);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    MainWindow *window_;
    StripId id_;
    int look_ = LookNormal;
    int flagLanguage_ = 0;
    std::array<QPixmap, 5> looks_;
};

// The start-up picture, which the wipe paints over.
class StartupPictureWidget : public QWidget {
public:
    explicit StartupPictureWidget(QWidget *parent);
    // Paints a white band given in twips of the picture.
    void paintBand(double x1, double y1, double x2, double y2);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QPixmap picture_;
};

// Strip of the picture buttons; paints its bar.
class StripWidget : public QWidget {
public:
    explicit StripWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace marlune
