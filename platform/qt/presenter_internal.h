// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt presenter's widgets and its shared state. Only platform/qt/ sees this.

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "platform/qt/precise_wake.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMessageBox;
class QFileDialog;
class QSocketNotifier;

namespace platform::qt {

// The drawn tiles as at most `maxRects` rectangles inside the box: runs of
// tiles, rows with the same runs as one band, and when that is too many,
// runs joined across ever wider gaps, up to the box itself.
QRegion tileRegion(const DrawnArea& area, int maxRects);

class WindowScrollBar;

// What the window's shown scroll bars take from the widget of its client
// area: the width of the vertical one, the height of the horizontal one.
QSize scrollBarsTake(HWND window);

// The client area of a top-level window: its pixels are the window's surface.
// The window's shown scroll bars lie inside the widget along its right and
// bottom edges (they are the frame's, as on Win32): the client area is the
// rest, and with no bar shown it is the whole widget.
class BoardWidget final : public QWidget {
public:
    explicit BoardWidget(HWND window);
    void markDrawn(const DrawnArea& area);  // adds to the tiles drawn since the last flush
    void flush();                           // update() those tiles
    HWND hwnd() const { return window_; }
    // Paints of the board and the pixels they covered since it was made, for
    // the real-window benchmarks through the inspection snapshot.
    long long paints() const { return paints_; }
    long long paintedPixels() const { return paintedPixels_; }
    QRect clientArea() const;               // the widget without the shown scroll bars
    void showScrollBars();                  // the record's bars, shown, hidden or set (scroll_bars.cpp)
    WindowScrollBar* scrollBar(int bar) const { return scrollBars_[bar]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Files dropped on the board.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takesPointAt(const QPoint& point) const;

    void placeScrollBars();

    HWND window_;
    DrawnArea dirty_;      // drawn, not yet sent to the screen
    QRegion ownPending_;   // updates we asked for; the rest of a paint is an expose
    long long paints_ = 0;
    long long paintedPixels_ = 0;
    WindowScrollBar* scrollBars_[2] = {nullptr, nullptr};  // SB_HORZ, SB_VERT; made when first shown
};

// One of a window's own scroll bars. Qt's actions on it become WM_HSCROLL /
// WM_VSCROLL; it shows what the core's record holds, so that, as on Win32,
// only the program moves it (a dragged thumb follows the pointer until let go).
class WindowScrollBar final : public QScrollBar {
public:
    WindowScrollBar(HWND window, int bar, QWidget* parent);
    void showRecord();  // range, page, position and greying from the core's record
    QRect thumbRect() const;  // where the thumb is drawn, in the bar's coordinates

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void acted(int action);
    void send(WORD code, int position = 0);

    HWND window_;
    int bar_;
    bool showing_ = false;          // inside showRecord: Qt's signals are ours, not the user's
    bool actedSincePress_ = false;  // an arrow or page press scrolled: its release ends it
};

class MainFrame final : public QMainWindow {
public:
    explicit MainFrame(HWND window);
    HWND hwnd() const { return window_; }
    BoardWidget* board = nullptr;
    bool framed() const { return framed_; }
    bool limitsAsked = false;  // WM_GETMINMAXINFO sent
    QSize minClient{0, 0};     // the board's size limits from the program
    QSize maxClient{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HWND window_;
    bool framed_ = false;  // exposed once: the window manager's frame and position are known
};

// Modal dialogs and the modeless Statistics window.
class DialogFrame final : public QDialog {
public:
    DialogFrame(HWND window, QWidget* owner, Qt::WindowFlags flags);
    HWND hwnd() const { return window_; }
    std::map<int, QWidget*> controls;  // by control id (-1 ones are left out)
    QPoint fromOwnerClient;  // the template's place of the client area, from the owner's client origin
    bool heldBack = false;   // shown by the program before its owner had a frame
    // The procedure drew on the dialog's surface: it shows under the controls
    // from then on, and clicks on it are the procedure's mouse messages.
    void showSurface(const QRect& area);
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    HWND window_;
    bool showsSurface_ = false;
};

struct MenuActions {
    QPointer<QWidget> owner;  // the window whose bar shows the menu
    std::vector<QMenu*> popups;
    std::multimap<UINT, QAction*> items;  // by command
};

struct MessageBoxState {
    QPointer<QMessageBox> box;
    std::optional<int> result;
};

struct FileDialogState {
    QPointer<QFileDialog> dialog;
    OPENFILENAMEA* request = nullptr;
    QStringList filters;                       // as shown, one a pair
    std::optional<std::optional<std::string>> result;
    DWORD filterIndex = 0;
};

class QtPresenter final : public Presenter {
public:
    explicit QtPresenter(const ResourceModule* resources);
    ~QtPresenter() override;

