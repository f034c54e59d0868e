#pragma once
// The first window: makes sure the updater's local files exist, compares the published version
// with the installed one and starts the updater when they differ, then closes at once.

#include <QDialog>
#include <QStringList>
#include <optional>

class QTimer;

// Not a screen family member: a window without a session that checks the version and closes at once.
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

    // What the first showing does, callable without showing: the local files, then the version
    // check. Every failure is dropped silently.
    void FormShow();

    // The updater the version check asked to start (its path, whether or not it could start);
    // empty when the versions matched or the check could not be made.
    QString updaterRequested() const { return m_updaterRequested; }

    // The files the updater relies on, created empty in Bin when missing.
    static QStringList updaterFiles();
    // "contoleVer.txt" in the program folder: its first line is the installed version.
    static QString versionFile();
    // The preferred updater in Bin, and the older one in the program folder.
    static QString preferredUpdater();
    static QString olderUpdater();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createUpdaterFiles();
    void checkVersion();
    void Timer1Timer();

    // The published version, read once.
    std::optional<QString> m_publishedVersion;
    QTimer *m_timer1;
    QString m_updaterRequested;
};
