// The anchor of the start-up ratio (bench_ratios): a bare Qt Widgets program that shows a
// main window, lets it paint, grabs it as the program's end-to-end hook does, and ends.
// It links Qt Widgets alone, so that it costs what any Qt program costs to start.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QLabel(QStringLiteral("Signed on"), &window));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();
    const QString picture = qEnvironmentVariable("BARE_WIDGETS_PICTURE");
    if (!picture.isEmpty())
        window.grab().save(picture);
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