    void windowCreated(HWND window) override;
    void windowDestroyed(HWND window) override;
    void windowShown(HWND window) override;
    void windowCaptionChanged(HWND window) override;
    void windowGeometryChanged(HWND window) override;
    void controlChanged(HWND dialog, int controlId) override;
    void focusChanged(HWND dialog) override;
    void menuChanged(HMENU menu) override;
    void surfaceDrawn(HWND window, const DrawnArea& area) override;
    void drawingDeferred(HWND window) override;
    SIZE textExtent(const std::string& text) override;  // platform/qt/drawn_text.cpp
    RECT drawText(Surface& surface, int x, int y, const std::string& text, std::uint32_t colour,
                  std::optional<std::uint32_t> background) override;
    void modalLoopStarted(HWND dialog) override;
    void modalLoopEnded(HWND dialog) override;
    std::int64_t nowMicroseconds() override;
    bool waitForInput(std::int64_t timeoutUs) override;
    void pollInput() override;
    POINT cursorPosition() override;
    bool setCursorPosition(POINT point) override;
    RECT workArea() override;
    int beginMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    std::optional<int> messageBoxResult(int token) override;
    int beginFileDialog(HWND owner, OPENFILENAMEA* request, bool save) override;
    std::optional<std::optional<std::string>> fileDialogResult(int token) override;
    void sessionEnding() override {}  // the windows going are reported one by one
    void processEnding(int signalNumber) override;  // platform/qt/session_end.cpp
    void clipboardTextSet(const std::optional<std::string>& text) override;  // platform/qt/clipboard.cpp
    std::optional<std::string> clipboardText() override;
    void acceptFilesChanged(HWND window) override;  // platform/qt/board_widget.cpp
    void accessibleTextChanged(HWND window) override;  // platform/qt/board_widget.cpp
    void accessibleEventNotified(HWND window, DWORD event) override;
    SIZE scrollBarExtent() override;                 // platform/qt/scroll_bars.cpp
    void scrollBarsChanged(HWND window) override;

    // Every call into the core's input functions goes through here, so that
    // waitForInput knows something of ours arrived.
    void noteInput() { ++inputSerial_; }
    QWidget* widgetOf(HWND window) const;
    HWND windowOf(const QWidget* topLevel) const;  // null for Qt's own windows
    void scheduleFlush();
    void reportGeometry(HWND window);  // the user's resize, move or minimize, once settled
    void mainWindowFramed(MainFrame* frame);  // its first expose: the real client origin is known
    void syncDialogChecks(HWND dialog);
    void showDialogFocus(HWND dialog);  // the control the core's record has the focus on
    void giveBoardFocus(QWidget* mainFrame);  // the keys act on the board again
    void syncMenu(HMENU menu);
    void forgetWidget(QWidget* widget);

private:
    void buildMainWindow(HWND window);
    void buildDialog(HWND window);
    // A click on the button is the control's click to the core.
    void connectClick(HWND window, QAbstractButton* button, int id);
    // The user's typing and selection in the edit control are the record's.
    void connectEdit(HWND window, QLineEdit* edit, int id);
    void connectCombo(HWND window, QComboBox* combo, int id);
    void buildMenuBar(MainFrame* frame, HMENU menu);
    void applyControl(HWND dialog, int controlId);
    void placeWindow(HWND window);
    void placeMainWindow(MainFrame* frame, HWND window);
    void setSizeLimits(MainFrame* frame, HWND window);
    void applySizeLimits(MainFrame* frame);
    void flushAll();  // held-back drawing done, then showAll in a pass of its own
    void showAll();
    void sendGeometryReports();
    void bury(QWidget* widget);
    void emptyGraveyard();
    void wakeAt(std::int64_t deadlineUs);

