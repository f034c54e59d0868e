#pragma once
// Starts the map viewer a deployment names (the Parametro setting "VisualizadorMapas": the
// program, then any arguments, as a shell would split them) and waits for it to end. While it
// runs a small window "Aguardando o TerraView..." keeps the screen from being used and offers
// "Desistir", which ends the viewer and the wait.

#include <QDialog>

class QPushButton;

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

enum class MapViewerOutcome {
    NotConfigured, // no setting, or an empty one
    Missing,       // the program named is not an executable file
    FailedToStart,
    Ended,         // it ran and ended by itself
    GaveUp,        // the user stopped waiting
};

// The window shown during the wait. No work screen, so no family: it only waits on another program.
class MapViewerWait : public QDialog
{
    Q_OBJECT

public:
    explicit MapViewerWait(QWidget *parent = nullptr);

    bool gaveUp() const { return m_gaveUp; }

    QPushButton *btnDesistir;

protected:
    void reject() override;

private:
    bool m_gaveUp = false;
};

// Runs the configured viewer and tells the user why when it cannot be run.
MapViewerOutcome runMapViewer(vetra::db::Database &db, QWidget *parent);

} // namespace vetra::spraying
