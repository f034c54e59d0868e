/*
 * Builds the dog dialog as one text edit that fills the window with no margins. Each addAnimal
 * call appends three lines (name, sample code, blank), so successive dogs pile up in call order.
 */
#include "lab_intake/tracking/TfrmTramiteDadosAnimal.h"

#include <QTextEdit>
#include <QVBoxLayout>

TfrmTramiteDadosAnimal::TfrmTramiteDadosAnimal(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTramiteDadosAnimal"));
    setWindowTitle(QStringLiteral("frmTramiteDadosAnimal"));
    redMemo = new QTextEdit(this);
    redMemo->setObjectName(QStringLiteral("redMemo"));
    redMemo->setAccessibleName(QStringLiteral("Dados do animal"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(redMemo);
    resize(360, 200);
}

void TfrmTramiteDadosAnimal::addAnimal(const QString &nomecao, const QString &codamostra)
{
    redMemo->append(QStringLiteral("Nome da Animal: ") + nomecao);
    redMemo->append(QStringLiteral("Ccódigo da Amostra: ") + codamostra);
    // The empty append leaves the blank line that separates this dog from the next one added.
    redMemo->append(QString());
}
