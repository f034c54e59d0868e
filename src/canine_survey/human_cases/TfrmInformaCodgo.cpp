/*
 * Shows a saved row's code in a fixed-size window whose height switches between two constants. The
 * memo is placed below the collapsed height, so it is seen only when btnDetalhesClick grows the
 * window to the expanded height. setContents fills the header, the code and the memo, one detail
 * per line.
 */
#include "canine_survey/human_cases/TfrmInformaCodgo.h"
#include "platform/ui/FieldText.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int windowWidth = 420;

} // namespace

TfrmInformaCodgo::TfrmInformaCodgo(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmInformaCodgo"));
    setWindowTitle(QStringLiteral("Informação"));

    // Placed by hand: the memo lies below the window's collapsed height, shown by growing it.
    lblCabecalho = new QLabel(this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    // Subtracting 24 leaves a 12-pixel margin on each side of the 420-pixel width.
    lblCabecalho->setGeometry(12, 10, windowWidth - 24, 24);
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    QFont large = lblCodigo->font();
    // Twice the default point size, in bold, so the code stands out.
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    lblCodigo->setFont(large);
    lblCodigo->setGeometry(12, 40, windowWidth - 24, 56);
    btnDetalhes = makeButton(QStringLiteral("btnDetalhes"), QStringLiteral("Detalhes >>>"));
    btnDetalhes->setGeometry(12, 118, 130, 30);
    btnOK = makeButton(QStringLiteral("btnOK"), QStringLiteral("&OK"));
    // Right-aligned: 420 - 112 = 308, so the 100-wide button ends 12 pixels from the right edge.
    btnOK->setGeometry(windowWidth - 112, 118, 100, 30);
    mmoDetalhes = new QPlainTextEdit(this);
    mmoDetalhes->setObjectName(QStringLiteral("mmoDetalhes"));
    mmoDetalhes->setAccessibleName(QStringLiteral("Detalhes"));
    mmoDetalhes->setReadOnly(true);
    // Starts 4 pixels below the collapsed edge, at y 174, and is 360 - 170 - 14 = 176 high, so it
    // ends at 350, inside the expanded window.
    mmoDetalhes->setGeometry(12, collapsedHeight + 4, windowWidth - 24, expandedHeight - collapsedHeight - 14);
    setFixedSize(windowWidth, collapsedHeight);

    connect(btnDetalhes, &QPushButton::clicked, this, &TfrmInformaCodgo::btnDetalhesClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmInformaCodgo::setContents(const QString &header, const QString &code, const QStringList &details)
{
    lblCabecalho->setText(header);
    lblCodigo->setText(code);
    vetra::ui::showText(mmoDetalhes, details.join(QLatin1Char('\n')));
}

void TfrmInformaCodgo::btnDetalhesClick()
{
    // The current height decides, with no flag kept: below 360 the window grows; at 360 it shrinks
    // back to 170.
    const bool expand = height() < expandedHeight;
    setFixedSize(windowWidth, expand ? expandedHeight : collapsedHeight);
    btnDetalhes->setText(expand ? QStringLiteral("<<< Detalhes") : QStringLiteral("Detalhes >>>"));
}
