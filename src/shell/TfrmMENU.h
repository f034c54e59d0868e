#pragma once
// The main window, for now only the frame the start-up needs: caption, picture panel and the
// five-panel status bar. Its menus, the login at its first showing and the rights come with its
// own screen work. Closing it disconnects dtbZoo and dtbDBF and ends the program.

#include <QMainWindow>

class QLabel;

class TfrmMENU : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMENU(QWidget *parent = nullptr);
    ~TfrmMENU() override;

    QString statusPanel(int index) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();

    QList<QLabel *> m_panels;
};
