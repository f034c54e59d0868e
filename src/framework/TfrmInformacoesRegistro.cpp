#include "framework/TfrmInformacoesRegistro.h"

#include "framework/FormBuilder.h"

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

    QGroupBox *group = vetra::framework::FormBuilder::makeGroup(this, {}, QStringLiteral("Informações"));
    vetra::framework::FormBuilder::form(group)
        .row(QStringLiteral("Criado por : "), lblInseridoPor)
        .row(QStringLiteral("Criado Em :"), lblInseridoEm)
        .row(QStringLiteral("Alterado por : "), lblModificadoPor)
        .row(QStringLiteral("Alterado em :"), lblModificadoEm);

    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    connect(bitOk, &QPushButton::clicked, this, &QDialog::accept);
    setCancelButton(bitOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({}, {bitOk}));
}

void TfrmInformacoesRegistro::setAudit(const QVariant &inseridoPor, const QVariant &inseridoEm,
                                       const QVariant &modificadoPor, const QVariant &modificadoEm)
{
    lblInseridoPor->setText(vetra::db::FieldValue::toText(inseridoPor));
    lblInseridoEm->setText(timeText(inseridoEm));
    lblModificadoPor->setText(vetra::db::FieldValue::toText(modificadoPor));
    lblModificadoEm->setText(timeText(modificadoEm));
}
