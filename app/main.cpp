// The `life` executable: the program on the Qt presenter.

#include <QApplication>

#include <memory>
#include <string>

#include "app/shell.h"
#include "platform/qt/qt_presenter.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The program ends through its own message loop, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);
    std::unique_ptr<platform::Presenter> presenter = platform::qt::makePresenter(lifeResources());
    platform::setPresenter(presenter.get());

    // The program ignores its command line; it gets it all the same.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    const int exitCode = WinMain(lifeResources(), nullptr, commandLine.data(), SW_SHOWNORMAL);

    presenter.reset();
    platform::setPresenter(nullptr);
    return exitCode;
}
