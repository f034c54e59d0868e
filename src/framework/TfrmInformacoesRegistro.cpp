/*
 * Shows a dialog with who created and who last changed a record, and when. Four read-only labels
 * sit in an "Informações" group, and setAudit fills them from field values. Null times show as
 * empty text; other times are formatted with the regional date-time format. A single OK button
 * closes the dialog and also serves as the cancel button.
 */
#include "framework/TfrmInformacoesRegistro.h"

#include "framework/FormBuilder.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/Formats.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QString timeText(const QVariant &value)
{
    // A null value gives an empty label instead of a formatted null date.
    return vetra::db::FieldValue::isNull(value) ? QString()
                                                : vetra::ui::formatDateTime(vetra::db::FieldValue::toDateTime(value));
}

} // namespace

TfrmInformacoesRegistro::TfrmInformacoesRegistro(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmInformacoesRegistro"));
    setWindowTitle(QStringLiteral("Informações do Registro"));

    // Each label gets its object name, so it can be found by name, and its text can be selected
    // with the mouse for copying.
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

    addContent(group);
    // Nothing to refuse: OK accepts, and Esc presses it too.
    bitOk = addOkButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    setCancelButton(bitOk);
}

// Replaces all four labels on each call. The user names go through FieldValue::toText, and the
// times through timeText.
void TfrmInformacoesRegistro::setAudit(const QVariant &inseridoPor, const QVariant &inseridoEm,
                                       const QVariant &modificadoPor, const QVariant &modificadoEm)
{
    lblInseridoPor->setText(vetra::db::FieldValue::toText(inseridoPor));
    lblInseridoEm->setText(timeText(inseridoEm));
    lblModificadoPor->setText(vetra::db::FieldValue::toText(modificadoPor));
    lblModificadoEm->setText(timeText(modificadoEm));
}
