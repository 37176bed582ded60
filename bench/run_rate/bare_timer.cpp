// The yardstick for the run rate: how often a bare 1 ms QTimer fires in a
// shown Qt window on the same display, with nothing else to do.
// Usage: bare_timer [seconds]; prints {"ticks": n, "seconds": s, "rate": n/s}.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    QWidget window;
    window.setWindowTitle("bare timer");
    window.resize(120, 40);
    window.show();

    long ticks = 0;
    QElapsedTimer clock;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (clock.nsecsElapsed() >= static_cast<qint64>(seconds * 1e9)) {
            const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            std::printf("{\"ticks\": %ld, \"seconds\": %.3f, \"rate\": %.1f}\n", ticks, elapsed,
                        static_cast<double>(ticks) / elapsed);
            std::fflush(stdout);
            app.quit();
        }
    });
    // Count from the first shown frame on, as the program's run starts once it is up.
    QTimer::singleShot(200, [&] {
        clock.start();
        timer.start();
    });
    return app.exec();
}
