#pragma once
// The number given to a new row: a header, the code in large letters and, behind "Detalhes >>>",
// a read-only memo with what was stored. "&OK" closes it.
// No family: its memo lies below the collapsed window, which a laid-out box cannot keep out of view.

#include "platform/ui/Screen.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmInformaCodgo : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int collapsedHeight = 170;
    static constexpr int expandedHeight = 360;

    explicit TfrmInformaCodgo(QWidget *parent = nullptr);

    void setContents(const QString &header, const QString &code, const QStringList &details);

    // Shows or hides the details below by growing or shrinking the window.
    void btnDetalhesClick();

    QLabel *lblCabecalho;
    QLabel *lblCodigo;
    QPushButton *btnDetalhes;
    QPushButton *btnOK;
    QPlainTextEdit *mmoDetalhes;
};