    const ResourceModule* resources_;
    std::uint64_t inputSerial_ = 0;
    int waitDepth_ = 0;
    std::unique_ptr<PreciseWake> preciseWake_;  // ends a wait at its deadline, to the microsecond
    int wakeFd_ = -1;    // the same with a timerfd, where the loop is not glib's
    QSocketNotifier* wakeNotifier_ = nullptr;
    QTimer wakeTimer_;   // the same in whole milliseconds, when there is no timerfd
    QTimer flushTimer_;  // ~60 Hz: drawn pixels to the screen
    QTimer showTimer_;   // the second half of a flush, once the loop has had its turn
    std::vector<QPointer<MainFrame>> frames_;  // every main window made, for the flush; gone ones are null
    QTimer geometryTimer_;
    std::set<HWND> geometryPending_;
    std::map<HWND, QPoint> placedAt_;
    bool reporting_ = false;  // inside windowResizedByUser  // the core's position when we last moved the window there
    std::set<std::pair<HWND, int>> controlsPending_;  // static texts, applied at the flush
    std::map<HMENU, MenuActions> menus_;
    std::vector<QPointer<QWidget>> graveyard_;  // destroyed windows, deleted when no handler runs
    int nextToken_ = 1;
    std::map<int, MessageBoxState> messageBoxes_;
    std::map<int, FileDialogState> fileDialogs_;
};

QtPresenter& thePresenter();

// The window has its widgets and is no record of a window gone: input for it counts.
inline bool takesInput(HWND window) {
    return window != nullptr && !window->destroyed && window->presenterData != nullptr;
}

// Gives a window of ours a caption and close box alone under openbox (dialog_frame.cpp).
void markAsToolWindow(QWidget* window);
// Takes a visible window's picture off a Wayland compositor's screen, for
// its hide to follow at once (wayland_unmap.cpp); does nothing elsewhere.
void unmapBeforeHiding(QWidget* window);

// ---- Keys -------------------------------------------------------------------
// The virtual key of a Qt key, or 0 for keys the program has no name for.
WORD virtualKeyFor(int qtKey);
WORD virtualKeyFor(const QKeyEvent& event);  // also the keys only the native key names
// The modifier bits of a key message's lParam.
LPARAM keyModifierBits(Qt::KeyboardModifiers modifiers);
// Installs the application-wide filter that turns key presses into messages,
// and tells the core where the user put a modal dialog's focus.
void installKeyFilter();
// Installs the application-wide filter that turns the wheel over our
// windows into WM_MOUSEWHEEL / WM_MOUSEHWHEEL for the focus window (scroll_bars.cpp).
void installWheelFilter();

// ---- Common dialogs, pure parts ---------------------------------------------
// The NUL-separated pairs of a filter as Qt name filters: "Life Files (*.LIF)".
QStringList nameFiltersFor(const char* pairs);
// What Esc gives in a message box of this type.
int escapeResultFor(UINT type);

// ---- The session's end (session_end.cpp) -------------------------------------
// The ending signals wake the loop; the session manager's commit-data request
// becomes WM_QUERYENDSESSION, and a refusal cancels the session's end.
void installSessionEndHooks();

// ---- Inspection ---------------------------------------------------------------
// When LIFE_INSPECT_FILE is set: SIGUSR1 writes a snapshot of the widgets there.
void installInspectionHook();
// The snapshot as JSON text (also used by the tests).
QByteArray inspectionSnapshot();

}  // namespace platform::qt
