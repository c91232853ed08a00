// The floor for the program's window figures: a Qt Widgets program that opens one window of the
// main window's first size (800 x 600) showing one line of text, and does nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("One line of text in a plain Qt window."));
    window.setWindowTitle(QStringLiteral("One label"));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
