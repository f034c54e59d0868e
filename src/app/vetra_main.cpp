#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VETRA - Zelmora"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VETRA - Zelmora"));
    window.showMaximized();
    return app.exec();
}
