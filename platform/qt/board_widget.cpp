// SPDX-FileCopyrightText: 2026 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board: the client area of a top-level window, whose pixels are the
// window's surface, and the mouse input and dropped files on it.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

WPARAM buttonFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

LPARAM clientPoint(const QPoint& point) {
    return MAKELPARAM(static_cast<WORD>(point.x()), static_cast<WORD>(point.y()));
}

std::vector<std::string> localFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    return paths;
}

// Not while a modal dialog or box is up: the board takes no input then.
bool takesDrop(HWND window, const QMimeData* data) {
    return window != nullptr && !window->destroyed && QApplication::activeModalWidget() == nullptr &&
           platform::acceptsFiles(window) && !localFiles(data).empty();
}

// To assistive tools the board is a canvas (a picture the user draws on), not
// Qt's plain filler of a bare widget.
QAccessibleInterface* boardAccessible(const QString& className, QObject* object) {
    auto* board = dynamic_cast<BoardWidget*>(object);
    if (board == nullptr || className != QLatin1String("QWidget")) {
        return nullptr;
    }
    return new QAccessibleWidget(board, QAccessible::Canvas);
}

// The row's tiles with every gap of at most `gap` tiles filled.
std::uint64_t bridged(std::uint64_t row, int gap) {
    if (gap <= 0) {
        return row;
    }
    std::uint64_t joined = row;
    int previousEnd = -1;
    for (std::uint64_t rest = row; rest != 0;) {
        const int start = std::countr_zero(rest);
        const int length = std::countr_one(rest >> start);
        if (previousEnd >= 0 && start - previousEnd <= gap) {
            joined |= (~std::uint64_t{0} << previousEnd) & ~(~std::uint64_t{0} << start);
        }
        previousEnd = start + length;
        rest = previousEnd >= 64 ? 0 : rest & (~std::uint64_t{0} << previousEnd);
    }
    return joined;
}

// The tiles as rectangles with gaps up to `gap` filled, clipped to the box;
// false as soon as there would be more than `maxRects`.
bool tileRects(const DrawnArea& area, int gap, int maxRects, std::vector<QRect>& rects) {
    constexpr int TILE = DrawnArea::TILE;
    constexpr int LAST = DrawnArea::TILES - 1;
    const RECT& box = area.bounds;
    rects.clear();
    for (int row = 0; row <= LAST;) {
        const std::uint64_t runs = bridged(area.rows[row], gap);
        int end = row + 1;
        while (end <= LAST && bridged(area.rows[end], gap) == runs) {
            ++end;
        }
        const int top = std::max<int>(row * TILE, box.top);
        const int bottom = end > LAST ? box.bottom : std::min<int>(end * TILE, box.bottom);
        for (std::uint64_t rest = top < bottom ? runs : 0; rest != 0;) {
            const int first = std::countr_zero(rest);
            const int after = first + std::countr_one(rest >> first);
            const int left = std::max<int>(first * TILE, box.left);
            const int right = after > LAST ? box.right : std::min<int>(after * TILE, box.right);
            if (left < right) {
                if (static_cast<int>(rects.size()) == maxRects) {
                    return false;
                }
                rects.emplace_back(left, top, right - left, bottom - top);
            }
            rest = after > LAST ? 0 : rest & (~std::uint64_t{0} << after);
        }
        row = end;
    }
    return true;
}

}  // namespace

