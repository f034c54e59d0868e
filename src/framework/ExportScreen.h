#pragma once
// A screen that gathers what to export and where, writes the file with its progress shown and
// reports the outcome. The member lays out its own fields and writes the file; the family owns
// the run and leave buttons (Esc leaves), the progress bar and the order of a run: get ready
// (choose the file, confirm ...), write, then report success or the failure.

#include "platform/ui/Screen.h"

#include <exception>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vetra::framework {

class ExportScreen : public ui::Screen
{
    Q_OBJECT

public:
    // One run: ready(), write(); then the done message and done(), or failed() with what was thrown.
    void runExport();

protected:
    explicit ExportScreen(QWidget *parent = nullptr);

    // The run button (runs the export) and the leave button (closes; Esc clicks it).
    void makeRunButtons(const QString &runName, const QString &runText, const QString &leaveName,
                        const QString &leaveText);
    QPushButton *runButton() const { return m_run; }
    QPushButton *leaveButton() const { return m_leave; }

    // The bar that follows the writing, with an optional label counting "done de total.".
    QProgressBar *makeProgress(const QString &objectName, const QString &accessibleName);
    QLabel *makeCounter(const QString &objectName);
    // A new run of total rows: the bar starts empty.
    void startProgress(qint64 total);
    // done rows written; a count past the total raises the bar's end.
    void showProgress(qint64 done);
    // The bar full.
    void finishProgress();

    // Before writing; false ends the run quietly (a dialog cancelled, an answer No).
    virtual bool ready() { return true; }
    // Writes the file; a failure throws.
    virtual void write() = 0;
    // The box of a run that went through; empty for none.
    virtual QString doneMessage() const = 0;
    // After a run that went through.
    virtual void done() {}
    // Reports a failure of write(); `throw;` hands on what the member does not report itself.
    virtual void failed(const std::exception &error) = 0;

private:
    QPushButton *m_run = nullptr;
    QPushButton *m_leave = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_counter = nullptr;
    qint64 m_total = 0;
};

} // namespace vetra::framework
