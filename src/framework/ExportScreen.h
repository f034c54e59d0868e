#pragma once
// A screen that gathers what to export and where, writes the file with its progress shown and
// reports the outcome. The member lays out its own fields and writes the file; the family owns
// the run and leave buttons (Esc leaves), the progress bar and the order of a run: get ready
// (choose the file, confirm ...), write, then report success or the failure.

#include "platform/ui/Screen.h"

#include <QList>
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
    // Several run buttons, each starting the one run told apart by runChoice(), then the leave button.
    struct Button
    {
        QString name;
        QString text;
    };
    void makeRunButtons(const QList<Button> &runs, const Button &leave);
    QPushButton *runButton(int choice = 0) const { return m_runs.value(choice); }
    // The place of the run button that started this run (0 the first).
    int runChoice() const { return m_choice; }
    QPushButton *leaveButton() const { return m_leave; }

    // The bar that follows the writing, with an optional label counting "done de total." (or as
    // format says, %1 the rows done and %2 the total).
    QProgressBar *makeProgress(const QString &objectName, const QString &accessibleName);
    QLabel *makeCounter(const QString &objectName, const QString &format = QStringLiteral("%1 de %2."));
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
    QList<QPushButton *> m_runs;
    int m_choice = 0;
    QPushButton *m_leave = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_counter = nullptr;
    QString m_format;
    qint64 m_total = 0;
};

} // namespace vetra::framework