QRegion tileRegion(const DrawnArea& area, int maxRects) {
    const RECT& box = area.bounds;
    if (box.right <= box.left || box.bottom <= box.top) {
        return {};
    }
    std::vector<QRect> rects;
    for (int gap = 0; gap < DrawnArea::TILES; gap = gap == 0 ? 1 : 2 * gap) {
        if (tileRects(area, gap, maxRects, rects)) {
            QRegion region;
            for (const QRect& rect : rects) {
                region += rect;
            }
            return region;
        }
    }
    return QRegion(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
}

BoardWidget::BoardWidget(HWND window) : window_(window) {
    setObjectName("board");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(0, 0);
    static const bool factoryInstalled = (QAccessible::installFactory(boardAccessible), true);
    (void)factoryInstalled;
}

// Rectangles in one update: a scattered soup must not cost the display a
// request per tile; past this the runs are joined.
constexpr int MAX_FLUSH_RECTS = 32;

void BoardWidget::markDrawn(const DrawnArea& area) {
    RECT& box = dirty_.bounds;
    if (box.right <= box.left || box.bottom <= box.top) {
        box = area.bounds;
    } else {
        box = RECT{std::min(box.left, area.bounds.left), std::min(box.top, area.bounds.top),
                   std::max(box.right, area.bounds.right), std::max(box.bottom, area.bounds.bottom)};
    }
    for (int row = 0; row < DrawnArea::TILES; ++row) {
        dirty_.rows[row] |= area.rows[row];
    }
}

void BoardWidget::flush() {
    const RECT& box = dirty_.bounds;
    if (box.right <= box.left || box.bottom <= box.top) {
        return;
    }
    const QRegion region = tileRegion(dirty_, MAX_FLUSH_RECTS);
    dirty_ = DrawnArea{};
    ownPending_ += region;
    update(region);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    ++paints_;
    for (const QRect& rect : event->region()) {
        paintedPixels_ += static_cast<long long>(rect.width()) * rect.height();
    }
    QPainter painter(this);
    const Surface& surface = window_->surface;
    const QRect pixels(0, 0, surface.width, surface.height);
    // Wrapped, not copied: the surface is only read while painting.
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels.data()), surface.width, surface.height,
                       surface.width * 4, QImage::Format_RGB32);
    const QColor background = QColor::fromRgb(window_->background);
    // The surface's top byte is 0, where Qt's RGB32 wants 0xFF. X ignores
    // it; a Wayland compositor reads it as the pixel's alpha and would show a
    // see-through board, so there the part painted is copied out opaque.
    static const bool opaqueCopy = QGuiApplication::platformName() != QLatin1String("xcb");
    for (const QRect& rect : event->region()) {
        const QRect shown = rect & pixels;
        if (!shown.isEmpty() && opaqueCopy) {
            QImage opaque(shown.size(), QImage::Format_RGB32);
            for (int y = 0; y < shown.height(); ++y) {
                const auto* from = reinterpret_cast<const std::uint32_t*>(image.constScanLine(shown.top() + y)) +
                                   shown.left();
                auto* to = reinterpret_cast<std::uint32_t*>(opaque.scanLine(y));
                for (int x = 0; x < shown.width(); ++x) {
                    to[x] = 0xFF000000u | from[x];
                }
            }
            painter.drawImage(shown.topLeft(), opaque);
        } else if (!shown.isEmpty()) {
            painter.drawImage(shown.topLeft(), image, shown);
        }
        for (const QRect& rest : QRegion(rect) - QRegion(shown)) {
            painter.fillRect(rest, background);
        }
    }
    const QRect client = clientArea();
    if (client.size() != size()) {
        // The box between two scroll bars, or what a bar leaves of a tiny window: the frame's face.
        for (const QRect& frame : QRegion(rect()) - QRegion(client)) {
            painter.fillRect(frame, palette().color(QPalette::Window));
        }
    }
    painter.end();

    // What Qt asks to paint beyond our own updates is an expose: the program repaints it.
    const QRegion exposed = (event->region() & client) - ownPending_;
    ownPending_ -= event->region();
    if (!takesInput(window_)) {
        return;
    }
    for (const QRect& rect : exposed) {
        thePresenter().noteInput();
        clientExposed(window_, RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    UINT message = 0;
    switch (event->button()) {
        case Qt::LeftButton: message = WM_LBUTTONDOWN; break;
        case Qt::RightButton: message = WM_RBUTTONDOWN; break;
        case Qt::MiddleButton: message = WM_MBUTTONDOWN; break;
        default: return;
    }
    if (!clientArea().contains(event->position().toPoint())) {
        return;  // the box between two scroll bars is the frame's
    }
    setFocus(Qt::MouseFocusReason);
    if (takesInput(window_)) {
        thePresenter().noteInput();
        queueInput(window_, message, buttonFlags(event->buttons(), event->modifiers()),
                   clientPoint(event->position().toPoint()));
    }
}

// The class asks for no double clicks: the second press is a press like the first.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// Qt keeps sending moves and the release to the widget a button was pressed
// on; outside the client area they are ours only while the window has the capture.
bool BoardWidget::takesPointAt(const QPoint& point) const {
    return takesInput(window_) && (clientArea().contains(point) || GetCapture() == window_);
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    UINT message = 0;
    switch (event->button()) {
        case Qt::LeftButton: message = WM_LBUTTONUP; break;
        case Qt::RightButton: message = WM_RBUTTONUP; break;
        case Qt::MiddleButton: message = WM_MBUTTONUP; break;
        default: return;
    }
    const QPoint point = event->position().toPoint();
    if (takesPointAt(point)) {
        thePresenter().noteInput();
        queueInput(window_, message, buttonFlags(event->buttons(), event->modifiers()), clientPoint(point));
    }
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (!takesPointAt(point)) {
        return;
    }
    thePresenter().noteInput();
    queueInput(window_, WM_MOUSEMOVE, buttonFlags(event->buttons(), event->modifiers()), clientPoint(point));
}

void BoardWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeScrollBars();
    thePresenter().reportGeometry(window_);
}

// Local file URLs dropped on the board become the core's WM_DROPFILES. A
// drop is always taken as a copy: a file manager offering Copy and Move
// proposes Move, and deletes the user's file once a Move is accepted.
void BoardWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (takesDrop(window_, event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void BoardWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (takesDrop(window_, event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void BoardWidget::dropEvent(QDropEvent* event) {
    if (!takesDrop(window_, event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    thePresenter().noteInput();
    platform::filesDropped(window_, localFiles(event->mimeData()));
}

// The board is the client area: its accessible name and description are the window's.
void QtPresenter::accessibleTextChanged(HWND window) {
    if (auto* frame = dynamic_cast<MainFrame*>(widgetOf(window)); frame != nullptr && frame->board != nullptr) {
        frame->board->setAccessibleName(QString::fromUtf8(platform::accessibleText(window, PROPID_ACC_NAME)));
        frame->board->setAccessibleDescription(
            QString::fromUtf8(platform::accessibleText(window, PROPID_ACC_DESCRIPTION)));
    }
}

void QtPresenter::accessibleEventNotified(HWND window, DWORD event) {
    auto* frame = dynamic_cast<MainFrame*>(widgetOf(window));
    if (frame == nullptr || frame->board == nullptr || !QAccessible::isActive()) {
        return;
    }
    if (event == EVENT_OBJECT_NAMECHANGE || event == EVENT_OBJECT_DESCRIPTIONCHANGE) {
        QAccessibleEvent changed(frame->board, event == EVENT_OBJECT_NAMECHANGE ? QAccessible::NameChanged
                                                                                : QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void QtPresenter::acceptFilesChanged(HWND window) {
    if (auto* frame = dynamic_cast<MainFrame*>(widgetOf(window)); frame != nullptr && frame->board != nullptr) {
        frame->board->setAcceptDrops(platform::acceptsFiles(window));
    }
}

}  // namespace platform::qt
