#include "framework/TfrmInformacoesRegistro.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/Formats.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString timeText(const QVariant &value)
{
    return vetra::db::FieldValue::isNull(value) ? QString()
                                                : vetra::ui::formatDateTime(vetra::db::FieldValue::toDateTime(value));
}

} // namespace

TfrmInformacoesRegistro::TfrmInformacoesRegistro(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmInformacoesRegistro"));
    setWindowTitle(QStringLiteral("Informações do Registro"));

    auto value = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblInseridoPor = value("lblInseridoPor");
    lblInseridoEm = value("lblInseridoEm");
    lblModificadoPor = value("lblModificadoPor");
    lblModificadoEm = value("lblModificadoEm");

    auto *group = new QGroupBox(QStringLiteral("Informações"), this);
    auto *form = new QFormLayout(group);
    form->addRow(makeLabel(QStringLiteral("Criado por : "), lblInseridoPor), lblInseridoPor);
    form->addRow(makeLabel(QStringLiteral("Criado Em :"), lblInseridoEm), lblInseridoEm);
    form->addRow(makeLabel(QStringLiteral("Alterado por : "), lblModificadoPor), lblModificadoPor);
    form->addRow(makeLabel(QStringLiteral("Alterado em :"), lblModificadoEm), lblModificadoEm);

    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    connect(bitOk, &QPushButton::clicked, this, &QDialog::accept);
    setCancelButton(bitOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitOk);
    layout->addLayout(buttons);
}

void TfrmInformacoesRegistro::setAudit(const QVariant &inseridoPor, const QVariant &inseridoEm,
                                       const QVariant &modificadoPor, const QVariant &modificadoEm)
{
    lblInseridoPor->setText(vetra::db::FieldValue::toText(inseridoPor));
    lblInseridoEm->setText(timeText(inseridoEm));
    lblModificadoPor->setText(vetra::db::FieldValue::toText(modificadoPor));
    lblModificadoEm->setText(timeText(modificadoEm));
}
