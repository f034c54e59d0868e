// The start-up benchmark's yardstick: a Qt Widgets program that shows one empty QDialog and
// nothing else. The probe ends it once the dialog has been painted.

#include <QApplication>
#include <QDialog>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("bareDialog"));
    dialog.setWindowTitle(QStringLiteral("Diálogo"));
    return dialog.exec();
}
