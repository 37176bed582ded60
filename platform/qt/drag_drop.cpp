// Files dropped on the board: local file URLs become the core's WM_DROPFILES.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/qt/presenter_internal.h"

namespace platform::qt {

namespace {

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

}  // namespace

void BoardWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (takesDrop(window_, event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BoardWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (takesDrop(window_, event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BoardWidget::dropEvent(QDropEvent* event) {
    if (!takesDrop(window_, event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    thePresenter().noteInput();
    platform::filesDropped(window_, localFiles(event->mimeData()));
}

void QtPresenter::acceptFilesChanged(HWND window) {
    if (auto* frame = dynamic_cast<MainFrame*>(widgetOf(window)); frame != nullptr && frame->board != nullptr) {
        frame->board->setAcceptDrops(platform::acceptsFiles(window));
    }
}

}  // namespace platform::qt
